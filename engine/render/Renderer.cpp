/*
 * Gathers quads in one growing array and draws consecutive ones that share texture, program and
 * blend function as one batch. allocateQuads() hands out room at the end of the array, drawing
 * what is pending first when one of the three changes. drawPending() uploads and draws the batch,
 * with GL buffers made on first use. The pending quads refer to a texture name and a program, so
 * the renderer must hear of the end of either before it happens.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr std::size_t kInitialQuadCapacity = 1024;
constexpr std::size_t kIndicesPerQuad = 6;
constexpr std::size_t kVerticesPerQuad = 4;

static_assert(sizeof(QuadVertex) == 20, "quad vertices are packed: 2 floats, 4 bytes, 2 floats");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex), "a quad is four vertices");
} // namespace

Renderer& Renderer::getInstance() {
    // Never destroyed: programs and textures held by other singletons reach
    // the renderer while static destruction runs.
    static auto* gs_renderer = new Renderer();
    return *gs_renderer;
}

void Renderer::beginFrame() {
    m_drawCallsThisFrame = 0;
    m_quadsThisFrame = 0;
}

void Renderer::endFrame() {
    flush();
    m_drawCallsLastFrame = m_drawCallsThisFrame;
    m_quadsLastFrame = m_quadsThisFrame;
}

// Returns room for `count` quads, which the caller must fill before calling the renderer again: a
// flush would draw it unfilled, and growing the storage could move it. Null means that there is
// nothing to fill.
Quad* Renderer::allocateQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, std::size_t count) {
    if (program == nullptr) {
        return nullptr;
    }
    const unsigned int textureName = texture != nullptr ? texture->getName() : 0;
    if (texture != nullptr && textureName == 0 && GLStateCache::isContextAvailable()) {
        // The picture could not be uploaded: draw nothing rather than black.
        return nullptr;
    }
    if (m_pendingCount > 0 && (textureName != m_textureName || program != m_program || blend != m_blend)) {
        drawPending();
    }
    m_textureName = textureName;
    m_program = program;
    m_blend = blend;
    const std::size_t needed = m_pendingCount + count;
    if (needed > m_storage.size()) {
        // At least doubling keeps resizes rare: empty storage asked for 10 takes 1024, and a full
        // 1024 asked for one more takes 2048.
        m_storage.resize(std::max({needed, m_storage.size() * 2, kInitialQuadCapacity}));
    }
    Quad* room = m_storage.data() + m_pendingCount;
    m_pendingCount = needed;
    m_quadsThisFrame += count;
    return room;
}

void Renderer::drawQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                         std::size_t count) {
    if (quads == nullptr || count == 0) {
        return;
    }
    Quad* room = allocateQuads(texture, program, blend, count);
    if (room != nullptr) {
        std::memcpy(room, quads, count * sizeof(Quad));
    }
}

void Renderer::flush() {
    if (m_pendingCount > 0) {
        drawPending();
    }
}

bool Renderer::ensureBuffers() {
    if (m_vertexBuffer != 0 && m_indexBuffer != 0) {
        return true;
    }
    GLuint buffers[2] = {0, 0};
    DINO_GL(glGenBuffers(2, buffers));
    if (buffers[0] == 0 || buffers[1] == 0) {
        log(LogPriority::Error, "Renderer", "glGenBuffers failed");
        return false;
    }
    m_vertexBuffer = buffers[0];
    m_indexBuffer = buffers[1];
    // One fixed index list for the largest batch: two triangles per quad.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * kIndicesPerQuad);
    for (std::size_t quad = 0; quad < kMaxQuadsPerDraw; ++quad) {
        // Quad 1 starts at vertex 4 and gets the triangles 4, 5, 6 and 7, 6, 5. Indices are
        // 16-bit, so kMaxQuadsPerDraw may be at most 16384, whose last vertex is 65535.
        const auto first = static_cast<GLushort>(quad * kVerticesPerQuad);
        GLushort* out = indices.data() + quad * kIndicesPerQuad;
        out[0] = first;
        out[1] = static_cast<GLushort>(first + 1);
        out[2] = static_cast<GLushort>(first + 2);
        out[3] = static_cast<GLushort>(first + 3);
        out[4] = static_cast<GLushort>(first + 2);
        out[5] = static_cast<GLushort>(first + 1);
    }
    DINO_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer));
    DINO_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                         indices.data(), GL_STATIC_DRAW));
    return true;
}

void Renderer::drawPending() {
    const std::size_t count = m_pendingCount;
    // Reset before the checks, so that quads which cannot be drawn are dropped and not carried
    // into a later batch.
    m_pendingCount = 0;
    if (!GLStateCache::isContextAvailable() || m_program == nullptr || !m_program->use() || !ensureBuffers()) {
        return;
    }
    m_program->setUniformsForBuiltins();
    GLStateCache::bindTexture2D(m_textureName);
    GLStateCache::blendFunc(m_blend);
    GLStateCache::enableVertexAttribs(kVertexAttribFlagPosColorTex);

    // glVertexAttribPointer records the array buffer bound at the time of the call, so this bind
    // must come first.
    DINO_GL(glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer));
    DINO_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer));
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    DINO_GL(glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(QuadVertex, x))));
    DINO_GL(glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(offsetof(QuadVertex, color))));
    DINO_GL(glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(QuadVertex, u))));

    // Each piece is uploaded to the start of the vertex buffer, so the same index list serves them
    // all. With a limit of 4, ten quads would go as 4, 4 and 2.
    for (std::size_t first = 0; first < count; first += kMaxQuadsPerDraw) {
        const std::size_t chunk = std::min(kMaxQuadsPerDraw, count - first);
        // A fresh buffer store each time, so the driver never waits for the
        // previous draw to finish reading.
        DINO_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(chunk * sizeof(Quad)), m_storage.data() + first,
                             GL_STREAM_DRAW));
        DINO_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(chunk * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                               nullptr));
        ++m_drawCallsThisFrame;
    }
}

void Renderer::onProgramDestroyed(const GLProgram* program) {
    if (program != m_program) {
        return;
    }
    // The quads are drawn with the program itself, so the caller must notify while it is still
    // usable.
    flush();
    m_program = nullptr;
}

void Renderer::onTextureDestroyed(unsigned int textureName) {
    // Name 0 stands for no texture and must not end a batch. GL may hand out a deleted name again,
    // so quads using this one are drawn now.
    if (textureName != 0 && textureName == m_textureName) {
        flush();
        m_textureName = 0;
    }
}

// Buffer names die with their context, so they are forgotten without being deleted, and the zeros
// make ensureBuffers() create new ones. Pending quads are discarded.
void Renderer::onContextLost() {
    m_vertexBuffer = 0;
    m_indexBuffer = 0;
    m_pendingCount = 0;
    m_program = nullptr;
    m_textureName = 0;
}

} // namespace engine
