/*
 * Records copies, clears and draws into a CommandBuffer, executes it, and compares the texels read
 * back from the render targets. Recording only lists the work: targets change in Execute, in the
 * order recorded, and whatever a command refers to must still exist then. The tests also cover
 * reuse after Clear, the reach of a scissor rect, painting a mesh in its texture space, and the
 * error raised when a referenced object is gone.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/GpuFixture.h"

namespace tb::render::test {
namespace {

class CommandBufferTest : public GpuFixture {
protected:
    // A texture whose texels all differ from their neighbours.
    static std::unique_ptr<Texture2D> Pattern(int size) {
        auto pattern = std::make_unique<Texture2D>(size, size);
        std::vector<glm::vec4> colors(size * size);
        for (int i = 0; i < size * size; ++i) {
            // Red, green and alpha are whole 255ths, so they fit 8-bit texels without loss. For i
            // = 10 they are 114, 110 and 50, and blue is 3 / 6.
            colors[i] = glm::vec4((i * 37 % 256) / 255.0f, (i * 11 % 256) / 255.0f, (i % 7) / 6.0f,
                                  ((i * 5) % 256) / 255.0f);
        }
        pattern->SetPixels(colors);
        pattern->Apply();
        return pattern;
    }

    static int CountAlpha(const std::vector<uint8_t>& texels) {
        int count = 0;
        // Starts at the first alpha byte and moves on one texel of four bytes at a time.
        for (size_t i = 3; i < texels.size(); i += 4) count += texels[i] != 0;
        return count;
    }
};

TEST_F(CommandBufferTest, CopiesAreExactAndMaterialPassesGetTheSourceAsMainTex) {
    auto pattern = Pattern(64);
    RenderTexture source(64, 64), copy(64, 64), shaded(64, 64);
    CommandBuffer list("test list");
    list.Blit(*pattern, source);
    // Reads what the previous command wrote, so the copy comes out right only if the list runs in
    // order.
    list.Blit(source, copy);
    Material brush(Shader::Find("texturePainterBrush"));
    brush.SetVector("_Coordinates", {0.5f, 0.5f, 0, 0});
    brush.SetFloat("_Size", 1000);
    brush.SetFloat("_Strength", 0.5f);
    brush.SetColor("_Color", {1, 1, 1, 1});
    list.Blit(source, shaded, brush);
    list.Execute();

    std::vector<uint8_t> expected = ReadTexels(source);
    EXPECT_EQ(ReadTexels(copy), expected);
    std::vector<uint8_t> half = ReadTexels(shaded);
    for (size_t i : {size_t(0), size_t(1001), expected.size() - 1}) {
        // Strength 0.5 mixes white half and half into the source: a byte of 0 becomes 127.5, and
        // the tolerance accepts either rounding.
        EXPECT_NEAR(half[i], (expected[i] + 255) / 2.0, 1.0) << i;
    }
}

TEST_F(CommandBufferTest, DrawsARendererInTextureSpaceAtItsWorldPlace) {
    auto& object = GetWorld().GetScene().CreateObject("segment");
    object.GetTransform().SetPosition({10, 0, 0});
    auto& renderer = object.AddComponent<MeshRenderer>();
    auto mesh = Quad();
    for (auto& uv : mesh->UVs) uv *= 0.5f;  // the lower left quarter of texture space
    renderer.SetMesh(mesh);
    Material paint(Shader::Find("texturePaint"));
    RenderTexture islands(64, 64), support(64, 64), mask(64, 64);

    CommandBuffer list;
    paint.SetFloat("_PrepareUV", 1);
    list.SetRenderTarget(islands);
    list.DrawRenderer(renderer, paint);
    list.Execute();
    // Halved texture coordinates cover 32 of the 64 texels each way, and where the object stands
    // in the world makes no difference to that.
    EXPECT_EQ(CountAlpha(ReadTexels(islands)), 32 * 32);

    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
    paint.SetFloat("_PrepareUV", 0);
    // A texture separate from the target, because OpenGL leaves it undefined to sample a texture
    // while drawing into it.
    paint.SetTexture("_MainTex", support);
    paint.SetVector("_PainterPosition", {10, 0, 0, 0});  // the quad's centre, in world space
    paint.SetFloat("_Radius", 0.5f);
    paint.SetFloat("_Hardness", 1);
    paint.SetFloat("_Strength", 1);
    paint.SetColor("_PainterColor", {1, 0, 0, 1});
    list.SetRenderTarget(mask);
    list.DrawRenderer(renderer, paint);
    list.Execute();
    std::vector<uint8_t> texels = ReadTexels(mask);
    int painted = CountAlpha(texels);
    // A disc of radius 0.5 on a 2 x 2 quad drawn over 32 x 32 texels: about pi * 8^2 texels.
    EXPECT_NEAR(painted, 3.14159 * 64, 12);
    // The quad covers texels 0 to 31 each way, so its centre is at row 16, column 16. This index
    // is that texel's red byte.
    EXPECT_EQ(texels[(16 * 64 + 16) * 4], 255);  // the centre is red
    EXPECT_EQ(texels[(0 * 64 + 0) * 4 + 3], 0);  // a corner is untouched
}

TEST_F(CommandBufferTest, ClearsTheBoundTargetAndIsReusableAfterClear) {
    RenderTexture a(8, 8), b(8, 8);
    CommandBuffer list;
    list.SetRenderTarget(a);
    list.ClearRenderTarget({0, 1, 0, 1});
    list.Execute();
    list.Clear();
    list.SetRenderTarget(b);
    list.ClearRenderTarget({0, 0, 1, 1});
    list.Execute();
    // The first target is still green after the second run, so the blue clear went to b alone.
    EXPECT_EQ(ReadTexels(a)[1], 255);
    EXPECT_EQ(ReadTexels(b)[1], 0);
    EXPECT_EQ(ReadTexels(b)[2], 255);
}

TEST_F(CommandBufferTest, AScissorRectLimitsClearsCopiesAndPassesUntilTurnedOffOrTheListEnds) {
    auto pattern = Pattern(16);
    RenderTexture cleared(16, 16), copied(16, 16), passed(16, 16), whole(16, 16), after(16, 16);
    Material pass(Shader::Find("blit"));
    CommandBuffer list;
    list.SetRenderTarget(cleared);
    // Left 2, bottom 3, width 4, height 5: columns 2 to 5 and rows 3 to 7, the same range that
    // inside tests below.
    list.EnableScissorRect({2, 3, 4, 5});
    list.ClearRenderTarget({0, 1, 0, 1});
    // Changing the target does not lift the rect, so this copy and the material pass after it are
    // cut off too.
    list.Blit(*pattern, copied);
    list.Blit(*pattern, passed, pass);
    list.DisableScissorRect();
    // Copied without the rect, this serves as the reference for the two limited copies.
    list.Blit(*pattern, whole);
    list.EnableScissorRect({0, 0, 1, 1});  // left on at the end of the list
    list.Execute();
    // Runs outside the list and must fill its whole target, although the list ended with a rect of
    // one texel.
    Graphics::Blit(*pattern, after);

    std::vector<uint8_t> expected = ReadTexels(copied);
    auto inside = [](size_t texel) {
        int x = static_cast<int>(texel % 16), y = static_cast<int>(texel / 16);
        return x >= 2 && x < 6 && y >= 3 && y < 8;
    };
    std::vector<uint8_t> source = ReadTexels(whole), shaded = ReadTexels(passed), green = ReadTexels(cleared);
    for (size_t texel = 0; texel < 256; ++texel) {
        for (int c = 0; c < 4; ++c) {
            size_t i = texel * 4 + c;
            ASSERT_EQ(expected[i], inside(texel) ? source[i] : 0) << texel;
            ASSERT_EQ(shaded[i], inside(texel) ? source[i] : 0) << texel;
            // The clear colour has only green and alpha set, which are channels 1 and 3.
            ASSERT_EQ(green[i], inside(texel) && (c == 1 || c == 3) ? 255 : 0) << texel;
        }
    }
    EXPECT_EQ(ReadTexels(after), source);
}

TEST_F(CommandBufferTest, DrawsIndexRangesOfAMeshAtAMatrix) {
    auto mesh =
        Quad();  // the first triangle covers the upper left of texture space, the second the lower right
    Material paint(Shader::Find("texturePaint"));
    paint.SetFloat("_PrepareUV", 1);
    RenderTexture islands(64, 64);
    CommandBuffer list;
    list.SetRenderTarget(islands);
    // Starts at index 3 and takes 3 indices, which is the second triangle.
    const SubMesh second{3, 3};
    list.DrawMesh(*mesh, glm::mat4(1), paint, std::span(&second, 1));
    // An empty set of ranges draws nothing. If it meant the whole mesh, the count below would come
    // out twice as large.
    list.DrawMesh(*mesh, glm::mat4(1), paint, {});
    list.Execute();
    std::vector<uint8_t> texels = ReadTexels(islands);
    // Half of the 64 x 64 square is 2016 texels without the diagonal and 2080 with it. The
    // tolerance covers either way of assigning the diagonal.
    EXPECT_NEAR(CountAlpha(texels), 64 * 63 / 2, 64);
    // Row 0 is the bottom of texture space, so row 60 is near the top.
    EXPECT_EQ(texels[(60 * 64 + 3) * 4 + 3], 0);    // upper left
    EXPECT_EQ(texels[(3 * 64 + 60) * 4 + 3], 255);  // lower right

    // Strokes are placed in world space: the matrix moves the mesh under a stroke at (10, 0, 0).
    RenderTexture support(64, 64), mask(64, 64);
    paint.SetFloat("_PrepareUV", 0);
    paint.SetTexture("_MainTex", support);
    paint.SetVector("_PainterPosition", {10, 0.5f, 0, 0});
    paint.SetFloat("_Radius", 0.2f);
    paint.SetFloat("_Strength", 1);
    paint.SetFloat("_Hardness", 1);
    paint.SetColor("_PainterColor", {1, 0, 0, 1});
    list.Clear();
    list.SetRenderTarget(mask);
    const SubMesh both{0, 6};
    list.DrawMesh(*mesh, glm::translate(glm::mat4(1), glm::vec3(10, 0, 0)), paint, std::span(&both, 1));
    list.Execute();
    texels = ReadTexels(mask);
    EXPECT_EQ(texels[(48 * 64 + 32) * 4 + 3], 255);  // world (10, 0.5, 0) is texture point (0.5, 0.75)
    // Row 16 is world y = -0.5, a full unit below the stroke and well outside its radius of 0.2.
    EXPECT_EQ(texels[(16 * 64 + 32) * 4 + 3], 0);
}

TEST_F(CommandBufferTest, RunningWithSomethingDestroyedIsAnErrorNamingTheList) {
    auto target = std::make_unique<RenderTexture>(8, 8);
    CommandBuffer list("CommmandBuffer - Painter");
    list.SetRenderTarget(*target);
    // Destroyed after recording but before execution, the case the list has to detect.
    target.reset();
    try {
        list.Execute();
        FAIL() << "ran";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "command list 'CommmandBuffer - Painter': a render target it refers to was destroyed "
                     "before it ran");
    }

    auto mesh = Quad();
    Material paint(Shader::Find("texturePaint"));
    RenderTexture kept(8, 8);
    // Drops the command that refers to the destroyed target, so the next error can come only from
    // the mesh.
    list.Clear();
    list.SetRenderTarget(kept);
    // Even a draw without ranges refers to its mesh, so losing the mesh must still be reported.
    list.DrawMesh(*mesh, glm::mat4(1), paint, {});
    mesh.reset();
    EXPECT_THROW(list.Execute(), std::logic_error);
}

}  // namespace
}  // namespace tb::render::test
