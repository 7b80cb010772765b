/*
 * Drives the painter control as a player would, with a pointer pressed, moved and released over a
 * flat surface, and checks the splat map, the percentage text and the stored view ray after each
 * frame. A pointer event takes effect only when the next Frame runs. The expected texel is worked
 * out independently of the control, by meeting the camera's ray with the plane y = 0 and turning
 * the point into texture coordinates. The fixture sets the whole painter up before registering its
 * object, because registration initialises it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetPacks/TexturePainter/TexturePainter/Scripts/PainterControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshShapes.h"
#include "engine/core/Scene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/GpuFixture.h"

namespace paint::test {
namespace {

using tb::render::Camera;

constexpr glm::vec4 kRed{1, 0, 0, 1};

// A camera 5 units above a 4 x 4 mesh collider with texture coordinates across it, looking straight
// down on the 160 x 120 frame; a text; and the painter control with a red brush of 100 texels.
class PainterControlTest : public tb::render::test::GpuFixture {
protected:
    static constexpr float kSize = 4;

    PainterControlTest() {
        tb::Scene& scene = GetWorld().GetScene();
        tb::GameObject& eye = scene.CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 5, 0});
        eye.GetTransform().SetRotation(tb::LookRotation({0, -1, 0}, {0, 0, 1}));
        camera = &eye.AddComponent<Camera>();
        scene.CreateObject("Surface").AddComponent<tb::physics::MeshCollider>(
            tb::MeshShapes::Plane(kSize, 1));
        text = &scene.CreateObject("Percentage").AddComponent<tb::ui::Text>();
        text->SetText("untouched");

        // Created pending so that the shader, material, compute program and brush size below are
        // in place when Register starts the control.
        tb::GameObject& root = scene.CreatePending("Painter");
        control = &root.AddComponent<PainterControl>(kRed);
        control->mainCam = camera;
        control->percentageTxt = text;
        TexturePainter& painter = control->Painter();
        painter.paintShader = tb::render::Shader::Find("texturePainterBrush");
        painter.currentMaterial = std::make_shared<tb::render::Material>(tb::render::Shader::Find("lit"));
        painter.histogramCreator.compute_shader = tb::render::ComputeShader::Find("colorHistogram");
        painter.brushSize = 100;
        scene.Register(root);
    }

    TexturePainter& Painter() { return control->Painter(); }
    tb::render::RenderTexture& SplatMap() { return *Painter().SplatMap(); }
    glm::vec2 Screen() const { return {kFrameWidth, kFrameHeight}; }
    void Frame() { GetWorld().Frame(1.0f / 60.0f); }

    // Where the view through a screen point meets the surface, in its texture coordinates.
    glm::vec2 UvUnder(glm::vec2 screenPoint) const {
        // The surface lies in the plane y = 0, so the ray's parameter is -Origin.y / Direction.y:
        // from height 5 straight down that is 5. The square is centred on the origin, so x = -1
        // gives -1 / 4 + 0.5 = 0.25.
        tb::Ray view = camera->ScreenPointToRay(screenPoint, Screen());
        glm::vec3 point = view.GetPoint(-view.Origin.y / view.Direction.y);
        return glm::vec2(point.x, point.z) / kSize + 0.5f;
    }
    // Index of the texel's first byte, with four bytes to a texel and rows of textureSize: (0.5,
    // 0.5) is texel (512, 512) and byte 2,099,200. Both coordinates must lie in [0, 1), or the
    // index leaves its row or the map.
    static size_t At(glm::vec2 uv) {
        glm::ivec2 texel = glm::ivec2(uv * float(TexturePainter::textureSize));
        return (static_cast<size_t>(texel.y) * TexturePainter::textureSize + texel.x) * 4;
    }
    // Exact comparison, so blended texels on the soft rim of a stamp do not count as red.
    static bool IsRed(const std::vector<uint8_t>& texels, size_t at) {
        return texels[at] == 255 && texels[at + 1] == 0 && texels[at + 2] == 0 && texels[at + 3] == 255;
    }
    // One painted texel in 1,048,576 already takes the share of clear texels below 100, and a
    // float still tells the two apart.
    bool Untouched() { return Painter().GetPercent({0, 0, 0, 0}, 1) == 100.0f; }

    Camera* camera = nullptr;
    tb::ui::Text* text = nullptr;
    PainterControl* control = nullptr;
};

TEST_F(PainterControlTest, HoldingThePointerOverTheObjectPaintsAtTheHitAndShowsTheRoundedShare) {
    EXPECT_TRUE(Painter().IsInitialized());
    EXPECT_EQ(Painter().BrushColor(), kRed);
    // Off the centre in both directions, so that a mirrored axis would put the paint somewhere
    // else.
    const glm::vec2 pointer{50, 80};
    GetWorld().GetPointer().Press(pointer);
    Frame();

    const glm::vec2 uv = UvUnder(pointer);
    std::vector<uint8_t> texels = ReadTexels(SplatMap());
    EXPECT_TRUE(IsRed(texels, At(uv))) << "painted under the pointer";
    EXPECT_FALSE(IsRed(texels, At(1.0f - uv))) << "and not across the middle";
    size_t red = 0;
    for (size_t at = 0; at < texels.size(); at += 4) red += IsRed(texels, at);
    // The disc covers about 31,416 texels, which is 2.996 % of the map.
    const long percent = std::lround(100.0 * red / (1024.0 * 1024.0));
    EXPECT_EQ(percent, 3) << "a disc of radius 100 texels";
    EXPECT_EQ(text->GetText(), "Color Percentage: 3%");
    const tb::Ray expected = camera->ScreenPointToRay(pointer, Screen());
    EXPECT_EQ(control->ray.Origin, expected.Origin);
    EXPECT_EQ(control->ray.Direction, expected.Direction);

    // Held on, it keeps painting where the pointer goes.
    GetWorld().GetPointer().MoveTo({110, 40});
    Frame();
    EXPECT_TRUE(IsRed(ReadTexels(SplatMap()), At(UvUnder({110, 40}))));
    // The two discs lie apart, so their shares add up to about 5.99 %.
    EXPECT_EQ(text->GetText(), "Color Percentage: 6%");
}

TEST_F(PainterControlTest, HalfPercentsRoundToTheEvenNeighbour) {
    Painter().SetBrushStrength(0);  // the stamp leaves the map as it is
    struct Case {
        int RedEighths;
        const char* Text;
    };
    // Each case rules out another rounding: half up would turn 12.5 into 13, and cutting off would
    // turn 37.5 into 37.
    for (Case c : {Case{1, "Color Percentage: 12%"}, Case{3, "Color Percentage: 38%"}}) {
        // Eighths of the map, each exactly 131,072 texels: 12.5 % and 37.5 %.
        tb::render::Texture2D eighths(4, 2);
        std::vector<glm::vec4> colors(8, glm::vec4(0));
        for (int i = 0; i < c.RedEighths; ++i) colors[i] = kRed;
        eighths.SetPixels(colors);
        // Bilinear filtering would blend red with clear along the borders, and the eighths would
        // no longer be exact.
        eighths.SetFilterMode(tb::render::FilterMode::Point);
        eighths.Apply();
        // The blit overwrites the whole map, so nothing carries over from the previous case.
        tb::render::Graphics::Blit(eighths, SplatMap());
        GetWorld().GetPointer().Press({80, 60});
        Frame();
        EXPECT_EQ(text->GetText(), c.Text);
        GetWorld().GetPointer().Release({80, 60});
        // This frame shows the control the released button before the next case presses it again.
        Frame();
    }
}

TEST_F(PainterControlTest, APointerHeldOverEmptySpacePaintsNothingAndLeavesTheText) {
    // The view through this corner passes beside the mesh, so there is no hit.
    const glm::vec2 corner{2, 2};
    GetWorld().GetPointer().Press(corner);
    Frame();
    Frame();
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(text->GetText(), "untouched");
    EXPECT_EQ(control->ray.Direction, camera->ScreenPointToRay(corner, Screen()).Direction)
        << "the ray is kept all the same";
}

TEST_F(PainterControlTest, NothingHappensWhileTheButtonIsUp) {
    GetWorld().GetPointer().MoveTo({80, 60});
    Frame();
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(text->GetText(), "untouched");
    // Without a press the ray is not even computed and keeps its default value.
    EXPECT_EQ(control->ray.Direction, tb::Ray{}.Direction);

    GetWorld().GetPointer().Press({80, 60});
    Frame();
    GetWorld().GetPointer().Release({80, 60});
    Frame();
    ASSERT_EQ(text->GetText(), "Color Percentage: 3%");
    // A marker: if the control still measured after the release, it would overwrite this text.
    text->SetText("released");
    GetWorld().GetPointer().MoveTo({50, 80});
    Frame();
    EXPECT_EQ(text->GetText(), "released");
    EXPECT_FALSE(IsRed(ReadTexels(SplatMap()), At(UvUnder({50, 80}))));
}

TEST_F(PainterControlTest, DestructionReleasesTheCounter) {
    control->OnDestroy();
    EXPECT_THROW(Painter().GetPercent(kRed, 1), std::logic_error);
}

}  // namespace
}  // namespace paint::test
