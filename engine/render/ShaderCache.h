#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"

#include <string>
#include <unordered_map>

namespace engine {

// The programs by name. The default programs exist from the first call on,
// without a GL context; they are built on first use. Engine-thread only.
class ShaderCache {
public:
    // Textured, coloured quads (sprites): the default program of quad nodes.
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    // The same with an alpha test: fragments whose texture alpha is not above
    // the float uniform "CC_alpha_value" are discarded.
    static constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
    // Coloured, untextured geometry (colour layers, primitives). Vertex colours
    // are premultiplied like texture pixels.
    static constexpr const char* kPositionColor = "ShaderPositionColor";
    static constexpr const char* kAlphaValueUniform = "CC_alpha_value";

    [[nodiscard]] static ShaderCache& getInstance();

    // Null (with a log line) for an unknown name.
    [[nodiscard]] GLProgram* getProgram(const std::string& name) const;
    // Adds or replaces; the cache retains the program.
    void addProgram(GLProgram* program, const std::string& name);
    // Makes every program rebuild from its sources on next use (after a context
    // loss). Programs keep their identity, so nodes keep their pointers.
    void reloadDefaultShaders();

private:
    ShaderCache();
    void loadDefaultShaders();

    std::unordered_map<std::string, RefPtr<GLProgram>> m_programs;
};

} // namespace engine
