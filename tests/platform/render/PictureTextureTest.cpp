// Decoded pictures (top row first) becoming textures (bottom row first) and whole-picture sprites.
#include "platform/render/PictureTexture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Engine;

// A 2 x 3 picture whose red channel numbers the pixels in reading order (top row first).
Picture Numbered() {
    Picture picture(2, 3);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* pixel = picture.Pixel(x, y);
            pixel[0] = static_cast<std::uint8_t>(10 * (y * picture.width + x));
            pixel[3] = 255;
        }
    return picture;
}

TEST(PictureTexture, TheTextureKeepsTheSizeAndPutsThePictureTopRowAtTheTop) {
    const std::shared_ptr<Texture2D> texture = TextureFromPicture(Numbered(), "numbered");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "numbered");
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetHeight(), 3);
    // Texture row 0 is the bottom row: the picture's last row.
    EXPECT_EQ(texture->GetPixelData()[0], 40);
    EXPECT_EQ(texture->GetPixelData()[4], 50);
    EXPECT_EQ(texture->GetPixelDataTopDown(), Numbered().pixels);
}

TEST(PictureTexture, TheSpriteCoversTheWholeTextureAroundItsCentre) {
    const std::shared_ptr<Sprite> sprite = SpriteFromPicture(Numbered(), "texture name", "sprite name");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->name, "sprite name");
    EXPECT_EQ(sprite->texture->name, "texture name");
    EXPECT_EQ(sprite->rect.x, 0.0f);
    EXPECT_EQ(sprite->rect.y, 0.0f);
    EXPECT_EQ(sprite->rect.width, 2.0f);
    EXPECT_EQ(sprite->rect.height, 3.0f);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_EQ(sprite->pivot.y, 0.5f);
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_FALSE(sprite->HasBorder());
}

TEST(PictureTexture, APictureWithoutMatchingPixelsGivesNothing) {
    Picture cut = Numbered();
    cut.pixels.pop_back();
    for (const Picture& picture : {Picture(), Picture(0, 4), cut}) {
        EXPECT_EQ(TextureFromPicture(picture, "x"), nullptr);
        EXPECT_EQ(SpriteFromPicture(picture, "x", "y"), nullptr);
    }
}

}  // namespace
