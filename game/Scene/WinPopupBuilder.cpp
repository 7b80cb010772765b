#include "Scene/WinPopupBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The popup's construct steps are recorded here, so their parameter types must be complete.
#include "CodeBase/Catalogs/SoundCatalog.h"
#include "CodeBase/Game/GeneralAudioSource.h"
#include "CodeBase/UI/Popups/PopupManager.h"
#include "CodeBase/UI/Popups/WinPopupView.h"
#include "Scene/GameTuning.h"
#include "Scene/PopupLayout.h"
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
constexpr glm::vec4 kBallCover{0.93f, 0.91f, 0.97f, 1};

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
tb::particles::ParticleSystem& Blast(tb::GameObject& root, const char* name, glm::vec2 at, float towards,
                                     glm::vec4 from, glm::vec4 to) {
    tb::GameObject& object = root.CreateChild(name);
    PopupLayout::Place(object, at, {10, 10});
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
    blast.Emission().Bursts.push_back({0, 60});
    blast.Shape().Angle = 24;
    blast.OverLifetime().AngularVelocity = {-540, 540};
    blast.OverLifetime().Drag = 2;
    blast.OverLifetime().Color.Keys = {{0, glm::vec4(1)}, {0.85f, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    object.AddComponent<tb::ui::UiParticleGraphic>().Settings.MainTexture = Strip();
    return blast;
}

}  // namespace

UI::Popups::WinPopupView& WinPopupBuilder::Build(tb::GameObject& popups, const PopupLayout& layout) {
    tb::GameObject& root = popups.CreateChild("WinPopup");
    PopupLayout::Stretch(root);
    tb::ui::Image& background = layout.Backdrop(root);
    tb::GameObject& panel = layout.Panel(root, {0, 0}, {900, 1180}).GetGameObject();
    tb::ui::Image& ribbon = layout.Image(panel, "Ribbon", "button", {0, 580}, {760, 190}, PopupLayout::Ribbon);
    ribbon.SetType(tb::ui::ImageType::Sliced);
    PopupLayout::Label(ribbon.GetGameObject(), "Title", {0, 8}, {700, 170}, 80, PopupLayout::White, "Well done!");
    layout.Image(panel, "Ball", "ball", {0, 150}, {500, 500}, kBallColor).SetPreserveAspect(true);
    tb::ui::Image& cover = layout.Image(panel, "BallCover", "ball", {0, 150}, {500, 500}, kBallCover);
    cover.SetPreserveAspect(true);
    cover.SetFillMethod(tb::ui::FillMethod::Vertical);
    tb::ui::Text& percent = PopupLayout::Label(panel, "Percent", {0, -220}, {700, 150}, 120, PopupLayout::Ink, "0%");
    tb::ui::Button& next =
        layout.PillButton(panel, "ContinueButton", {0, -440}, {620, 200}, PopupLayout::Go, "Continue");
    auto& left = Blast(root, "BlastLeft", {-540, -960}, 62, {0.95f, 0.55f, 0.51f, 1}, {1, 0.82f, 0.4f, 1});
    auto& right = Blast(root, "BlastRight", {540, -960}, 118, {0.56f, 0.77f, 0.96f, 1}, {0.79f, 0.71f, 0.93f, 1});

    auto& view = root.AddComponent<UI::Popups::WinPopupView>(UI::Popups::WinPopupView::Settings{
        .PercentText = &percent,
        .Background = &background,
        .BallImage = &cover,
        .BlastLeftParticle = &left,
        .BlastRightParticle = &right,
        .ContinueButton = &next,
        .FillDur = GameTuning::WinFillSeconds});
    root.SetActive(false);
    return view;
}

}  // namespace Pomrel::Scene
