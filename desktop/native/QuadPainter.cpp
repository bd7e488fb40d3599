/*
 * Draws one RGBA picture as a textured rectangle into the current GL context, between the drawing
 * of other code that expects its GL state unchanged. upload() fills the texture; draw() builds the
 * shader program on first use, turns pixel coordinates into clip space and paints a strip of four
 * vertices. Both read the state they are about to change and write it back afterwards, draw() by
 * way of SavedState. Both need the context to be current on the calling thread.
 */
#include "QuadPainter.h"

#include "NativeLog.h"

#include <GLES2/gl2.h>

#include <array>

namespace {
constexpr const char* kTag = "QuadPainter";

// Positions arrive in clip space already, worked out by draw(), so no matrix is needed.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// Returns 0 on failure, a name GL never gives to a shader, so ensureProgram() can test for it.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled != GL_TRUE) {
        nativeLog('E', kTag, "shader does not compile");
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The setup of one vertex attribute. The buffer is part of it, because glVertexAttribPointer
// records the array buffer bound at the time of the call.
struct VertexAttribState {
    GLint isEnabled = 0;
    GLint size = 4;
    GLint type = GL_FLOAT;
    GLint isNormalized = 0;
    GLint stride = 0;
    GLint buffer = 0;
    void* pointer = nullptr;
};

// Everything draw() changes, read back before and written again after.
struct SavedState {
    GLint program = 0;
    GLint activeTexture = GL_TEXTURE0;
    GLint texture = 0;
    GLint arrayBuffer = 0;
    GLint elementBuffer = 0;
    GLint unpackAlignment = 4;
    GLboolean isBlendEnabled = GL_FALSE;
    GLboolean isScissorEnabled = GL_FALSE;
    GLboolean isStencilEnabled = GL_FALSE;
    GLboolean isDepthEnabled = GL_FALSE;
    GLboolean isCullEnabled = GL_FALSE;
    std::array<GLint, 4> blend{};
    std::array<GLint, 4> viewport{};
    std::array<VertexAttribState, 2> attributes{};
    std::array<GLint, 2> attributeIndexes{};

    // Takes the two attribute locations draw() is going to use. It leaves texture unit 0 active,
    // which draw() and restore() both count on: the texture binding read here is that of unit 0,
    // whichever unit was active before.
    void save(GLint first, GLint second) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        isBlendEnabled = glIsEnabled(GL_BLEND);
        isScissorEnabled = glIsEnabled(GL_SCISSOR_TEST);
        isStencilEnabled = glIsEnabled(GL_STENCIL_TEST);
        isDepthEnabled = glIsEnabled(GL_DEPTH_TEST);
        isCullEnabled = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        attributeIndexes = {first, second};
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const auto index = static_cast<GLuint>(attributeIndexes[i]);
            VertexAttribState& state = attributes[i];
            glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &state.isEnabled);
            glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &state.size);
            glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &state.type);
            glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &state.isNormalized);
            glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &state.stride);
            glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &state.buffer);
            // An offset when a buffer was bound for this attribute, otherwise an address in client
            // memory; restore() passes it back unchanged in either case.
            glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &state.pointer);
        }
    }

    static void setEnabled(GLenum capability, GLboolean isEnabled) {
        if (isEnabled == GL_TRUE) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }

    void restore() const {
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const auto index = static_cast<GLuint>(attributeIndexes[i]);
            const VertexAttribState& state = attributes[i];
            // Bound before the pointer is set, so that the attribute is tied to its own buffer
            // again. The general array buffer binding is therefore restored only after this loop.
            glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(state.buffer));
            glVertexAttribPointer(index, state.size, static_cast<GLenum>(state.type),
                                  state.isNormalized != 0 ? GL_TRUE : GL_FALSE, state.stride, state.pointer);
            if (state.isEnabled != 0) {
                glEnableVertexAttribArray(index);
            } else {
                glDisableVertexAttribArray(index);
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
        glUseProgram(static_cast<GLuint>(program));
        // Must come before the active unit is restored: the saved texture belongs to unit 0, and
        // in the other order it would be bound to whichever unit the other code had active.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        setEnabled(GL_BLEND, isBlendEnabled);
        setEnabled(GL_SCISSOR_TEST, isScissorEnabled);
        setEnabled(GL_STENCIL_TEST, isStencilEnabled);
        setEnabled(GL_DEPTH_TEST, isDepthEnabled);
        setEnabled(GL_CULL_FACE, isCullEnabled);
        glBlendFuncSeparate(static_cast<GLenum>(blend[0]), static_cast<GLenum>(blend[1]),
                            static_cast<GLenum>(blend[2]), static_cast<GLenum>(blend[3]));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
};
} // namespace

