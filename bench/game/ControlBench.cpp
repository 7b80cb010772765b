// How the ball answers a player, measured in the game scene on the shipped levels. First drags: from the
// first segment's spawn point of each of the first twelve levels, a thumb moves 0.5 or 1 cm (83 or 166
// units of the 1080-wide layout, a phone's width being about 6.5 cm) from its press on the joystick in one
// of eight directions and holds for a reaction time (0.8 s): how far the ball goes, how often it ends
// against the board's edge and how often the shape to paint leaves the screen meanwhile. Then whole
// levels, the first six, for the built-in player and for a naive one (three runs, each picking its
// points with its own seed), whose thumb drags 1 cm towards a random point of the shape, looks again
// after each reaction time and taps the paint button when it shows: the median of the seconds per
// segment, and of the frames the ball paints, the share it is over no segment and the share the shape's
// middle is off screen. Prints the figures as JSON lines (see tools/bench); not a
// timing benchmark.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Game/SceneEntryPoint.h"
#include "CodeBase/Gameplay/Player/Player.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "Joystick/VirtualJoystick.h"
#include "Scene/BallBuilder.h"
#include "Scene/BoardBuilder.h"
#include "Scene/BoardLayers.h"
#include "Scene/GameScene.h"
#include "bench/support/Figures.h"
#include "engine/app/Engine.h"
#include "engine/app/ScriptedClick.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/EventLog.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDragUnits = 166;  // 1 cm of a phone's width in layout units
constexpr float kRingUnits = 420;  // the joystick ring's layout size
constexpr int kLevels = 6;
constexpr int kFirstDragLevels = 12;
constexpr unsigned kNaiveSeeds[] = {7, 8, 9};
// How long a thumb holds on before it answers what it sees.
constexpr float kReactionSeconds = 0.8f;

// The game scene on the headless engine, from a stored level.
struct Game {
    fs::path Data = fs::temp_directory_path() / "tintball-control-bench";
    std::unique_ptr<tb::app::Engine> Engine;
    std::unique_ptr<Pomrel::Scene::GameScene> Scene;
    std::unique_ptr<tb::app::HeadlessRunner> Runner;
    std::vector<tb::Event> Events;

    Game(int level, bool autoplay) {
        fs::remove_all(Data);
        fs::create_directories(Data);
        std::ofstream(Data / "store.json") << "{\"Progress\": \"{\\\"Level\\\":" << level
                                           << ",\\\"TutorialPassed\\\":true}\"}";
        tb::app::EngineOptions options;
        options.ContentFolder = TINTBALL_CONTENT_DIR;
        options.DataFolder = Data;
        options.Seed = 7;
        Engine = std::make_unique<tb::app::Engine>(options);
        World().GetEvents().AddListener([this](const tb::Event& e) {
            if (e.Kind == "signal" || e.Kind == "lifecycle") Events.push_back(e);
        });
        Scene = std::make_unique<Pomrel::Scene::GameScene>(Pomrel::Scene::GameScene::Build(
            World(), {.ContentFolder = options.ContentFolder, .Autoplay = autoplay}));
        Runner = std::make_unique<tb::app::HeadlessRunner>(World());
        Engine->Render().SetDrawCondition([] { return false; });  // nothing is looked at
        Runner->Step();
    }
    ~Game() {
        Runner.reset();
        Scene.reset();
        Engine.reset();
        fs::remove_all(Data);
    }

