#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Mat4.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A GL shader program built from vertex and fragment sources. It exists without
// a GL context: the sources are kept and the program is compiled and linked the
// first time it is used with a context, and again after a context loss
// (`reload`). Attributes are bound to the engine's fixed slots by name:
// "a_position", "a_color", "a_texCoord". Built-in uniforms: "u_mvpMatrix" (the
// projection; vertices arrive in target points) and "u_texture" (unit 0).
// Float uniforms set through `setUniformFloat` keep their value on the program
// until changed, also across a reload. Engine-thread only.
class GLProgram : public Ref {
public:
    // Null (with a log line) when a source is empty. Compilation errors are
    // logged when the program is first used; a program that fails to build
    // draws nothing.
    [[nodiscard]] static GLProgram* createWithSources(const std::string& vertexSource,
                                                      const std::string& fragmentSource);

    ~GLProgram() override;

    // Builds the program if needed and makes it current; false when no context
    // is there or building failed.
    bool use();
    // Sets the projection uniform from the current projection matrix.
    void setUniformsForBuiltins();
    void setUniformsForBuiltins(const Mat4& mvp);

    // -1 when the uniform does not exist or the program is not built.
    [[nodiscard]] int getUniformLocation(const std::string& name);
    // Keeps `value` for the uniform `name` and sets it on the GL program
    // (drawing pending quads first when the value changes).
    void setUniformFloat(const std::string& name, float value);
    [[nodiscard]] float getUniformFloat(const std::string& name, float fallback = 0.f) const;

    // Forgets the GL program (the context that held it is gone) so that the next
    // use rebuilds it from the kept sources.
    void reload();
    // The same for every program alive (cached or not).
    static void reloadAll();

    [[nodiscard]] unsigned int getProgramId() const { return m_program; }
    [[nodiscard]] bool isBuilt() const { return m_program != 0; }
    [[nodiscard]] bool hasFailed() const { return m_hasFailed; }

protected:
    GLProgram() = default;
    virtual bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);

private:
    bool build();
    void applyKeptUniforms();

    std::string m_vertexSource;
    std::string m_fragmentSource;
    unsigned int m_program = 0;
    int m_mvpLocation = -1;
    int m_textureLocation = -1;
    bool m_hasFailed = false;
    Mat4 m_lastMvp;
    bool m_isMvpKnown = false;
    std::vector<std::pair<std::string, float>> m_floatUniforms;
};

} // namespace engine
