#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/resources/ImageCodec.h"

namespace {

using Engine::Picture;
using Engine::ImageCodec;
using Engine::ImageFormat;

// Smooth colours with a varying alpha, so that JPEG stays close and PNG must keep every byte.
Picture Gradient(int width, int height) {
    Picture image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            p[2] = 128;
            p[3] = static_cast<std::uint8_t>((x + y) * 7);
        }
    }
    return image;
}

TEST(ImageCodecTest, PngKeepsEveryPixel) {
    const Picture image = Gradient(37, 21);
    const auto png = ImageCodec::EncodePng(image);
    ASSERT_TRUE(png.Succeeded()) << png.error;
    EXPECT_EQ(ImageCodec::DetectFormat(png.bytes), ImageFormat::Png);
    const auto decoded = ImageCodec::Decode(png.bytes);
    ASSERT_TRUE(decoded.Succeeded()) << decoded.error;
    EXPECT_EQ(decoded.image.width, 37);
    EXPECT_EQ(decoded.image.height, 21);
    EXPECT_EQ(decoded.image.pixels, image.pixels);
}

TEST(ImageCodecTest, JpegKeepsTheSizeAndRoughlyTheColours) {
    const Picture image = Gradient(64, 48);
    const auto low = ImageCodec::EncodeJpeg(image, 10);
    const auto high = ImageCodec::EncodeJpeg(image, ImageCodec::defaultJpegQuality);
    ASSERT_TRUE(high.Succeeded()) << high.error;
    EXPECT_EQ(ImageCodec::DetectFormat(high.bytes), ImageFormat::Jpeg);
    EXPECT_LT(low.bytes.size(), high.bytes.size());
    const auto decoded = ImageCodec::Decode(high.bytes);
    ASSERT_TRUE(decoded.Succeeded()) << decoded.error;
    ASSERT_EQ(decoded.image.width, 64);
    ASSERT_EQ(decoded.image.height, 48);
    long worst = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            for (int c = 0; c < 3; ++c) worst = std::max<long>(worst, std::labs(decoded.image.Pixel(x, y)[c] - image.Pixel(x, y)[c]));
            EXPECT_EQ(decoded.image.Pixel(x, y)[3], 255);  // JPEG has no alpha
        }
    }
    EXPECT_LT(worst, 24);
}

TEST(ImageCodecTest, FlipsOnDecodeAndEncode) {
    const Picture image = Gradient(4, 3);
    const auto png = ImageCodec::EncodePng(image);
    const auto flipped = ImageCodec::Decode(png.bytes, true);
    ASSERT_TRUE(flipped.Succeeded());
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(std::vector<std::uint8_t>(flipped.image.Pixel(0, y), flipped.image.Pixel(0, y) + 16),
                  std::vector<std::uint8_t>(image.Pixel(0, 2 - y), image.Pixel(0, 2 - y) + 16));
    }
    const auto flippedFile = ImageCodec::EncodePng(image, true);
    EXPECT_EQ(ImageCodec::Decode(flippedFile.bytes).image.pixels, flipped.image.pixels);
}

TEST(ImageCodecTest, BadDataGivesErrorTexts) {
    const auto png = ImageCodec::EncodePng(Gradient(16, 16));
    std::vector<std::uint8_t> truncated(png.bytes.begin(), png.bytes.begin() + static_cast<std::ptrdiff_t>(png.bytes.size() / 2));
    const auto jpeg = ImageCodec::EncodeJpeg(Gradient(16, 16), 75);
    std::vector<std::uint8_t> jpegHead(jpeg.bytes.begin(), jpeg.bytes.begin() + 20);

    // A valid PNG header announcing 100000 x 100000 pixels, and nothing else.
    std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<std::vector<std::uint8_t>> cases = {{}, truncated, jpegHead, huge, text};
    for (const auto& bytes : cases) {
        const auto decoded = ImageCodec::Decode(bytes);
        EXPECT_FALSE(decoded.Succeeded()) << bytes.size();
        EXPECT_NE(decoded.error.find("Cannot decode image"), std::string::npos) << decoded.error;
        EXPECT_TRUE(decoded.image.IsEmpty());
    }
}

TEST(ImageCodecTest, RefusesToEncodeBrokenImages) {
    Picture wrongBuffer(4, 4);
    wrongBuffer.pixels.resize(10);
    for (const Picture& image : {Picture(), Picture(0, 5), wrongBuffer}) {
        EXPECT_FALSE(ImageCodec::EncodePng(image).Succeeded());
        const auto jpeg = ImageCodec::EncodeJpeg(image);
        EXPECT_FALSE(jpeg.Succeeded());
        EXPECT_TRUE(jpeg.bytes.empty());
    }
}

}  // namespace
