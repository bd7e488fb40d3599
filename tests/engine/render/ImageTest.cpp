/*
 * Checks that Image decodes PNG and JPEG data into the expected pixels, reports failure on broken
 * input, and writes PNG files that read back the same. The helpers build the pictures in memory
 * with libpng and libjpeg, or by hand for a bare PNG header, so the tests know the exact colours
 * that went in. The source buffers hold straight alpha with the top row first, while the decoded
 * pixels are expected premultiplied.
 */
#include "engine/render/Image.h"
#include "support/TempPath.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Image;

// `pixels` must hold tightly packed rows in the layout that `format` names, since the row stride
// is passed as 0. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
std::vector<unsigned char> encodePng(const std::vector<unsigned char>& pixels, int width, int height,
                                     png_uint_32 format) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    // Without a buffer this call only works out how much memory is needed; the second call does
    // the writing.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<unsigned char> bytes(size);
    EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr), 0);
    // The second call stores the number of bytes really written in `size`, so any surplus is cut
    // off.
    bytes.resize(size);
    return bytes;
}

struct Rgb {
    unsigned char r, g, b;
};

// A JPEG whose pixel (x, y), y counted from the top row, has the colour `colorAt` gives.
std::vector<unsigned char> encodeJpegWith(int width, int height,
                                          const std::function<Rgb(int, int)>& colorAt) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // libjpeg's standard handler ends the process on an error, so a failure here stops the test
    // program and never returns to this function.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and replaces it as the data grows. `buffer` and
    // `size` are final only after jpeg_finish_compress, which is why the copy waits until then.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that field has to be set before this call, and the
    // quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which serves both as the loop counter and as
    // the y passed to `colorAt`.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = colorAt(x, static_cast<int>(info.next_scanline));
            row[x * 3] = c.r;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // libjpeg got this memory from malloc and jpeg_destroy_compress does not release it. The bytes
    // have been copied by now.
    std::free(buffer);
    return bytes;
}

std::vector<unsigned char> encodeJpeg(int width, int height, unsigned char r, unsigned char g,
                                      unsigned char b) {
    return encodeJpegWith(width, height, [r, g, b](int, int) { return Rgb{r, g, b}; });
}

// A PNG whose header claims `width` x `height` (with a correct checksum) and
// then ends.
std::vector<unsigned char> pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // The closing 13 is the length of the chunk's data: 4 bytes of width, 4 of height and the 5
    // added below.
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    std::vector<unsigned char> chunk = {'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            // PNG stores numbers with the highest byte first: 100000 becomes 00 01 86 A0.
            chunk.push_back(static_cast<unsigned char>(value >> shift));
        }
    }
    for (unsigned char b : {8, 6, 0, 0, 0}) {
        chunk.push_back(b);
    }
    // The checksum covers the chunk's type and data but not its length, hence the separate vector.
    // It has to match, or a decoder could reject the header for its checksum and never get to the
    // size.
    const uLong crc = crc32(0L, chunk.data(), static_cast<uInt>(chunk.size()));
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(crc >> shift));
    }
    return bytes;
}

// The colours are stored as given, not multiplied by `a`.
std::vector<unsigned char> rgbaPixels(int width, int height, unsigned char r, unsigned char g,
                                      unsigned char b, unsigned char a) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    return pixels;
}

TEST(ImageTest, DecodesPngIntoPremultipliedRgba) {
    const std::vector<unsigned char> png =
        encodePng(rgbaPixels(4, 2, 200, 100, 50, 128), 4, 2, PNG_FORMAT_RGBA);
    Image image;
    ASSERT_TRUE(image.initWithEncodedData(png, "half.png"));
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.isPremultiplied());
    // The last pixel of the picture, scaled by its alpha: 200 * 128 / 255 is 100.4, kept as 100;
    // likewise 100 becomes 50 and 50 becomes 25.
    const Image::Pixel p = image.getPixel(3, 1);
    EXPECT_EQ(p.r, 100);
    EXPECT_EQ(p.g, 50);
    EXPECT_EQ(p.b, 25);
    EXPECT_EQ(p.a, 128);
}

