#include "Scene/WinPopupBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/WinPopupView.h"
#include "Scene/GameTuning.h"
#include "Scene/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleGraphic.h"

namespace Pomrel::Scene {
namespace {

constexpr glm::vec4 kBallColor{1.0f, 0.72f, 0.36f, 1};
constexpr glm::vec4 kBallCover = UiPalette::Mist;

// A paper strip: a white rectangle twice as wide as high with a clear rim, tinted per particle.
std::shared_ptr<tb::render::Texture2D> Strip() {
    constexpr int kWide = 12, kHigh = 8;
    std::vector<glm::vec4> texels(kWide * kHigh, glm::vec4(1, 1, 1, 0));
    for (int y = 2; y < kHigh - 2; ++y) std::fill_n(texels.begin() + y * kWide + 1, kWide - 2, glm::vec4(1));
    auto strip = std::make_shared<tb::render::Texture2D>(kWide, kHigh);
    strip->SetPixels(texels);
    strip->Apply();
    return strip;
}

// Confetti thrown from a bottom corner of the screen, up and inwards at `towards` degrees from the
// screen's right, floating down as it slows.
tb::particles::ParticleSystem& Blast(tb::GameObject& root, const char* name, glm::vec2 corner, float towards,
                                     glm::vec4 from, glm::vec4 to) {
    tb::GameObject& object = root.CreateChild(name);
    UiKit::Place(object, UiRect::At(corner, {0, 0}, {10, 10}));
    // The cone opens around the emitter's forward: aimed within the screen's plane.
    glm::vec3 aim(std::cos(glm::radians(towards)), std::sin(glm::radians(towards)), 0);
    object.GetTransform().SetLocalRotation(tb::LookRotation(aim, {0, 0, -1}));
    auto& blast = object.AddComponent<tb::particles::ParticleSystem>();
    blast.Main().PlayOnAwake = false;
    blast.Main().Looping = false;
    blast.Main().Duration = 0.3f;
    blast.Main().StartLifetime = {1.6f, 2.4f};
    blast.Main().StartSpeed = {2000, 3800};
    blast.Main().StartSize = {34, 56};
    blast.Main().StartRotation = {0, 360};
    blast.Main().StartColor = {from, to};
    // In canvas units: the world's gravity would barely move them.
    blast.Main().GravityModifier = 90;
    blast.Main().Space = tb::particles::SimulationSpace::Local;
    blast.Emission().RateOverTime = 0;
    blast.Emission().Bursts.push_back({0, 40});
    blast.Shape().Angle = 24;
    blast.OverLifetime().AngularVelocity = {-540, 540};
    blast.OverLifetime().Drag = 2;
    blast.OverLifetime().Color.Keys = {{0, glm::vec4(1)}, {0.85f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    object.AddComponent<tb::ui::UiParticleGraphic>().Settings.MainTexture = Strip();
    return blast;
}

}  // namespace

// Upright, the player's picture over the filling ball, the count and continue; on its side, the picture
// on the left, the ball and the count over continue on the right. The confetti flies from the screen's
// bottom corners.
WinPopupBuilder::Built WinPopupBuilder::Build(tb::GameObject& popups, const UiKit& kit) {
    PopupShell shell = kit.Popup(popups, "WinPopup", {900, 1320}, "Well done!", false, glm::vec2{1560, 960});
    tb::GameObject& body = shell.Body;
    UiRect frameUpright = UiRect::At({0.5f, 1}, {0, 0}, {640, 640});
    tb::ui::Image& frame = kit.Image(body, "Frame", frameUpright, "panel-flat", UiPalette::Mist);
    UiKit::Place(frame.GetGameObject(), frameUpright, UiRect::At({0, 0.5f}, {20, 0}, {640, 640}));
    // The player's own picture; the goal's until it is taken.
    tb::ui::Image& picture = kit.Icon(frame.GetGameObject(), "Painting", UiRect::Fill(glm::vec4(20)), "ball");
    // The ball fills with colour beside the count, from the bottom up: its grey cover drains upwards.
    UiRect ballUpright = UiRect::At({0.5f, 0}, {-190, 240}, {170, 170});
    UiRect ballOnSide = UiRect::At({1, 1}, {-460, -110}, {170, 170});
    tb::ui::Image& ball = kit.Icon(body, "Ball", ballUpright, "ball", kBallColor);
    UiKit::Place(ball.GetGameObject(), ballUpright, ballOnSide);
    tb::ui::Image& cover = kit.Icon(body, "BallCover", ballUpright, "ball", kBallCover);
    UiKit::Place(cover.GetGameObject(), ballUpright, ballOnSide);
    cover.SetFillMethod(tb::ui::FillMethod::VerticalFromTop);
    UiRect percentRect = UiRect::At({0.5f, 0}, {90, 240}, {360, 150});
    tb::ui::Text& percent = kit.Label(body, "Percent", percentRect, "0%", {.Size = 120, .Color = UiPalette::Ink});
    UiKit::Place(percent.GetGameObject(), percentRect, UiRect::At({1, 1}, {-40, -120}, {360, 150}));
    UiRect nextRect = UiRect::At({0.5f, 0}, {0, 0}, {640, 200});
    tb::ui::Button& next = kit.PillButton(body, "ContinueButton", nextRect, UiPalette::GreenButton, "Continue");
    UiKit::Place(next.GetGameObject(), nextRect, UiRect::At({1, 0}, {-40, 40}, {620, 200}));
    auto& left = Blast(shell.Root, "BlastLeft", {0, 0}, 62, UiPalette::Coral, UiPalette::Yellow);
    auto& right = Blast(shell.Root, "BlastRight", {1, 0}, 118, UiPalette::Sky, UiPalette::Lilac);

    auto& view = shell.Root.AddComponent<UI::Popups::WinPopupView>(UI::Popups::WinPopupView::Settings{
        .PercentText = &percent,
        .Background = &shell.Backdrop,
        .BallImage = &cover,
        .BlastLeftParticle = &left,
        .BlastRightParticle = &right,
        .ContinueButton = &next,
        .FillDur = GameTuning::WinFillSeconds});
    shell.Root.SetActive(false);
    return {view, picture};
}

}  // namespace Pomrel::Scene
