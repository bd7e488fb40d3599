#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture in RGBA 8888, rows from top to bottom. Pictures decoded from
// files have premultiplied alpha (colour channels already multiplied by alpha),
// the engine's one alpha convention. A plain value; decoding is thread-safe, so
// the texture cache's worker uses it.
class Image {
public:
    enum class Format { Unknown, Png, Jpeg };

    Image() = default;

    // Decodes PNG or JPEG (told apart by their signature). A broken, truncated
    // or unknown file logs a line naming `sourceName` and returns false,
    // leaving the image empty.
    bool initWithEncodedData(const std::vector<unsigned char>& data, const std::string& sourceName);
    bool initWithEncodedData(const unsigned char* data, std::size_t size, const std::string& sourceName);
    // Reads and decodes a file by full path.
    bool initWithFile(const std::string& fullPath);
    // Copies raw RGBA 8888 pixels (top row first); `premultiplied` tells how
    // they are stored.
    bool initWithRawData(const unsigned char* rgba, int width, int height, bool premultiplied);

    // Writes a PNG (straight alpha: premultiplied pixels are converted back).
    // Logs and returns false when the file cannot be written.
    bool saveToPNG(const std::string& fullPath) const;

    [[nodiscard]] static Format detectFormat(const unsigned char* data, std::size_t size);

    [[nodiscard]] bool isEmpty() const { return m_pixels.empty(); }
    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }
    [[nodiscard]] bool isPremultiplied() const { return m_isPremultiplied; }
    [[nodiscard]] bool hasAlpha() const { return m_hasAlpha; }
    [[nodiscard]] const std::vector<std::uint8_t>& getData() const { return m_pixels; }
    [[nodiscard]] std::vector<std::uint8_t>& getMutableData() { return m_pixels; }
    // The pixel at (x, y) counted from the top-left; transparent black outside.
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    [[nodiscard]] Pixel getPixel(int x, int y) const;
    void flipVertically();
    void clear();

private:
    bool decodePng(const unsigned char* data, std::size_t size, const std::string& sourceName);
    bool decodeJpeg(const unsigned char* data, std::size_t size, const std::string& sourceName);
    void premultiply();

    std::vector<std::uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_isPremultiplied = false;
    bool m_hasAlpha = false;
};

} // namespace engine