    tb::World& World() { return Engine->GetWorld(); }
    Pomrel::Gameplay::Player::Player& Ball() { return Scene->Ball(); }
    PaintableManager* Picture() { return Scene->Flow().PaintableManager.Get(); }
    void Run(double seconds) { Runner->RunFor(seconds); }
    template <class T>
    T* Find() {
        std::vector<T*> found;
        World().GetScene().FindObjectsByType(found);
        return found.empty() ? nullptr : found.front();
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(Events.begin(), Events.end(), [&](const tb::Event& e) { return e.Name == name; }));
    }

    // Whether something of `layers` lies under the ball.
    bool BallOver(uint32_t layers) {
        glm::vec3 at = Ball().GetTransform().Position();
        return World().GetSubsystem<tb::physics::PhysicsWorld>().Raycast(at + glm::vec3(0, 2, 0), {0, -1, 0}, 5, layers)
            .has_value();
    }
    // Whether the middle of the current segment lies on screen.
    bool SegmentInView() {
        PaintableManager* picture = Picture();
        auto* camera = World().GetScene().Find("Main Camera")->GetComponent<tb::render::Camera>();
        if (!picture || !camera) return false;
        const Paintable& segment = picture->CurrentPaintable();
        tb::Bounds bounds = segment.GetGameObject().GetComponent<tb::render::MeshRenderer>()->GetMesh()->ComputeBounds();
        glm::vec3 middle = segment.GetTransform().Position() + (bounds.Min + bounds.Max) * 0.5f;
        glm::vec2 screen(tb::render::GraphicsDevice::Current().FrameSize());
        glm::vec3 p = camera->WorldToScreenPoint(middle, screen);
        return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
    }
};


// First drags: from the first segment's spawn point of each of the first twelve levels, a thumb presses
// the joystick and moves `units` towards one of eight directions, holds for a reaction time and lets go.
void FirstDrags(float units) {
    int drags = 0, atEdge = 0, lostView = 0;
    std::vector<double> travelled;
    for (int level = 1; level <= kFirstDragLevels; ++level) {
        Game game(level, false);
        tb::app::ScriptedClick::Click(game.World(), "GoButton");
        game.Runner->RunUntil([&] { return game.Count("StartGame") > 0; }, 600);
        game.Run(2);  // dropped and landed
        const tb::ui::RectTransform& ring = game.Find<VirtualJoystick>()->CenterArea();
        glm::vec2 rest = tb::ui::RectTransformUtility::ScreenCenter(ring);
        float pixels = units * ring.ScreenRect().Size.x / kRingUnits;
        const Paintable& first = game.Picture()->CurrentPaintable();
        glm::vec3 spawn = first.SpawnPosition() ? first.SpawnPosition()->Position() : first.GetTransform().Position();
        for (int k = 0; k < 8; ++k) {
            game.Ball().GetTransform().SetPosition(spawn + glm::vec3(0, 0.6f, 0));
            game.Ball().GetGameObject().GetComponent<tb::physics::Rigidbody>()->SetVelocity(glm::vec3(0));
            game.Run(0.6);
            glm::vec3 from = game.Ball().GetTransform().Position();
            float angle = k * 3.14159265f / 4;
            glm::vec2 finger = rest + glm::vec2(std::cos(angle), std::sin(angle)) * pixels;
            auto& pointer = game.World().GetPointer();
            pointer.Press(rest);
            game.Runner->Step();
            pointer.MoveTo(finger);
            bool inView = true;
            for (int frame = 0; frame < int(kReactionSeconds * 60); ++frame) {
                game.Runner->Step();
                inView = inView && game.SegmentInView();
            }
            pointer.Release(finger);
            game.Run(0.3);
            glm::vec3 to = game.Ball().GetTransform().Position();
            travelled.push_back(glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z)));
            ++drags;
            glm::vec2 reach = glm::vec2(Pomrel::Scene::BoardBuilder::HalfWidth, Pomrel::Scene::BoardBuilder::HalfDepth) -
                              Pomrel::Scene::BallBuilder::Radius - 0.2f;
            atEdge += std::abs(to.x) > reach.x || std::abs(to.z) > reach.y;
            lostView += !inView;
        }
    }
    std::string name = "first_drag_" + std::to_string(int(units)) + "_units";
    std::printf("%s: %d drags\n", name.c_str(), drags);
    tb::bench::Figures::PrintFigure(name + "_travel", tb::bench::Figures::MedianOf(travelled), "units", "lower",
                                    "median travel before the thumb reacts");
    tb::bench::Figures::PrintFigure(name + "_at_edge_share", double(atEdge) / drags, "share", "lower",
                                    "drags that end against the board's edge");
    tb::bench::Figures::PrintFigure(name + "_lost_view_share", double(lostView) / drags, "share", "lower",
                                    "drags during which the shape's middle left the screen");
}