TEST(ImageTest, DecodesGreyPngAndJpegAsOpaqueRgb) {
    Image grey;
    // One byte per pixel goes in; three equal channels and full alpha must come out.
    ASSERT_TRUE(grey.initWithEncodedData(encodePng(std::vector<unsigned char>(9, 90), 3, 3, PNG_FORMAT_GRAY),
                                         "grey.png"));
    EXPECT_FALSE(grey.hasAlpha());
    const Image::Pixel g = grey.getPixel(1, 1);
    EXPECT_EQ(g.r, 90);
    EXPECT_EQ(g.g, 90);
    EXPECT_EQ(g.b, 90);
    EXPECT_EQ(g.a, 255);

    Image photo;
    ASSERT_TRUE(photo.initWithEncodedData(encodeJpeg(16, 8, 250, 10, 10), "red.jpg"));
    EXPECT_EQ(photo.getWidth(), 16);
    EXPECT_EQ(photo.getHeight(), 8);
    const Image::Pixel p = photo.getPixel(8, 4);
    // JPEG does not keep exact colours, so a few steps either way are accepted.
    EXPECT_NEAR(p.r, 250, 4);
    EXPECT_NEAR(p.g, 10, 4);
    EXPECT_EQ(p.a, 255);
}

TEST(ImageTest, BrokenPicturesFailWithALogLineAndLeaveTheImageEmpty) {
    const std::vector<unsigned char> png =
        encodePng(rgbaPixels(32, 32, 1, 2, 3, 255), 32, 32, PNG_FORMAT_RGBA);
    const std::vector<unsigned char> jpeg = encodeJpeg(32, 32, 1, 2, 3);
    std::vector<unsigned char> corruptPng = png;
    // Signature and header take 33 bytes and the closing IEND chunk takes 12, so both stay intact.
    // The damage is met in between, after the picture has been recognised as a PNG.
    for (std::size_t i = 40; i < corruptPng.size() - 16; ++i) {
        corruptPng[i] ^= 0x5A;
    }
    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The rows break at different depths, from no data at all to a believable header with nothing
    // behind it. The enormous picture would need 100000 * 100000 * 4 = 40,000,000,000 bytes, more
    // than 32 bits can count.
    const std::vector<Row> rows = {
        {"no bytes", {}},
        {"neither PNG nor JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"a PNG signature alone", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
        {"a PNG cut in half", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2)},
        {"a PNG with scrambled data", corruptPng},
        {"a PNG header claiming an enormous picture", pngHeaderOnly(100000, 100000)},
        {"a PNG header claiming zero width", pngHeaderOnly(0, 16)},
        {"a JPEG cut after its header", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 20)},
        {"a JPEG start marker alone", {0xFF, 0xD8, 0xFF}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so a line logged for an earlier picture cannot satisfy this
        // one.
        testing_support::LogCapture logs;
        Image image;
        // Starting from a filled 1 x 1 image shows that a failed decode drops the old contents
        // instead of keeping them.
        ASSERT_TRUE(image.initWithRawData(rgbaPixels(1, 1, 9, 9, 9, 9).data(), 1, 1, true));
        EXPECT_FALSE(image.initWithEncodedData(row.bytes, "broken-input"));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_TRUE(logs.contains("broken-input")) << "the log line names the picture";
    }
}

