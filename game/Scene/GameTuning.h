#pragma once

#include "engine/core/Math.h"
#include "engine/render/Lighting.h"

namespace Pomrel::Scene {

// The values the game scene sets on its components, in one place.
struct GameTuning {
    // The whole picture, from beyond its near edge: the camera looks this way at that point, as near as
    // the screen's shape lets it while the board fills the view but for the margin (a share of the
    // frame's half-size).
    static constexpr glm::vec3 PictureCameraPosition{0, 13.5f, -7.5f};
    static constexpr glm::vec3 PictureCameraLookAt{0, 0, -0.3f};
    static constexpr float PictureFieldOfView = 50;
    static constexpr float PictureMargin = 0.04f;
    // Behind and above the ball, looking down at it: at a point that follows the ball across the
    // picture at this height; far enough that the picture's width stays in view on a phone held
    // upright, and with it the shape to paint (measured by bench/game/tb_control_bench).
    static constexpr glm::vec3 FollowOffset{0, 11, -8};
    static constexpr float FollowTargetHeight = 0.5f;
    static constexpr float FollowDamping = 0.25f;
    // The blend between the two views; the preview gives it 2.7 s.
    static constexpr float CameraBlendSeconds = 1.8f;
    // Back to the whole picture when it is painted: over before the win card comes (the picture rule
    // gives the camera 1.3 s), so that the finished picture is seen whole and still for a while.
    static constexpr float RevealBlendSeconds = 0.8f;
    // How long the goal's picture stays in view after go, before the camera moves to the ball.
    static constexpr float PreviewDelay = 0.6f;
    // Pictures of the painted board, for the win card and the gallery: from straight above, as the
    // levels' goal pictures are framed, SnapshotSize pixels a side (the gallery keeps them at half that).
    static constexpr float SnapshotHeight = 40;
    static constexpr float SnapshotHalfFrame = 5.2f;
    static constexpr int SnapshotSize = 512;
    // The win popup's count and fill.
    static constexpr float WinFillSeconds = 1.5f;
    static constexpr float MusicVolume = 0.7f;

    // The light from the upper left: the ball is modelled by it, and its shadow falls to the right,
    // where the camera sees it beside the ball rather than hidden behind it. Soft shadows over the whole
    // board, and occlusion from above at the foot of every segment and down in the gaps between them.
    static tb::render::Lighting Light();
    // Samples a pixel: smooth edges on the board, the picture and the ball.
    static constexpr int Multisampling = 4;
};

}  // namespace Pomrel::Scene
