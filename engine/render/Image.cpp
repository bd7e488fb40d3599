/*
 * Turns PNG, JPEG or raw bytes into one buffer of 8-bit RGBA pixels, and writes such a buffer back
 * as PNG. Encoded data is recognised by its leading bytes, decoded by libpng or libjpeg and then
 * premultiplied. Each init method drops the previous picture, and a failed load leaves the image
 * empty. Size and pixels must change together: getPixel, flipVertically and saveToPNG rely on the
 * buffer holding width * height * 4 bytes.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"

#include <csetjmp>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

constexpr const char* kTag = "Image";
// Larger pictures are refused rather than allocated: no texture can hold them.
constexpr int kMaxDimension = 16384;

// At the limit a picture takes 16384 * 16384 * 4 bytes = 1 GiB, which still fits a 32-bit size_t.
bool isAcceptableSize(int width, int height, const std::string& sourceName) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        log(LogPriority::Error, kTag, "%s: unsupported picture size %dx%d", sourceName.c_str(), width, height);
        return false;
    }
    return true;
}

// --- JPEG --------------------------------------------------------------

struct JpegErrorState {
    // Must stay the first member: libjpeg hands back a pointer to it, and the callbacks cast that
    // pointer to the whole JpegErrorState.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    const std::string* sourceName = nullptr;
};

// libjpeg requires that error_exit does not return, so this jumps back to the setjmp in
// decodeJpeg. The jump runs no destructors, so locals between the two must not own memory.
void onJpegError(j_common_ptr info) {
    auto* state = reinterpret_cast<JpegErrorState*>(info->err);
    char message[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, message);
    log(LogPriority::Error, kTag, "%s: broken JPEG (%s)", state->sourceName->c_str(), message);
    std::longjmp(state->jump, 1);
}

// Unlike onJpegError this returns, so decoding goes on after a warning.
void onJpegMessage(j_common_ptr info) {
    auto* state = reinterpret_cast<JpegErrorState*>(info->err);
    char message[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, message);
    log(LogPriority::Debug, kTag, "%s: JPEG note (%s)", state->sourceName->c_str(), message);
}

} // namespace

bool Image::initWithEncodedData(const std::vector<unsigned char>& data, const std::string& sourceName) {
    return initWithEncodedData(data.data(), data.size(), sourceName);
}

bool Image::initWithEncodedData(const unsigned char* data, std::size_t size, const std::string& sourceName) {
    clear();
    if (data == nullptr || size == 0) {
        log(LogPriority::Error, kTag, "%s: no picture data", sourceName.c_str());
        return false;
    }
    bool isDecoded = false;
    switch (detectFormat(data, size)) {
    case Format::Png:
        isDecoded = decodePng(data, size, sourceName);
        break;
    case Format::Jpeg:
        isDecoded = decodeJpeg(data, size, sourceName);
        break;
    case Format::Unknown:
        log(LogPriority::Error, kTag, "%s: neither PNG nor JPEG", sourceName.c_str());
        break;
    }
    // A decoder may have filled m_pixels or set m_hasAlpha before failing, so the partial result
    // is dropped.
    if (!isDecoded) {
        clear();
        return false;
    }
    premultiply();
    return true;
}

bool Image::initWithFile(const std::string& fullPath) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        clear();
        log(LogPriority::Error, kTag, "%s: cannot open the file", fullPath.c_str());
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // yields no bytes and is refused by initWithEncodedData.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return initWithEncodedData(bytes, fullPath);
}

// `rgba` must hold width * height * 4 bytes and must not point into this image's own pixels, which
// are cleared first. Alpha is not scanned, so the picture simply counts as having it.
bool Image::initWithRawData(const unsigned char* rgba, int width, int height, bool premultiplied) {
    clear();
    if (rgba == nullptr || !isAcceptableSize(width, height, "raw data")) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    m_pixels.assign(rgba, rgba + bytes);
    m_width = width;
    m_height = height;
    m_isPremultiplied = premultiplied;
    m_hasAlpha = true;
    return true;
}

Image::Format Image::detectFormat(const unsigned char* data, std::size_t size) {
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= sizeof(kPngSignature) && std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0) {
        return Format::Png;
    }
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        return Format::Jpeg;
    }
    return Format::Unknown;
}

bool Image::decodePng(const unsigned char* data, std::size_t size, const std::string& sourceName) {
    // libpng's simplified reader reports errors through `message` instead of a
    // long jump, and turns every kind of PNG into 8-bit RGBA.
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        log(LogPriority::Error, kTag, "%s: broken PNG (%s)", sourceName.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    if (!isAcceptableSize(width, height, sourceName)) {
        png_image_free(&image);
        return false;
    }
    // Read before the format is overwritten: PNG_FORMAT_RGBA carries the alpha flag itself, so
    // opaque files would look transparent afterwards.
    m_hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    m_pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, matching the buffer size: 100 x 50 pixels take
    // 20000 bytes.
    if (png_image_finish_read(&image, nullptr, m_pixels.data(), 0, nullptr) == 0) {
        log(LogPriority::Error, kTag, "%s: broken PNG (%s)", sourceName.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    png_image_free(&image);
    m_width = width;
    m_height = height;
    m_isPremultiplied = false;
    return true;
}

bool Image::decodeJpeg(const unsigned char* data, std::size_t size, const std::string& sourceName) {
    jpeg_decompress_struct info;
    JpegErrorState errorState;
    errorState.sourceName = &sourceName;
    info.err = jpeg_std_error(&errorState.manager);
    errorState.manager.error_exit = onJpegError;
    errorState.manager.output_message = onJpegMessage;
    // Errors in the libjpeg calls below land here. m_pixels is a member rather than a local, so
    // the jump does not leak it, and initWithEncodedData clears it.
    if (setjmp(errorState.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        log(LogPriority::Error, kTag, "%s: JPEG without a picture", sourceName.c_str());
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A libjpeg-turbo extension that writes four bytes per pixel with alpha 255. It must be set
    // after jpeg_read_header, which resets the output settings, and before decompression starts.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    if (!isAcceptableSize(width, height, sourceName) || info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // jpeg_read_scanlines advances output_scanline, which both picks the target row and ends the
    // loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = m_pixels.data() + static_cast<std::size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    m_width = width;
    m_height = height;
    m_hasAlpha = false;
    m_isPremultiplied = false;
    return true;
}

void Image::premultiply() {
    if (m_isPremultiplied) {
        return;
    }
    // Opaque pictures skip the pass, as alpha 255 would leave each byte unchanged. Adding 127
    // rounds to nearest: colour 101 at alpha 128 gives (12928 + 127) / 255 = 51.
    if (m_hasAlpha) {
        for (std::size_t i = 0; i + 3 < m_pixels.size(); i += 4) {
            const unsigned int alpha = m_pixels[i + 3];
            m_pixels[i] = static_cast<std::uint8_t>((m_pixels[i] * alpha + 127) / 255);
            m_pixels[i + 1] = static_cast<std::uint8_t>((m_pixels[i + 1] * alpha + 127) / 255);
            m_pixels[i + 2] = static_cast<std::uint8_t>((m_pixels[i + 2] * alpha + 127) / 255);
        }
    }
    m_isPremultiplied = true;
}

bool Image::saveToPNG(const std::string& fullPath) const {
    if (isEmpty()) {
        log(LogPriority::Error, kTag, "%s: nothing to save", fullPath.c_str());
        return false;
    }
    // Straight alpha for the file.
    std::vector<std::uint8_t> straight = m_pixels;
    // Reverses premultiply: 51 at alpha 128 gives (13005 + 64) / 128 = 102, one off the original
    // 101, because 8-bit rounding loses detail. Alpha 0 cannot be divided by and gives black. The
    // cap at 255 covers colours larger than their alpha, which raw data marked as premultiplied
    // can contain.
    if (m_isPremultiplied) {
        for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
            const unsigned int alpha = straight[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                straight[i + c] = alpha == 0 ? 0
                                             : static_cast<std::uint8_t>(std::min(
                                                   255u, (straight[i + c] * 255u + alpha / 2) / alpha));
            }
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, fullPath.c_str(), 0, straight.data(), 0, nullptr) == 0) {
        log(LogPriority::Error, kTag, "%s: cannot write the PNG (%s)", fullPath.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

Image::Pixel Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    // With a width of 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 4;
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

void Image::flipVertically() {
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // With height 5, rows 0 and 4 and rows 1 and 3 trade places and row 2 stays. For an empty
    // image bottom starts at -1, so the loop does not run.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = m_pixels.data() + static_cast<std::size_t>(top) * rowBytes;
        std::uint8_t* b = m_pixels.data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

void Image::clear() {
    m_pixels.clear();
    m_width = 0;
    m_height = 0;
    m_isPremultiplied = false;
    m_hasAlpha = false;
}

} // namespace engine
