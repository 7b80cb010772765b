/*
 * Compares the bytes and colors that textures hold on the CPU with what arrives on the GPU. Most
 * tests take one path: colors are set on a Texture2D, Apply uploads them, Graphics::Blit draws
 * them into a RenderTexture, and ReadTexels brings the result back. Where the whole image is set,
 * Apply has to come before the blit, or the GPU side would not have the new colors. The last tests
 * cover the reuse of temporary render textures and PNG bytes turned into a texture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexturePool.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::render::test {
namespace {

using TextureTest = GpuFixture;

bool AllZero(const std::vector<uint8_t>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

TEST_F(TextureTest, RenderTexturesStartTransparentBlackAndSoDoesARecreatedOne) {
    for (auto format : {RenderTextureFormat::ARGB32, RenderTextureFormat::ARGBFloat}) {
        for (glm::ivec2 size : {glm::ivec2(512, 512), glm::ivec2(3, 5)}) {
            RenderTexture texture(size.x, size.y, format);
            EXPECT_TRUE(texture.IsCreated());
            EXPECT_EQ(texture.GetFilterMode(), FilterMode::Bilinear);
            EXPECT_TRUE(AllZero(ReadTexels(texture)));
            Texture2D white(size.x, size.y);
            white.SetPixels(std::vector<glm::vec4>(size.x * size.y, glm::vec4(1)));
            white.Apply();
            // Makes the contents nonzero first; otherwise the zeros read after Create could simply
            // be the ones from the start.
            Graphics::Blit(white, texture);
            EXPECT_FALSE(AllZero(ReadTexels(texture)));

            // Release gives up the native texture and leaves the object usable: Create makes a new
            // one, with no need to pass size or format again.
            texture.Release();
            EXPECT_FALSE(texture.IsCreated());
            EXPECT_EQ(texture.NativeHandle(), 0u);
            texture.Create();
            EXPECT_TRUE(AllZero(ReadTexels(texture)));
        }
    }
}

TEST_F(TextureTest, CpuTexturesKeepTheirByteOrderThroughUploadAndReadBack) {
    Texture2D argb(2, 1, TextureFormat::ARGB32);
    const std::vector<glm::vec4> colors = {{1, 0.5f, 0, 0.2f}, {0, 0, 1, 2.0f}};  // 2.0 clamps to 1
    argb.SetPixels(colors);
    auto raw = argb.GetRawTextureData();
    // 0.2 * 255 is 51, and 0.5 * 255 is 127.5, stored as 128.
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.end()),
              std::vector<uint8_t>({51, 255, 128, 0, 255, 0, 0, 255}));  // A, R, G, B per texel
    EXPECT_EQ(argb.GetPixels()[1], glm::vec4(0, 0, 1, 1));
    // The half comes back as 128 / 255 = 0.502, so it is compared to within one step of 8 bits.
    EXPECT_NEAR(argb.GetPixels()[0].g, 0.5f, 1.0f / 255);
    argb.Apply();

    RenderTexture target(2, 1);
    Graphics::Blit(argb, target);
    // A render texture reads back as R, G, B, A, so the alpha 51 that came first in the CPU bytes
    // is now fourth.
    EXPECT_EQ(ReadTexels(target), std::vector<uint8_t>({255, 128, 0, 51, 0, 0, 255, 255}));

    Texture2D back(4, 3, TextureFormat::ARGB32);
    // ReadPixels takes its source from the active render texture. It is reset afterwards so that
    // no pointer to this local stays behind.
    RenderTexture::SetActive(&target);
    back.ReadPixels(1, 0, 1, 1, 2, 1);  // the second texel, into row 1, column 2
    RenderTexture::SetActive(nullptr);
    // Texels are indexed as row * width + column, here 1 * 4 + 2 = 6.
    EXPECT_EQ(back.GetPixels()[1 * 4 + 2], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(back.GetPixels()[0], glm::vec4(0));
    // Two texels from column 3 would end at column 5 of a texture 4 wide.
    EXPECT_THROW(back.ReadPixels(0, 0, 2, 1, 3, 0), std::out_of_range);
    // Two colors cannot fill 4 * 3 = 12 texels.
    EXPECT_THROW(back.SetPixels(colors), std::invalid_argument);
}

TEST_F(TextureTest, AFillIsASetOfAUniformImageInEitherByteOrder) {
    const glm::vec4 color{0.2f, 1.5f, -1, 0.6f};  // clamped as SetPixels clamps
    for (TextureFormat format : {TextureFormat::ARGB32, TextureFormat::RGBA32}) {
        Texture2D filled(3, 2, format), set(3, 2, format);
        filled.Fill(color);
        set.SetPixels(std::vector<glm::vec4>(6, color));
        auto a = filled.GetRawTextureData(), b = set.GetRawTextureData();
        // With clamping the color is 51, 255, 0, 153 in R, G, B, A order. Both textures must hold
        // it in the byte order of their format.
        EXPECT_EQ(std::vector<uint8_t>(a.begin(), a.end()), std::vector<uint8_t>(b.begin(), b.end()));
    }
}

// A region of a CPU texture is written and uploaded alone; the rest stays as it was, on both sides.
TEST_F(TextureTest, ARegionIsWrittenAndUploadedAloneInEitherByteOrder) {
    for (TextureFormat format : {TextureFormat::ARGB32, TextureFormat::RGBA32}) {
        Texture2D texture(3, 2, format);
        texture.Fill({0, 0, 1, 1});
        texture.Apply();
        // The rectangle is x, y, width, height: row 1, columns 1 and 2, which are texels 1 * 3 + 1
        // = 4 and 5. No Apply follows, because this overload uploads its region itself.
        texture.SetPixels(RectInt{1, 1, 2, 1}, std::vector<glm::vec4>{{1, 0, 0, 1}, {0, 1, 0, 0.5f}});
        std::vector<glm::vec4> cpu = texture.GetPixels();
        EXPECT_EQ(cpu[4], glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(cpu[3], glm::vec4(0, 0, 1, 1)) << "left of the region";
        RenderTexture target(3, 2);
        Graphics::Blit(texture, target);
        EXPECT_EQ(ReadTexels(target), std::vector<uint8_t>({0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255,  //
                                                            0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 128}));
        // Columns 2 and 3 run past a width of 3; the next line gives three colors for a region of
        // two texels.
        EXPECT_THROW(texture.SetPixels(RectInt{2, 0, 2, 1}, std::vector<glm::vec4>(2)), std::invalid_argument);
        EXPECT_THROW(texture.SetPixels(RectInt{0, 0, 2, 1}, std::vector<glm::vec4>(3)), std::invalid_argument);
    }
}

TEST_F(TextureTest, FloatTexturesReadBackWithTheirPrecisionAndBytesAsFractions) {
    const glm::vec4 color{0.3f, 0.6f, 1.0f, 0.125f};
    RenderTexture floats(4, 2, RenderTextureFormat::ARGBFloat), bytes(4, 2);
    CommandBuffer clear;
    for (RenderTexture* texture : {&floats, &bytes}) {
        clear.SetRenderTarget(*texture);
        clear.ClearRenderTarget(color);
    }
    // The clears are recorded in the buffer and take effect here, so both targets must be read
    // after this line.
    clear.Execute();
    // Half floats would be within 1.5e-4; 8 bits hold 0.3 only as 77 / 255 = 0.302.
    for (auto [texture, tolerance] : {std::pair{&floats, 5e-4f}, {&bytes, 0.5f / 255 + 1e-6f}}) {
        std::vector<glm::vec4> texels = texture->ReadTexels();
        ASSERT_EQ(texels.size(), 8u);
        for (const glm::vec4& texel : texels) {
            // Rounding to 8 bits is off by at most half a step, 0.5 / 255 = 0.00196. 0.3 * 255 =
            // 76.5 is just that worst case, so 1e-6 is added for float arithmetic. The float
            // tolerance of 5e-4 is tighter than that error, so a float target kept in 8 bits would
            // fail.
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(texel[c], color[c], tolerance);
        }
    }
}

TEST_F(TextureTest, FilterModeDecidesHowAStretchedCopySamples) {
    Texture2D source(2, 1);
    source.SetPixels(std::vector<glm::vec4>{{1, 0, 0, 1}, {0, 0, 1, 1}});
    source.Apply();
    RenderTexture target(4, 1);
    source.SetFilterMode(FilterMode::Point);
    Graphics::Blit(source, target);
    // Byte 4 is the red of target texel 1. Its center, 1.5 of 4, falls at 0.75 of 2 in the source,
    // nearest to texel 0.
    EXPECT_EQ(ReadTexels(target)[4], 255);  // the second texel is still pure red
    source.SetFilterMode(FilterMode::Bilinear);
    Graphics::Blit(source, target);
    // Byte 6 is the blue of the same texel. At 0.75 it lies a quarter of the way from the center
    // of source texel 0 (0.5) to that of texel 1 (1.5).
    EXPECT_GT(ReadTexels(target)[4 + 2], 0);  // and now takes some blue
}

TEST_F(TextureTest, TemporaryTexturesAreReusedOnceGivenBack) {
    RenderTexture& first = RenderTexture::GetTemporary(64, 64, RenderTextureFormat::ARGBFloat);
    RenderTexture& second = RenderTexture::GetTemporary(64, 64, RenderTextureFormat::ARGBFloat);
    EXPECT_NE(&first, &second);
    RenderTexture::ReleaseTemporary(first);
    // The same size and format get the returned texture back, and it is in use again from here on.
    EXPECT_EQ(&RenderTexture::GetTemporary(64, 64, RenderTextureFormat::ARGBFloat), &first);
    EXPECT_NE(&RenderTexture::GetTemporary(64, 64, RenderTextureFormat::ARGB32), &first);
    // Three textures exist: first, second and the ARGB32 one. Taking first again added none.
    EXPECT_EQ(Device().TemporaryTextures().Size(), 3u);
    RenderTexture mine(4, 4);
    // A texture that did not come from GetTemporary is refused.
    EXPECT_THROW(RenderTexture::ReleaseTemporary(mine), std::invalid_argument);
}

// Pictures kept outside the content folder go through bytes: encoded, decoded, and made a texture
// whose bottom row is the image's last.
TEST_F(TextureTest, PngBytesRoundTripAndRefuseWhatIsNoImageOrTooLarge) {
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128,  // top row: red, half-clear green
                                 0, 0, 255, 255, 9, 9, 9, 0};     // bottom row
    std::string png = EncodePng(2, 2, rgba);
    // A PNG file starts with the byte 0x89, and the letters follow it.
    ASSERT_EQ(png.substr(1, 3), "PNG");
    // The limit is inclusive: a side of 2 passes a limit of 2.
    PngImage image = DecodePng(png, 2);
    EXPECT_EQ(image.Width, 2);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.Rgba, rgba);
    auto texture = MakeTexture(image);
    RenderTexture target(2, 2);
    Graphics::Blit(*texture, target);
    // The clear texel keeps its 9, 9, 9, so color is not multiplied by alpha on the way.
    EXPECT_EQ(ReadTexels(target), std::vector<uint8_t>({0, 0, 255, 255, 9, 9, 9, 0, 255, 0, 0, 255, 0, 255, 0, 128}))
        << "the bottom row first";

    // 2 x 3 pixels need 24 bytes and only 16 are given.
    EXPECT_THROW(EncodePng(2, 3, rgba), std::invalid_argument);
    for (const std::string& bad : {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2)})
        EXPECT_THROW(DecodePng(bad, 64), std::runtime_error) << bad.size() << " bytes";
    try {
        DecodePng(png, 1);
        // Reached only when DecodePng does not throw. The try block is there so that the message
        // can be compared too.
        ADD_FAILURE() << "a picture beyond the limit";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "2 x 2 pixels, more than 1 a side");
    }
}

}  // namespace
}  // namespace tb::render::test
