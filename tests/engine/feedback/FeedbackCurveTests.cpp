/*
 * Checks curve evaluation against a table of curve, time and expected value: cubic Hermite between
 * keys, and the nearest end's value outside them. Curves with fewer than two keys have no segment
 * and are tested apart.
 */
#include <gtest/gtest.h>

#include "engine/feedback/FeedbackCurve.h"

namespace tb::feedback {
namespace {

TEST(FeedbackCurveTest, EvaluatesHermiteSegmentsAndHoldsItsEnds) {
    const FeedbackCurve bump{{0, 0}, {0.3f, 1.5f}, {1, 0}};  // flat tangents
    const FeedbackCurve line{{0, 0, 1, 1}, {1, 1, 1, 1}};
    // The fourth number of a key is its out-tangent. At 0.25 the smoothstep part gives 0.15625 and
    // the tangent adds 3 * 0.140625 = 0.421875, together 0.578125.
    const FeedbackCurve steep{{0, 0, 0, 3}, {1, 1, 0, 0}};
    struct Case {
        const char* Label;
        const FeedbackCurve& Curve;
        float Time;
        float Value;
    };
    const Case cases[] = {
        {"bump start", bump, 0, 0},
        {"bump peak is exactly its key", bump, 0.3f, 1.5f},
        {"bump half way up: smoothstep", bump, 0.15f, 0.75f},
        {"bump end", bump, 1, 0},
        {"before the first key", bump, -1, 0},
        {"after the last key", bump, 2, 0},
        {"tangents of the chord give a line", line, 0.25f, 0.25f},
        {"a steep out-tangent rises faster", steep, 0.25f, 0.578125f},  // smoothstep alone: 0.15625
    };
    for (const Case& c : cases) EXPECT_NEAR(c.Curve.Evaluate(c.Time), c.Value, 1e-6f) << c.Label;
}

TEST(FeedbackCurveTest, CurvesWithoutSegmentsAreConstant) {
    EXPECT_EQ(FeedbackCurve{}.Evaluate(0.5f), 0);
    EXPECT_EQ((FeedbackCurve{{0.4f, 2}}).Evaluate(0), 2);
    EXPECT_EQ((FeedbackCurve{{0.4f, 2}}).Evaluate(1), 2);
}

}  // namespace
}  // namespace tb::feedback
