#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/ui_atlas.hpp"
#include "engine/backend/sdl/ui_offscreen.hpp"

using namespace engine;

namespace {

class UiAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!target.Create(16, 16)) GTEST_SKIP() << target.error();
    }
    // The texel at a region's pixel (dx, dy from its top left corner), read back from its page.
    static std::vector<uint8_t> Texel(const sdl::UiAtlas& atlas, const sdl::UiAtlas::Region& r, int dx, int dy) {
        const sdl::UiAtlas::Uv uv = atlas.Resolve(r);
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, uv.texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        const int c = atlas.channels();
        std::vector<uint8_t> all(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(c));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, c == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, all.data());
        const int x = static_cast<int>(uv.u0 * static_cast<float>(w) + 0.5f) + dx;
        const int y = static_cast<int>(uv.v0 * static_cast<float>(h) + 0.5f) + dy;
        const auto at = all.begin() + (static_cast<long>(y) * w + x) * c;
        return {at, at + c};
    }
    sdl::UiOffscreenTarget target;
};

// Images added one after another make the page grow from its first size; every image placed
// before a growth is still where its region says, with its own pixels, after it.
TEST_F(UiAtlasTest, PagesGrowWithWhatTheyHoldAndKeepEveryImage) {
    for (const int channels : {4, 1}) {
        SCOPED_TRACE(channels);
        sdl::UiAtlas atlas(256, 1, channels, 32);
        std::vector<sdl::UiAtlas::Region> regions;
        const uint64_t start = atlas.generation();
        // 28 x 28 images with their border take 30 x 30: one on a 32 page, 64 on a 256 page.
        for (int i = 0; i < 64; ++i) {
            std::vector<uint8_t> px(static_cast<size_t>(28 * 28 * channels), static_cast<uint8_t>(10 + i * 3));
            px[0] = 255;  // the top left pixel differs: the image is not upside down or shifted
            sdl::UiAtlas::Region r;
            ASSERT_TRUE(atlas.Add(28, 28, px.data(), &r)) << "image " << i;
            regions.push_back(r);
            if (i == 0) {
                EXPECT_EQ(atlas.bytes(), static_cast<size_t>(32 * 32 * channels));
            }
        }
        EXPECT_GT(atlas.generation(), start);
        EXPECT_EQ(atlas.bytes(), static_cast<size_t>(256 * 256 * channels));
        for (int i = 0; i < 64; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Texel(atlas, regions[static_cast<size_t>(i)], 0, 0)[0], 255);
            EXPECT_EQ(Texel(atlas, regions[static_cast<size_t>(i)], 27, 27)[0], 10 + i * 3);
        }
        // The page is as large as it may be and full: the next image does not fit.
        std::vector<uint8_t> px(static_cast<size_t>(28 * 28 * channels), 1);
        sdl::UiAtlas::Region r;
        EXPECT_FALSE(atlas.Add(28, 28, px.data(), &r));
        atlas.Release();
    }
}

// A first image larger than the first page size makes the page as large as it needs at once;
// one larger than the largest page is refused.
TEST_F(UiAtlasTest, AFirstPageIsMadeLargeEnoughAndOversizedImagesAreRefused) {
    sdl::UiAtlas atlas(256, 2, 4, 32);
    std::vector<uint8_t> px(200 * 100 * 4, 7);
    sdl::UiAtlas::Region r;
    ASSERT_TRUE(atlas.Add(200, 100, px.data(), &r));
    EXPECT_EQ(atlas.bytes(), static_cast<size_t>(256 * 128 * 4));
    EXPECT_EQ(Texel(atlas, r, 199, 99)[3], 7);
    std::vector<uint8_t> big(255 * 10 * 4, 1);
    EXPECT_FALSE(atlas.Add(255, 10, big.data(), &r));  // with its border 257 wide
    ASSERT_TRUE(atlas.Add(254, 10, big.data(), &r));   // 256 wide: fits
    atlas.Release();
}

}  // namespace
