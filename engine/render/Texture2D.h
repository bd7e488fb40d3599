#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace engine {

// A 2-D texture. Alpha convention: textures hold premultiplied alpha (colour
// channels already multiplied by alpha); pictures decoded from files are
// premultiplied on decode, render targets are drawn with premultiplied
// blending. Drawing such a texture takes BlendFunc::alphaPremultiplied()
// (one, one minus source alpha), the default of every quad node. A texture
// made from a straight-alpha picture says so (hasPremultipliedAlpha false);
// sprites then take (source alpha, one minus source alpha) and leave their
// vertex colour unscaled by the opacity.
//
// A texture exists without a GL context: its size is known at once and the
// pixels are uploaded when a context is current and the texture is first
// bound. It keeps its source so a lost context can be rebuilt with the same
// object (file textures are decoded again, data textures uploaded again from a
// kept copy, render targets start transparent again).
// Engine-thread only.
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888 };
    enum class Source { File, Data, RenderTarget };

    // `contentScale` is the picture folder's factor: point size = pixels / factor.
    [[nodiscard]] static Texture2D* createWithImage(const Image& image, float contentScale = 1.f);
    [[nodiscard]] static Texture2D* createWithImage(Image&& image, float contentScale = 1.f);
    // A file texture: `fullPath` is kept for reloading.
    [[nodiscard]] static Texture2D* createWithFileImage(Image&& image, const std::string& fullPath,
                                                         float contentScale);
    // An empty texture to render into; its render texture clears it on first use.
    [[nodiscard]] static Texture2D* createRenderTarget(int pixelsWide, int pixelsHigh);

    ~Texture2D() override;

    // The GL name, uploading first if needed; 0 without a context or on failure.
    [[nodiscard]] unsigned int getName();
    // The GL name without uploading (0 when not uploaded).
    [[nodiscard]] unsigned int getNameIfUploaded() const { return m_name; }

    [[nodiscard]] int getPixelsWide() const { return m_pixelsWide; }
    [[nodiscard]] int getPixelsHigh() const { return m_pixelsHigh; }
    [[nodiscard]] Size getContentSizeInPixels() const;
    // In points: pixels divided by the content scale.
    [[nodiscard]] Size getContentSize() const;
    [[nodiscard]] float getContentScale() const { return m_contentScale; }
    [[nodiscard]] bool hasPremultipliedAlpha() const { return m_hasPremultipliedAlpha; }
    [[nodiscard]] PixelFormat getPixelFormat() const { return PixelFormat::RGBA8888; }
    [[nodiscard]] Source getSource() const { return m_source; }
    [[nodiscard]] const std::string& getFilePath() const { return m_filePath; }

    // Linear filtering (the default) or nearest.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // The context is gone: forget the GL name (without deleting it) so the next
    // use uploads again. File textures decode their file again, data textures
    // use their kept copy, render targets come back transparent.
    void reloadAfterContextLoss();
    // The same for every texture alive (cached or not).
    static void reloadAllAfterContextLoss();
    [[nodiscard]] static std::size_t getLiveTextureCount();
    // Replaces the picture of a data texture (same or different size).
    void updateWithImage(const Image& image);

protected:
    Texture2D() = default;
    bool initWithImage(Image&& image, float contentScale, Source source, const std::string& filePath);
    bool initAsRenderTarget(int pixelsWide, int pixelsHigh);

private:
    void registerLive();
    bool upload();
    void applyFilter();
    [[nodiscard]] bool fetchPixelsForUpload(Image& out) const;

    unsigned int m_name = 0;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    float m_contentScale = 1.f;
    bool m_hasPremultipliedAlpha = true;
    bool m_isAntiAliased = true;
    bool m_hasUploadFailed = false;
    Source m_source = Source::Data;
    std::string m_filePath;
    // Pixels waiting for the first upload (file textures) or the kept copy
    // (data textures); emptied when no longer needed.
    Image m_pendingPixels;
};

} // namespace engine
