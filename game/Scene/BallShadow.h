#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tb::render {
class Material;
class MeshRenderer;
class Texture2D;
}  // namespace tb::render

namespace Pomrel::Scene {

// A soft round shadow on the board under the ball, so that the eye can tell where the ball is and how
// high: it follows the ball's rendered position, a little along the scene's light, grows fainter
// and wider as the ball rises, and shows only while the ball does.
class BallShadow : public tb::Component {
public:
    static constexpr float Height = 0.01f;  // above the picture, which lies at 0
    static constexpr float FadeHeight = 6;  // no shadow from this high up

    // `ball` draws the ball; `diameter` is the ball's.
    BallShadow(tb::render::MeshRenderer& ball, float diameter);
    ~BallShadow() override;

    void Awake() override;
    void LateUpdate() override;

private:
    tb::WeakRef<tb::render::MeshRenderer> _ball;
    tb::render::MeshRenderer* _renderer = nullptr;
    float _diameter;
    const int _baseColorID;
    glm::vec3 _light{0, -1, 0};
    std::shared_ptr<tb::render::Texture2D> _texture;
    std::shared_ptr<tb::render::Material> _material;
};

}  // namespace Pomrel::Scene