QuadPainter::~QuadPainter() {
    // The context may be gone already; its objects went with it.
}

// Builds the program once and keeps it. After a failure m_program stays 0, draw() paints nothing,
// and the next draw tries again.
bool QuadPainter::ensureProgram() {
    if (m_program != 0) {
        return true;
    }
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The linked program no longer needs the shader objects; GL keeps attached ones until the
    // program itself is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked != GL_TRUE) {
        nativeLog('E', kTag, "shader program does not link");
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    // Locations are known only after linking. draw() hands the two attribute locations to
    // SavedState, so this has to run before the state is saved.
    m_positionLocation = glGetAttribLocation(program, "a_position");
    m_texCoordLocation = glGetAttribLocation(program, "a_texCoord");
    m_samplerLocation = glGetUniformLocation(program, "u_texture");
    return true;
}

// Replaces the picture. Null data or an empty size leaves the previous picture in place.
void QuadPainter::upload(const std::uint8_t* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return;
    }
    GLint activeTexture = GL_TEXTURE0;
    GLint boundTexture = 0;
    GLint unpackAlignment = 4;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    if (m_texture == 0) {
        glGenTextures(1, &m_texture);
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The rows are packed without gaps. Under an alignment of 8 left by other code, a 3-pixel row
    // of 12 bytes would be read as 16 and the picture would be skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A picture of the same size overwrites the existing storage; a new size allocates it again
    // and is remembered for the next comparison.
    if (width == m_textureWidth && height == m_textureHeight) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // The default minifying filter needs mipmaps, which this texture has not got, so it would
        // sample as black. In GL ES 2.0, sizes that are not powers of two also require clamping to
        // the edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_textureWidth = width;
        m_textureHeight = height;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glActiveTexture(static_cast<GLenum>(activeTexture));
}

// The rectangle is in view pixels with the origin at the top left.
void QuadPainter::draw(float x, float y, float width, float height, int viewWidth, int viewHeight,
                       Placement placement) {
    if (!hasPicture() || viewWidth <= 0 || viewHeight <= 0 || !ensureProgram()) {
        return;
    }
    SavedState saved;
    saved.save(m_positionLocation, m_texCoordLocation);

    // Maps pixels to the range -1 to 1 and turns y over, as clip space points up. In an 800x400
    // view, x 100, y 50, width 200 and height 100 give left -0.75, right -0.25, top 0.75 and
    // bottom 0.25.
    const float left = 2.f * x / static_cast<float>(viewWidth) - 1.f;
    const float right = 2.f * (x + width) / static_cast<float>(viewWidth) - 1.f;
    const float top = 1.f - 2.f * y / static_cast<float>(viewHeight);
    const float bottom = 1.f - 2.f * (y + height) / static_cast<float>(viewHeight);
    // Bottom left, bottom right, top left, top right: the order in which a strip of two triangles
    // fills the rectangle. The texture coordinates below follow the same order.
    const std::array<float, 8> positions = {left, bottom, right, bottom, left, top, right, top};
    // Rows arrive top first, so the top of the rectangle samples t = 0.
    const std::array<float, 8> texCoords = {0.f, 1.f, 1.f, 1.f, 0.f, 0.f, 1.f, 0.f};

    // Clip space has to cover the whole view for the mapping above to hold, and a test left
    // enabled by other code could cut the rectangle away.
    glViewport(0, 0, viewWidth, viewHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (placement == Placement::Over) {
        // Colour is mixed by the picture's alpha, while alpha has its own factors so that an
        // opaque target stays opaque: half-transparent over 1 gives 0.5 + 1 * 0.5 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        // The picture shows only as far as the target is transparent: where the target's alpha is
        // 1 it adds nothing, where it is 0 it is added in full.
        glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    }
    glUseProgram(m_program);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glUniform1i(m_samplerLocation, 0);
    // With a buffer bound, the pointers below would be taken as offsets into it instead of
    // addresses of the local arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const auto position = static_cast<GLuint>(m_positionLocation);
    const auto texCoord = static_cast<GLuint>(m_texCoordLocation);
    // GL reads client arrays only when drawing, so `positions` and `texCoords` must stay alive
    // until glDrawArrays.
    glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, positions.data());
    glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 0, texCoords.data());
    glEnableVertexAttribArray(position);
    glEnableVertexAttribArray(texCoord);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // Also points both attributes away from the local arrays, which end with this call.
    saved.restore();
}