TEST(ImageTest, SavesPngWithStraightAlphaThatDecodesBackToTheSamePixels) {
    Image original;
    ASSERT_TRUE(original.initWithEncodedData(
        encodePng(rgbaPixels(2, 2, 200, 100, 50, 128), 2, 2, PNG_FORMAT_RGBA), "source.png"));
    const std::string path = testing_support::uniqueTempPath("image-round-trip.png");
    ASSERT_TRUE(original.saveToPNG(path));
    Image decoded;
    ASSERT_TRUE(decoded.initWithFile(path));
    const Image::Pixel p = decoded.getPixel(0, 0);
    // The image holds red as 100, which straight alpha turns into 100 * 255 / 128 = 199.2 in the
    // file; decoding scales it back to about 100. Rounding twice can cost one step. Saved without
    // the division, red would come back as 50.
    EXPECT_NEAR(p.r, 100, 1);
    EXPECT_NEAR(p.g, 50, 1);
    EXPECT_NEAR(p.b, 25, 1);
    EXPECT_EQ(p.a, 128);

    testing_support::LogCapture logs;
    EXPECT_FALSE(original.saveToPNG("/no/such/folder/out.png"));
    EXPECT_FALSE(Image().saveToPNG(path)) << "an empty image is not saved";
    EXPECT_TRUE(logs.contains("/no/such/folder/out.png"));
}

TEST(ImageTest, AMissingFileFailsWithALogLine) {
    testing_support::LogCapture logs;
    Image image;
    // The path appears in the log line, so a missing picture can be identified from the log alone.
    EXPECT_FALSE(image.initWithFile("/no/such/picture.png"));
    EXPECT_TRUE(logs.contains("/no/such/picture.png"));
}

// The colour of a corner picture at (x, y), y from the top: red top left,
// green top right, blue bottom left, white bottom right.
Rgb cornerColor(int x, int y, int width, int height) {
    // In a 32 x 16 picture the colours change at x 16 and y 8.
    const bool top = y < height / 2;
    const bool left = x < width / 2;
    return top ? (left ? Rgb{255, 0, 0} : Rgb{0, 255, 0}) : (left ? Rgb{0, 0, 255} : Rgb{255, 255, 255});
}

// Four different corners tell the mistakes apart: an upside-down picture has blue at the top left,
// a mirrored one green.
TEST(ImageTest, PngAndJpegPicturesDecodeTheRightWayUpAndUnmirrored) {
    constexpr int kWidth = 32;
    constexpr int kHeight = 16;
    std::vector<unsigned char> rgba(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = cornerColor(x, y, kWidth, kHeight);
            unsigned char* p = rgba.data() + (y * kWidth + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
        int tolerance; // JPEG is lossy
    };
    const std::vector<Row> rows = {
        {"corners.png", encodePng(rgba, kWidth, kHeight, PNG_FORMAT_RGBA), 0},
        {"corners.jpg",
         encodeJpegWith(kWidth, kHeight, [](int x, int y) { return cornerColor(x, y, kWidth, kHeight); }),
         24},
    };
    struct Corner {
        const char* name;
        int x;
        int y; // from the top
        Rgb expected;
    };
    // One pixel in from the corners keeps the samples well away from the colour borders, where
    // JPEG blurs neighbouring colours into each other.
    const std::vector<Corner> corners = {
        {"top left", 1, 1, {255, 0, 0}},
        {"top right", kWidth - 2, 1, {0, 255, 0}},
        {"bottom left", 1, kHeight - 2, {0, 0, 255}},
        {"bottom right", kWidth - 2, kHeight - 2, {255, 255, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Image image;
        ASSERT_TRUE(image.initWithEncodedData(row.bytes, row.name));
        // ASSERT stops the test here, so no pixel is read from a picture of the wrong size.
        ASSERT_EQ(image.getWidth(), kWidth);
        ASSERT_EQ(image.getHeight(), kHeight);
        for (const Corner& corner : corners) {
            SCOPED_TRACE(corner.name);
            const Image::Pixel p = image.getPixel(corner.x, corner.y);
            EXPECT_NEAR(p.r, corner.expected.r, row.tolerance);
            EXPECT_NEAR(p.g, corner.expected.g, row.tolerance);
            EXPECT_NEAR(p.b, corner.expected.b, row.tolerance);
            EXPECT_EQ(p.a, 255);
        }
    }
}

} // namespace
