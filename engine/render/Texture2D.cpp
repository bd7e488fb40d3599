/*
 * Holds a picture's pixels or a render target's size and creates the GL texture on demand. The
 * init methods only record state and add the object to the live set; the GL work waits until
 * `getName` finds no name and a context is available, and then runs `upload`. A name of 0 means
 * "not uploaded", so losing the context or replacing the picture comes down to resetting the name
 * and letting the next `getName` build it again. `m_source` decides where the pixels come from at
 * that point.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <new>
#include <unordered_set>

namespace engine {

namespace {
constexpr const char* kTag = "Texture2D";

// Every texture alive, so a context loss reaches the ones outside the cache too.
// Never destroyed: textures held by other singletons die after static
// destruction has begun.
std::unordered_set<Texture2D*>& liveTextures() {
    static auto* gs_textures = new std::unordered_set<Texture2D*>();
    return *gs_textures;
}

Texture2D* autoreleased(Texture2D* texture) {
    texture->autorelease();
    return texture;
}
} // namespace

// The picture is copied so that the caller keeps its own; the overload below takes it over without
// a copy.
Texture2D* Texture2D::createWithImage(const Image& image, float contentScale) {
    Image copy = image;
    return createWithImage(std::move(copy), contentScale);
}

Texture2D* Texture2D::createWithImage(Image&& image, float contentScale) {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture != nullptr && texture->initWithImage(std::move(image), contentScale, Source::Data, {})) {
        return autoreleased(texture);
    }
    delete texture;
    return nullptr;
}

Texture2D* Texture2D::createWithFileImage(Image&& image, const std::string& fullPath, float contentScale) {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture != nullptr && texture->initWithImage(std::move(image), contentScale, Source::File, fullPath)) {
        return autoreleased(texture);
    }
    delete texture;
    return nullptr;
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh) {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture != nullptr && texture->initAsRenderTarget(pixelsWide, pixelsHigh)) {
        return autoreleased(texture);
    }
    delete texture;
    return nullptr;
}

// The renderer hears of the name before it is deleted, since GL may give a deleted name to the
// next texture.
Texture2D::~Texture2D() {
    Renderer::getInstance().onTextureDestroyed(m_name);
    liveTextures().erase(this);
    GLStateCache::deleteTexture(m_name);
}

void Texture2D::registerLive() {
    liveTextures().insert(this);
}

// `reloadAfterContextLoss` only resets fields, so the set does not change while it is walked. Keep
// it that way: creating or destroying a texture inside the loop could invalidate the iterator.
void Texture2D::reloadAllAfterContextLoss() {
    for (Texture2D* texture : liveTextures()) {
        texture->reloadAfterContextLoss();
    }
}

std::size_t Texture2D::getLiveTextureCount() {
    return liveTextures().size();
}

bool Texture2D::initWithImage(Image&& image, float contentScale, Source source, const std::string& filePath) {
    if (image.isEmpty()) {
        log(LogPriority::Error, kTag, "a texture needs a picture (%s)", filePath.c_str());
        return false;
    }
    m_pixelsWide = image.getWidth();
    m_pixelsHigh = image.getHeight();
    // `getContentSize` divides by the scale, so zero, negative and NaN values become 1.
    m_contentScale = contentScale > 0.f ? contentScale : 1.f;
    m_hasPremultipliedAlpha = image.isPremultiplied();
    m_source = source;
    m_filePath = filePath;
    m_pendingPixels = std::move(image);
    // Registration comes after the checks, so an object that fails to initialise is never in the
    // live set.
    registerLive();
    return true;
}

bool Texture2D::initAsRenderTarget(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log(LogPriority::Error, kTag, "a render target needs a positive size, not %dx%d", pixelsWide, pixelsHigh);
        return false;
    }
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_source = Source::RenderTarget;
    m_hasPremultipliedAlpha = true;
    registerLive();
    return true;
}

// A failed upload is remembered, which keeps a broken texture from trying and logging again at
// every use. A missing context does not count as a failure, so a later call still uploads.
unsigned int Texture2D::getName() {
    if (m_name == 0 && !m_hasUploadFailed && GLStateCache::isContextAvailable()) {
        m_hasUploadFailed = !upload();
    }
    return m_name;
}

Size Texture2D::getContentSizeInPixels() const {
    return {static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh)};
}

Size Texture2D::getContentSize() const {
    // A picture 200 pixels wide with a content scale of 2 is 100 points wide.
    return getContentSizeInPixels() / m_contentScale;
}

// `out` is filled only for a file texture whose pending pixels are gone. In the other successful
// cases it stays as it was: the pixels are already in `m_pendingPixels`, or a render target has
// none.
bool Texture2D::fetchPixelsForUpload(Image& out) const {
    if (!m_pendingPixels.isEmpty()) {
        return true;
    }
    if (m_source == Source::File) {
        // Decoded again after a context loss.
        return out.initWithFile(m_filePath);
    }
    return m_source == Source::RenderTarget;
}

bool Texture2D::upload() {
    Image reloaded;
    if (!fetchPixelsForUpload(reloaded)) {
        log(LogPriority::Error, kTag, "no pixels to upload for %s", m_filePath.c_str());
        return false;
    }
    const Image& pixels = m_pendingPixels.isEmpty() ? reloaded : m_pendingPixels;
    // The file may have changed on disk since the first load. Its size has already been given out
    // through the getters, so a picture of another size is refused. Empty pixels pass, which is
    // the render target case.
    if (!pixels.isEmpty() && (pixels.getWidth() != m_pixelsWide || pixels.getHeight() != m_pixelsHigh)) {
        log(LogPriority::Error, kTag, "%s changed size to %dx%d; keeping %dx%d", m_filePath.c_str(),
            pixels.getWidth(), pixels.getHeight(), m_pixelsWide, m_pixelsHigh);
        return false;
    }
    GLuint name = 0;
    DINO_GL(glGenTextures(1, &name));
    if (name == 0) {
        log(LogPriority::Error, kTag, "glGenTextures failed");
        return false;
    }
    m_name = name;
    // Binding goes through the state cache so that its record matches what GL has bound.
    GLStateCache::bindTexture2D(m_name);
    DINO_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    // A null pointer makes glTexImage2D reserve the storage without filling it.
    const void* data = pixels.isEmpty() ? nullptr : pixels.getData().data();
    DINO_GL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_pixelsWide, m_pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         data));
    // This must be set for each new name: GL's default minifying filter expects mipmaps, and none
    // are made here.
    applyFilter();
    // OpenGL ES 2 requires edge clamping for textures whose sides are not powers of two.
    DINO_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    DINO_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    // Data textures keep their copy for the next context loss; file textures
    // decode their file again; render targets start empty.
    if (m_source != Source::Data) {
        m_pendingPixels.clear();
    }
    return true;
}

void Texture2D::applyFilter() {
    const GLint filter = m_isAntiAliased ? GL_LINEAR : GL_NEAREST;
    DINO_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    DINO_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
}

// Before the upload only the flag changes, and `upload` applies it later; the choice also survives
// a context loss that way.
void Texture2D::setAntiAliasTexParameters() {
    m_isAntiAliased = true;
    if (m_name != 0) {
        GLStateCache::bindTexture2D(m_name);
        applyFilter();
    }
}

void Texture2D::setAliasTexParameters() {
    m_isAntiAliased = false;
    if (m_name != 0) {
        GLStateCache::bindTexture2D(m_name);
        applyFilter();
    }
}

void Texture2D::reloadAfterContextLoss() {
    // The name belonged to the lost context.
    m_name = 0;
    // A failure in the old context says nothing about the new one, so the upload gets another try.
    m_hasUploadFailed = false;
}

// The old GL texture is deleted now and the new picture goes up at the next `getName`. The source
// becomes `Data`, so a former file texture is rebuilt from this kept copy and no longer from its
// file. The content scale is left as it was.
void Texture2D::updateWithImage(const Image& image) {
    if (image.isEmpty()) {
        log(LogPriority::Error, kTag, "updateWithImage() needs a picture");
        return;
    }
    GLStateCache::deleteTexture(m_name);
    m_name = 0;
    m_hasUploadFailed = false;
    m_pixelsWide = image.getWidth();
    m_pixelsHigh = image.getHeight();
    m_hasPremultipliedAlpha = image.isPremultiplied();
    m_source = Source::Data;
    m_pendingPixels = image;
}

} // namespace engine