// A triangle of a segment's top, in world space, for picking points over it by area.
struct Face {
    glm::vec3 A, B, C;
    float Area;
};

std::vector<Face> TopFaces(const Paintable& segment) {
    const tb::Mesh& mesh = *segment.GetGameObject().GetComponent<tb::render::MeshRenderer>()->GetMesh();
    glm::mat4 world = segment.GetTransform().LocalToWorld();
    std::vector<Face> faces;
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        glm::vec3 a = world * glm::vec4(mesh.Positions[mesh.Indices[i]], 1);
        glm::vec3 b = world * glm::vec4(mesh.Positions[mesh.Indices[i + 1]], 1);
        glm::vec3 c = world * glm::vec4(mesh.Positions[mesh.Indices[i + 2]], 1);
        glm::vec3 normal = glm::cross(b - a, c - a);
        float area = glm::length(normal) / 2;
        if (area > 0 && std::abs(normal.y) > 0.9f * glm::length(normal)) faces.push_back({a, b, c, area});
    }
    return faces;
}

// A naive player's thumb: it drags 1 cm from where it pressed towards a point of the shape to paint,
// picked at random, looks again after each reaction time and turns the drag towards it, picks another
// once the ball is there, and taps the paint button once it shows. Between segments it lets go.
class NaiveThumb {
public:
    NaiveThumb(Game& game, unsigned seed) : _game(game), _random(seed) {
        const tb::ui::RectTransform& ring = game.Find<VirtualJoystick>()->CenterArea();
        _rest = tb::ui::RectTransformUtility::ScreenCenter(ring);
        _dragPixels = kDragUnits * ring.ScreenRect().Size.x / kRingUnits;
    }

    void Step() {
        auto& ball = _game.Ball();
        PaintableManager* picture = _game.Picture();
        bool playing = ball.Enabled() && ball.Renderer->Enabled() && picture;
        auto& pointer = _game.World().GetPointer();
        if (!playing) {
            if (_holding) pointer.Release(_finger);
            _holding = false;
            _segment = -1;
            return;
        }
        if (tb::GameObject* paint = _game.World().GetScene().Find("PaintButton"); paint && paint->ActiveInHierarchy()) {
            tb::app::ScriptedClick::Click(_game.World(), "PaintButton");
            _holding = false;
            return;
        }
        glm::vec3 at = ball.GetTransform().Position();
        if (_segment != picture->CurrentPaintableID()) {
            _segment = picture->CurrentPaintableID();
            _faces = TopFaces(picture->CurrentPaintable());
            Pick();
        }
        float dt = _game.World().GetTime().DeltaTime();
        _sincePick += dt;
        if (glm::distance(glm::vec2(at.x, at.z), _target) < 0.4f || _sincePick > kGiveUpSeconds) Pick();
        _sinceLook += dt;
        if (!_holding) {
            pointer.Press(_rest);
            _finger = _rest;
            _holding = true;
            _sinceLook = kReactionSeconds;
            return;
        }
        if (_sinceLook < kReactionSeconds) return;
        _sinceLook = 0;
        glm::vec2 toward = _target - glm::vec2(at.x, at.z);
        if (glm::length(toward) < 1e-4f) return;
        _finger = _rest + glm::normalize(toward) * _dragPixels;
        pointer.MoveTo(_finger);
    }

private:
    static constexpr float kGiveUpSeconds = 4;

    void Pick() {
        float total = 0;
        for (const Face& face : _faces) total += face.Area;
        std::uniform_real_distribution<float> unit(0, 1);
        float pick = unit(_random) * total;
        for (const Face& face : _faces) {
            if ((pick -= face.Area) > 0) continue;
            float u = unit(_random), v = unit(_random);
            if (u + v > 1) u = 1 - u, v = 1 - v;
            glm::vec3 p = face.A + (face.B - face.A) * u + (face.C - face.A) * v;
            // Where the ball's centre can go: it keeps its radius from the board's edge.
            glm::vec2 reach = glm::vec2(Pomrel::Scene::BoardBuilder::HalfWidth, Pomrel::Scene::BoardBuilder::HalfDepth) -
                              Pomrel::Scene::BallBuilder::Radius;
            _target = glm::clamp(glm::vec2(p.x, p.z), -reach, reach);
            _sincePick = 0;
            return;
        }
    }

