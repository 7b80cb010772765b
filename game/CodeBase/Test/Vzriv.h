#pragma once

#include "engine/feedback/FeedbackStep.h"

namespace Pomrel::Test {

// Development aid: a feedback step that was never written. Playing it fails.
class Vzriv : public tb::feedback::FeedbackStep {
protected:
    void OnPlay(glm::vec3 position, float intensity) override;
};

}  // namespace Pomrel::Test
