/*
 * Owns GL programs that are built from kept sources on first use, so creating one needs no
 * context. use builds the program if necessary and makes it current; uniform values go to the
 * current program, so use comes before setUniformsForBuiltins. Float uniforms are also remembered
 * by name, and build uploads them again. After a context loss reloadAll makes every live program
 * forget its GL objects, and the next use builds it anew from the same sources and values.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <new>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

constexpr const char* kTag = "GLProgram";
constexpr const char* kMvpUniform = "u_mvpMatrix";
constexpr const char* kTextureUniform = "u_texture";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        DINO_GL(glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length));
    } else {
        DINO_GL(glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length));
    }
    // The reported length includes the terminating zero, so 1 means an empty log.
    if (length <= 1) {
        return {};
    }
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        DINO_GL(glGetProgramInfoLog(object, length, nullptr, text.data()));
    } else {
        DINO_GL(glGetShaderInfoLog(object, length, nullptr, text.data()));
    }
    return std::string(text.data());
}

// Returns 0 on failure, with the reason logged; on success the caller has to delete the shader.
GLuint compileShader(GLenum type, const std::string& source) {
    GLuint shader = 0;
    DINO_GL(shader = glCreateShader(type));
    if (shader == 0) {
        log(LogPriority::Error, kTag, "glCreateShader failed");
        return 0;
    }
    const char* text = source.c_str();
    DINO_GL(glShaderSource(shader, 1, &text, nullptr));
    DINO_GL(glCompileShader(shader));
    GLint status = GL_FALSE;
    DINO_GL(glGetShaderiv(shader, GL_COMPILE_STATUS, &status));
    if (status != GL_TRUE) {
        // The info log belongs to the shader object, so it is read before the object is deleted.
        log(LogPriority::Error, kTag, "%s shader failed to compile: %s",
            type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        DINO_GL(glDeleteShader(shader));
        return 0;
    }
    return shader;
}

// Every program alive, so a context loss reaches programs outside the cache.
// Never destroyed: programs held by other singletons die after it would.
std::unordered_set<GLProgram*>& livePrograms() {
    static auto* gs_programs = new std::unordered_set<GLProgram*>();
    return *gs_programs;
}

} // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new (std::nothrow) GLProgram();
    if (program != nullptr && program->initWithSources(vertexSource, fragmentSource)) {
        program->autorelease();
        return program;
    }
    delete program;
    return nullptr;
}

// The renderer is told first, while the object and its GL program still exist. Leaving the live
// set keeps reloadAll from reaching a dead pointer.
GLProgram::~GLProgram() {
    Renderer::getInstance().onProgramDestroyed(this);
    livePrograms().erase(this);
    GLStateCache::deleteProgram(m_program);
}

// reload only resets fields and leaves the set as it is, so the loop's iterators stay valid.
void GLProgram::reloadAll() {
    for (GLProgram* program : livePrograms()) {
        program->reload();
    }
}

// Only stores the sources and registers the program; errors in the shader code show up at the
// first use.
bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        log(LogPriority::Error, kTag, "a program needs both a vertex and a fragment source");
        return false;
    }
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    livePrograms().insert(this);
    return true;
}

// Needs a current context, which use has checked. Both shaders are compiled before either result
// is tested, so one attempt logs the errors of both.
bool GLProgram::build() {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, m_vertexSource);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, m_fragmentSource);
    if (vertex == 0 || fragment == 0) {
        // glDeleteShader ignores 0, so the one that failed needs no test.
        DINO_GL(glDeleteShader(vertex));
        DINO_GL(glDeleteShader(fragment));
        return false;
    }
    GLuint program = 0;
    DINO_GL(program = glCreateProgram());
    DINO_GL(glAttachShader(program, vertex));
    DINO_GL(glAttachShader(program, fragment));
    // Attribute locations take effect at linking, so they have to be bound before glLinkProgram.
    DINO_GL(glBindAttribLocation(program, kVertexAttribPosition, "a_position"));
    DINO_GL(glBindAttribLocation(program, kVertexAttribColor, "a_color"));
    DINO_GL(glBindAttribLocation(program, kVertexAttribTexCoords, "a_texCoord"));
    DINO_GL(glLinkProgram(program));
    // The program keeps the compiled code; the shader objects are not needed.
    DINO_GL(glDeleteShader(vertex));
    DINO_GL(glDeleteShader(fragment));
    GLint status = GL_FALSE;
    DINO_GL(glGetProgramiv(program, GL_LINK_STATUS, &status));
    if (status != GL_TRUE) {
        log(LogPriority::Error, kTag, "program failed to link: %s", infoLog(program, true).c_str());
        DINO_GL(glDeleteProgram(program));
        return false;
    }
    m_program = program;
    DINO_GL(m_mvpLocation = glGetUniformLocation(program, kMvpUniform));
    DINO_GL(m_textureLocation = glGetUniformLocation(program, kTextureUniform));
    // A freshly linked program does not hold the matrix sent to its predecessor, so the next one
    // must be uploaded even if it is equal.
    m_isMvpKnown = false;
    // glUniform calls act on the current program, so this comes before the texture unit and the
    // kept values are set.
    GLStateCache::useProgram(m_program);
    if (m_textureLocation >= 0) {
        DINO_GL(glUniform1i(m_textureLocation, 0));
    }
    applyKeptUniforms();
    return true;
}

void GLProgram::applyKeptUniforms() {
    for (const auto& [name, value] : m_floatUniforms) {
        GLint location = 0;
        DINO_GL(location = glGetUniformLocation(m_program, name.c_str()));
        // GL gives -1 for a name the linked program does not use; the value stays in the list all
        // the same.
        if (location >= 0) {
            DINO_GL(glUniform1f(location, value));
        }
    }
}

bool GLProgram::use() {
    // A missing context is not recorded as a failure, so a later call can still build the program.
    if (!GLStateCache::isContextAvailable() || m_hasFailed) {
        return false;
    }
    if (m_program == 0 && !build()) {
        // Logged once; the program stays unusable until a reload.
        m_hasFailed = true;
        return false;
    }
    GLStateCache::useProgram(m_program);
    return true;
}

void GLProgram::setUniformsForBuiltins() {
    setUniformsForBuiltins(MatrixStack::getInstance().getProjection());
}

void GLProgram::setUniformsForBuiltins(const Mat4& mvp) {
    if (m_program == 0 || m_mvpLocation < 0) {
        return;
    }
    // A program keeps its uniforms while others are in use, so an equal matrix need not be sent
    // again.
    if (m_isMvpKnown && m_lastMvp == mvp) {
        return;
    }
    m_lastMvp = mvp;
    m_isMvpKnown = true;
    DINO_GL(glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, mvp.m));
}

// May build the program and makes it current as a side effect; -1 means that it cannot be used or
// has no such active uniform.
int GLProgram::getUniformLocation(const std::string& name) {
    if (!use()) {
        return -1;
    }
    GLint location = -1;
    DINO_GL(location = glGetUniformLocation(m_program, name.c_str()));
    return location;
}

void GLProgram::setUniformFloat(const std::string& name, float value) {
    auto kept = m_floatUniforms.begin();
    while (kept != m_floatUniforms.end() && kept->first != name) {
        ++kept;
    }
    // Setting the same value again returns before the flush, so it does not break up the batch.
    if (kept != m_floatUniforms.end() && kept->second == value) {
        return;
    }
    // Quads already queued with this program were meant for the old value;
    // they are drawn (building the program if needed) before it changes.
    Renderer::getInstance().flush();
    if (kept == m_floatUniforms.end()) {
        m_floatUniforms.emplace_back(name, value);
    } else {
        kept->second = value;
    }
    // The value is already in the list, so a program that is not built yet receives it from
    // applyKeptUniforms.
    if (m_program == 0 || !GLStateCache::isContextAvailable()) {
        return;
    }
    GLStateCache::useProgram(m_program);
    GLint location = 0;
    DINO_GL(location = glGetUniformLocation(m_program, name.c_str()));
    if (location >= 0) {
        DINO_GL(glUniform1f(location, value));
    }
}

// Answers from the remembered values without asking GL, so it works without a context.
float GLProgram::getUniformFloat(const std::string& name, float fallback) const {
    for (const auto& [keptName, keptValue] : m_floatUniforms) {
        if (keptName == name) {
            return keptValue;
        }
    }
    return fallback;
}

// Sources and float values are kept for the next build. Clearing the failure flag gives a program
// that failed to build another try.
void GLProgram::reload() {
    // The old name belonged to the lost context; deleting it would hit a new
    // object with the same name.
    m_program = 0;
    m_mvpLocation = -1;
    m_textureLocation = -1;
    m_isMvpKnown = false;
    m_hasFailed = false;
}

} // namespace engine
