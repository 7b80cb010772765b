#include "Scene/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "Joystick/VirtualJoystick.h"
#include "engine/app/ScriptedClick.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Pomrel::Scene {
namespace {

// Long enough for the goal popup's entrance, and for the win popup's count to reach 100 %.
constexpr float kGoSettleSeconds = 0.6f;
constexpr float kContinueSettleSeconds = 2.0f;

glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }

}  // namespace

void AutoPlayer::Construct(Game::SceneEntryPoint& flow, Gameplay::Player::Player& player) {
    _flow = &flow;
    _player = &player;
}

bool AutoPlayer::Click(std::string_view name) {
    bool clicked = tb::app::ScriptedClick::Click(GetScene().GetWorld(), name);
    if (clicked) _holding = false;  // the click let go of the pointer first
    return clicked;
}

void AutoPlayer::OnDisable() { LetGo(); }

void AutoPlayer::Update() {
    if (_player->Enabled() && _player->Renderer->Enabled() && _flow->PaintableManager.Get() && JoystickReachable()) {
        Play();
        return;
    }
    LetGo();
    _landed = false;
    _plannedSegment = -1;
    if (!Tap("GoButton", kGoSettleSeconds) && !Tap("ContinueButton", kContinueSettleSeconds)) _buttonSeen = 0;
}

// A window open over the joystick (the settings, the gallery) takes the thumb's presses: a person would
// not drag there, and the drag would scroll or press what the window shows.
bool AutoPlayer::JoystickReachable() const {
    const tb::ui::RectTransform& ring = _settings.Joystick->CenterArea();
    const tb::GameObject* hit = GetScene().GetWorld().GetSubsystem<tb::ui::EventSystem>().Raycast(
        tb::ui::RectTransformUtility::ScreenCenter(ring));
    for (const tb::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        if (&t->GetGameObject() == &_settings.Joystick->GetGameObject()) return true;
    }
    return false;
}

bool AutoPlayer::Tap(const char* name, float settle) {
    tb::GameObject* button = GetScene().Find(name);
    if (!button || !button->ActiveInHierarchy()) return false;
    // Each button settles on its own: a goal that replaces a win popup at once (a reload) waits its own
    // moment.
    if (_buttonWatched != name) {
        _buttonWatched = name;
        _buttonSeen = 0;
    }
    _buttonSeen += GetScene().GetWorld().GetTime().UnscaledDeltaTime();
    if (_buttonSeen >= settle && Click(name)) _buttonSeen = 0;
    return true;
}

void AutoPlayer::Play() {
    // Strokes need the ball on the ground: a route started in the air would leave its first stretch bare.
    _landed = _landed || _player->BallPaint().IsPainting;
    if (!_landed) return;
    glm::vec2 ball = Flat(_player->GetTransform().Position());
    int current = _flow->PaintableManager->CurrentPaintableID();
    if (_plannedSegment != current) {
        _plannedSegment = current;
        _pass = 0;
        Plan(ball);
    } else if (_next == _route.size()) {
        ++_pass;
        Plan(ball);
    }
    Drag(Steer(ball));
}

// Lanes along X across the segment's extent in Z, from the end nearer the ball, turning at the area's
// sides. Every sweep runs along both ends, where gaps are likeliest; odd sweeps fall between the lanes of
// even ones.
void AutoPlayer::Plan(glm::vec2 ball) {
    Paintable& segment = _flow->PaintableManager->CurrentPaintable();
    tb::Bounds bounds = segment.GetRenderer()->GetMesh()->ComputeBounds();
    glm::vec3 origin = segment.GetTransform().Position();
    float low = std::max(origin.z + bounds.Min.z, _settings.AreaMin.y);
    float high = std::min(origin.z + bounds.Max.z, _settings.AreaMax.y);
    std::vector<float> lanes;
    float step = _settings.LaneSpacing;
    lanes.push_back(low);
    for (float z = low + (_pass % 2 == 1 ? step * 0.5f : step); z < high; z += step) lanes.push_back(z);
    lanes.push_back(high);
    if (std::abs(ball.y - high) < std::abs(ball.y - low)) std::reverse(lanes.begin(), lanes.end());
    bool rightwards = ball.x < (_settings.AreaMin.x + _settings.AreaMax.x) * 0.5f;
    _route.clear();
    for (float z : lanes) {
        float from = rightwards ? _settings.AreaMin.x : _settings.AreaMax.x;
        float to = rightwards ? _settings.AreaMax.x : _settings.AreaMin.x;
        _route.push_back({from, z});
        _route.push_back({to, z});
        rightwards = !rightwards;
    }
    _next = 0;
}

void AutoPlayer::Drag(glm::vec2 direction) {
    tb::Pointer& pointer = GetScene().GetWorld().GetPointer();
    const tb::ui::RectTransform& ring = _settings.Joystick->CenterArea();
    if (!_holding) {
        _pressPoint = _fingerPoint = tb::ui::RectTransformUtility::ScreenCenter(ring);
        pointer.Press(_pressPoint);
        _holding = true;
        return;
    }
    // A ring's width is well past full deflection, and past the event system's drag threshold on the
    // smallest screens.
    glm::vec2 finger = _pressPoint + direction * ring.ScreenRect().Size.x;
    if (finger != _fingerPoint) pointer.MoveTo(finger);
    _fingerPoint = finger;
}

void AutoPlayer::LetGo() {
    if (_holding) GetScene().GetWorld().GetPointer().Release(_fingerPoint);
    _holding = false;
}

glm::vec2 AutoPlayer::Steer(glm::vec2 ball) {
    while (_next < _route.size() && glm::distance(ball, _route[_next]) < _settings.ArriveDistance) ++_next;
    if (_next == _route.size()) return glm::vec2(0);
    glm::vec2 toward = _route[_next] - ball;
    return toward / glm::length(toward);
}

}  // namespace Pomrel::Scene