    Game& _game;
    std::mt19937 _random;
    glm::vec2 _rest{0};
    float _dragPixels = 0;
    bool _holding = false;
    glm::vec2 _finger{0};
    int _segment = -1;
    std::vector<Face> _faces;
    glm::vec2 _target{0};
    float _sinceLook = 0;
    float _sincePick = 0;
};

// Seconds from each segment's start (painting started, or the change to it) to its completion; of the
// frames the ball is on and shown, the share it is over no segment and the share the current segment's
// middle is off screen.
struct PlayFigures {
    std::vector<double> PerSegment;
    long Steered = 0, OffPicture = 0, OutOfView = 0;
};

template <class Thumb>
void Play(Game& game, Thumb&& thumb, int levels, PlayFigures& figures) {
    double start = -1;
    size_t seen = 0;
    while (game.Scene->Flow().CurrentLevel() < levels + 1 && game.World().GetTime().GameTime() < 200.0 * levels) {
        thumb();
        game.Runner->Step();
        for (; seen < game.Events.size(); ++seen) {
            const tb::Event& e = game.Events[seen];
            if (e.Name == "PaintStartedSig") start = e.T;
            if (e.Name == "SegmentPainted" && start >= 0) {
                figures.PerSegment.push_back(e.T - start);
                start = e.T;  // the next segment's change comes in the same step
            }
            if (e.Name == "ImagePainted") start = -1;
        }
        if (game.Ball().Enabled() && game.Ball().Renderer->Enabled() && game.Ball().BallPaint().IsPainting) {
            ++figures.Steered;
            figures.OffPicture += !game.BallOver(Pomrel::Scene::BoardLayers::GroundMask() &
                                                 ~tb::Layers::MaskOf(Pomrel::Scene::BoardLayers::Ground));
            figures.OutOfView += !game.SegmentInView();
        }
    }
}

void Print(const std::string& who, const PlayFigures& figures) {
    double total = 0;
    for (double seconds : figures.PerSegment) total += seconds;
    std::printf("%s: %zu segments, %.2f s on average:", who.c_str(), figures.PerSegment.size(),
                total / double(std::max<size_t>(figures.PerSegment.size(), 1)));
    for (double seconds : figures.PerSegment) std::printf(" %.1f", seconds);
    std::printf("\n");
    double steered = double(std::max(figures.Steered, 1L));
    tb::bench::Figures::PrintFigure(who + "_seconds_per_segment", tb::bench::Figures::MedianOf(figures.PerSegment), "s",
                                    "lower", "median over the segments of the first levels");
    tb::bench::Figures::PrintFigure(who + "_off_picture_share", double(figures.OffPicture) / steered, "share", "lower",
                                    "frames painting with the ball over no segment");
    tb::bench::Figures::PrintFigure(who + "_segment_out_of_view_share", double(figures.OutOfView) / steered, "share",
                                    "lower", "frames painting with the current segment's middle off screen");
}

void Autoplay() {
    Game game(1, true);
    PlayFigures figures;
    Play(game, [] {}, kLevels, figures);
    Print("autoplay", figures);
}

void Naive() {
    PlayFigures figures;
    for (unsigned seed : kNaiveSeeds) {
        Game game(1, false);
        std::optional<NaiveThumb> thumb;
        auto step = [&] {
            if (tb::GameObject* go = game.World().GetScene().Find("GoButton"); go && go->ActiveInHierarchy()) {
                tb::app::ScriptedClick::Click(game.World(), "GoButton");
            } else if (tb::GameObject* next = game.World().GetScene().Find("ContinueButton");
                       next && next->ActiveInHierarchy()) {
                tb::app::ScriptedClick::Click(game.World(), "ContinueButton");
            }
            if (!thumb) thumb.emplace(game, seed);
            thumb->Step();
        };
        Play(game, step, kLevels, figures);
    }
    Print("naive", figures);
}

}  // namespace

int main() {
    FirstDrags(kDragUnits / 2);
    FirstDrags(kDragUnits);
    Naive();
    Autoplay();
    return 0;
}
