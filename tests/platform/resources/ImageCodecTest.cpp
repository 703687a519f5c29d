#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/resources/ImageCodec.h"
#include "platform/resources/PictureScaler.h"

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

namespace {

using Engine::ImageInfo;

// A photo-like picture: smooth shading with some texture, opaque.
Picture Photo(int width, int height) {
    Picture image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            p[2] = static_cast<std::uint8_t>(((x / 8) ^ (y / 8)) & 1 ? 200 : 60);
            p[3] = 255;
        }
    }
    return image;
}

// The JPEG's frame header (SOF0) rewritten to announce another size.
std::vector<std::uint8_t> WithJpegSize(std::vector<std::uint8_t> bytes, int width, int height) {
    for (std::size_t i = 2; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
            bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
            return bytes;
        }
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

TEST(ImageCodecTest, BoundsComeFromTheHeader) {
    struct Case { int width; int height; bool allowed; };
    const Case cases[] = {{12000, 8000, true}, {12001, 10, false}, {10, 12001, false}, {11000, 9100, false}, {10000, 10000, true}};
    for (const Case& c : cases) EXPECT_EQ(ImageCodec::CheckBounds(c.width, c.height).empty(), c.allowed) << c.width << "x" << c.height;

    // A small file announcing 20000 x 20000 is refused from its header, without decoding.
    const auto jpeg = ImageCodec::EncodeJpeg(Photo(32, 16));
    const ImageInfo small = ImageCodec::ReadInfo(jpeg.bytes);
    ASSERT_TRUE(small.Succeeded()) << small.error;
    EXPECT_EQ(small.format, ImageFormat::Jpeg);
    EXPECT_EQ(small.width, 32);
    EXPECT_EQ(small.height, 16);
    const auto huge = WithJpegSize(jpeg.bytes, 20000, 20000);
    EXPECT_FALSE(ImageCodec::ReadInfo(huge).Succeeded());
    const auto decoded = ImageCodec::Decode(huge);
    EXPECT_FALSE(decoded.Succeeded());
    EXPECT_NE(decoded.error.find("larger than allowed"), std::string::npos) << decoded.error;
    EXPECT_TRUE(decoded.image.IsEmpty());
}

TEST(ImageCodecTest, TruncatedFilesAreErrorsNotGreyPictures) {
    const auto jpeg = ImageCodec::EncodeJpeg(Photo(64, 64));
    const auto png = ImageCodec::EncodePng(Photo(64, 64));
    for (const auto* file : {&jpeg.bytes, &png.bytes}) {
        const std::vector<std::uint8_t> half(file->begin(), file->begin() + static_cast<std::ptrdiff_t>(file->size() * 2 / 3));
        EXPECT_TRUE(ImageCodec::ReadInfo(half).Succeeded());  // the header is whole
        const auto decoded = ImageCodec::Decode(half);
        EXPECT_FALSE(decoded.Succeeded());
        EXPECT_NE(decoded.error.find("Cannot decode image"), std::string::npos) << decoded.error;
    }
}

TEST(ImageCodecTest, OpaquePicturesAreWrittenAsRgb) {
    const auto opaque = ImageCodec::EncodePng(Photo(40, 30));
    ASSERT_TRUE(opaque.Succeeded());
    EXPECT_EQ(opaque.bytes[25], 2);  // IHDR colour type: RGB
    EXPECT_EQ(ImageCodec::Decode(opaque.bytes).image.pixels, Photo(40, 30).pixels);
    const auto withAlpha = ImageCodec::EncodePng(Gradient(40, 30));
    EXPECT_EQ(withAlpha.bytes[25], 6);  // RGBA
}

TEST(ImageCodecTest, DecodesFittingTheLargestSide) {
    struct Case { int width; int height; int largest; int fitWidth; int fitHeight; };
    // A picked photo of 4000 x 3000 becomes 2048 x 1536; 1024 x 768 stays; an album photo of
    // 5000 x 2000 becomes 4096 x 1638; an upright one fits its height.
    const Case cases[] = {{4000, 3000, 2048, 2048, 1536}, {1024, 768, 2048, 1024, 768}, {5000, 2000, 4096, 4096, 1638},
                          {900, 1600, 800, 450, 800}};
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        ImageCodec::FittingSize(c.width, c.height, c.largest, width, height);
        EXPECT_EQ(width, c.fitWidth) << c.width;
        EXPECT_EQ(height, c.fitHeight) << c.width;
    }
    const Picture photo = Photo(4000, 3000);
    for (const auto& file : {ImageCodec::EncodeJpeg(photo, 90).bytes, ImageCodec::EncodePng(photo).bytes}) {
        const auto fitted = ImageCodec::DecodeFitting(file, 2048);
        ASSERT_TRUE(fitted.Succeeded()) << fitted.error;
        EXPECT_EQ(fitted.image.width, 2048);
        EXPECT_EQ(fitted.image.height, 1536);
        // The colours are those of the same place in the full picture (the shading runs across).
        const std::uint8_t* middle = fitted.image.Pixel(1024, 1200);
        EXPECT_NEAR(middle[0], photo.Pixel(2000, 2343)[0], 6);
        EXPECT_NEAR(middle[1], photo.Pixel(2000, 2343)[1], 6);
    }
}

TEST(ImageCodecTest, ScalingDownAveragesTheCoveredPixels) {
    Picture image(4, 2);
    const std::uint8_t values[] = {0, 100, 200, 40, 20, 60, 120, 80};  // red channel of each pixel
    for (int i = 0; i < 8; ++i) {
        std::uint8_t* p = image.Pixel(i % 4, i / 4);
        p[0] = values[i];
        p[1] = 10;
        p[2] = 255;
        p[3] = 255;
    }
    const Picture half = Engine::ScalePictureDown(image, 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.Pixel(0, 0)[0], (0 + 100 + 20 + 60) / 4);
    EXPECT_EQ(half.Pixel(1, 0)[0], (200 + 40 + 120 + 80) / 4);
    EXPECT_EQ(half.Pixel(1, 0)[1], 10);
    EXPECT_EQ(half.Pixel(1, 0)[2], 255);
    // Three pixels into two: the middle one is shared half and half.
    Picture row(3, 1);
    for (int x = 0; x < 3; ++x) row.Pixel(x, 0)[0] = static_cast<std::uint8_t>(x * 90);
    const Picture two = Engine::ScalePictureDown(row, 2, 1);
    EXPECT_EQ(two.Pixel(0, 0)[0], 30);   // (0 + 90 / 2) / 1.5
    EXPECT_EQ(two.Pixel(1, 0)[0], 150);  // (90 / 2 + 180) / 1.5
    EXPECT_EQ(Engine::ScalePictureDown(row, 5, 5).pixels, row.pixels);
}

}  // namespace
