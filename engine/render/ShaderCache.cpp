/*
 * Keeps shader programs in a map by name and fills it with three defaults when the single instance
 * is first requested. Programs enter through addProgram, which refuses null, so lookups and
 * reloads can use each stored entry without a check. Reloading works on the stored objects in
 * place.
 */
#include "engine/render/ShaderCache.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "ShaderCache";

constexpr const char* kTexturedVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kTexturedFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The test reads the texture's own alpha before the vertex colour is applied, so fading a node
// does not change which pixels are cut. With a threshold of 0.5, a texel of alpha 0.5 is discarded
// and one of 0.6 is kept.
constexpr const char* kAlphaTestFragment = R"(
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float CC_alpha_value;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= CC_alpha_value) {
        discard;
    }
    gl_FragColor = v_color * texel;
}
)";

constexpr const char* kColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
}
)";

constexpr const char* kColorFragment = R"(
precision lowp float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

} // namespace

ShaderCache& ShaderCache::getInstance() {
    static ShaderCache gs_cache;
    return gs_cache;
}

ShaderCache::ShaderCache() {
    // Runs inside the initialisation of the static in getInstance(), so loading must work on this
    // object and not call getInstance() again.
    loadDefaultShaders();
}

void ShaderCache::loadDefaultShaders() {
    addProgram(GLProgram::createWithSources(kTexturedVertex, kTexturedFragment), kPositionTextureColor);
    addProgram(GLProgram::createWithSources(kTexturedVertex, kAlphaTestFragment), kPositionTextureColorAlphaTest);
    addProgram(GLProgram::createWithSources(kColorVertex, kColorFragment), kPositionColor);
    // The lookup gives null when creation failed, because addProgram stored nothing. A threshold
    // of 0 discards just the fully transparent texels.
    if (GLProgram* alphaTest = getProgram(kPositionTextureColorAlphaTest)) {
        alphaTest->setUniformFloat(kAlphaValueUniform, 0.f);
    }
}

GLProgram* ShaderCache::getProgram(const std::string& name) const {
    const auto found = m_programs.find(name);
    if (found == m_programs.end()) {
        log(LogPriority::Warn, kTag, "no program named \"%s\"", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void ShaderCache::addProgram(GLProgram* program, const std::string& name) {
    if (program == nullptr) {
        log(LogPriority::Error, kTag, "refused a null program for \"%s\"", name.c_str());
        return;
    }
    m_programs[name] = program;
}

void ShaderCache::reloadDefaultShaders() {
    // Covers programs added by callers too, not just the defaults.
    for (auto& entry : m_programs) {
        entry.second->reload();
    }
}

} // namespace engine
