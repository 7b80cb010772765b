#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/WeakRef.h"
#include "engine/task/Task.h"

namespace tb::feedback {
class FeedbackPlayer;
}
namespace tb::ui {
class Text;
}

namespace Pomrel::UI::HUD {

// The praise after a painted segment: a burst of confetti and a word in a random colour that pops with
// one of the feedback player's steps, then drifts, tilts and fades away. Each run takes a confetti
// instance of its own, hidden again at its end and kept for a later run (the first is made when the
// component wakes, so that neither its making nor its first draw falls in a frame of play); a run cut
// short (its object hidden or gone) hides the word and the confetti at once, so nothing is left
// half-faded on the HUD.
class PaintFeedbackText : public tb::Component {
public:
    static constexpr float HoldSeconds = 0.3f;
    static constexpr float TiltDegrees = 22;
    static constexpr glm::vec3 Drift{0, 2, 0};

    // Authored.
    struct Settings {
        // Holds the steps to pick from; they animate the text.
        tb::feedback::FeedbackPlayer* MmfPlayer = nullptr;
        float MoveDur = 0.6f;
        tb::ui::Text* Text = nullptr;
        std::vector<glm::vec4> ColorPool;
        std::vector<std::string> TextPool;
        // A canvas particle effect, copied for each run.
        tb::Template Confetti;
    };

    explicit PaintFeedbackText(Settings settings);

    // The routine; start it on this component (tb::task::StartRoutine).
    tb::task::Task<> PlayFullRandomRoutine();
    // Starts the routine on this component.
    void PlayFullRandom();

    void Awake() override;

private:
    tb::GameObject& MakeConfetti();
    tb::GameObject& SpawnConfetti();
    // Shows a random word in a random colour and plays a random step on it; returns the step's duration.
    float ShowText();
    void FlyAway();
    void Hide(const tb::WeakRef<tb::GameObject>& confetti);

    tb::feedback::FeedbackPlayer& _mmfPlayer;
    float _moveDur;
    tb::ui::Text& _text;
    std::vector<glm::vec4> _colorPool;
    std::vector<std::string> _textPool;
    tb::Template _confetti;
    std::vector<tb::WeakRef<tb::GameObject>> _idleConfetti;  // hidden instances for the next runs
};

}  // namespace Pomrel::UI::HUD
