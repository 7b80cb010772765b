#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tb::render {
class Texture2D;
}

namespace Pomrel::Scene {

// The table the board stands on: a wide plane in `color`, lit a little brighter under the board and
// fading towards the edges of the view, so that the board sits in a soft pool of light and its shadow
// has somewhere to fall.
class BoardTable : public tb::Component {
public:
    static constexpr float Size = 60;    // wider than any view of the board shows
    static constexpr float Pool = 9;     // the radius of the brighter middle
    static constexpr float Edge = 0.86f;  // what the colour is multiplied by beyond it

    // `hidden`: the half size of the rectangle in the middle that the board hides from every view; the
    // table leaves it out, since software GL would rasterise it in vain under the board.
    BoardTable(glm::vec4 color, glm::vec2 hidden) : _color(color), _hidden(hidden) {}
    ~BoardTable() override;

    void Awake() override;

private:
    glm::vec4 _color;
    glm::vec2 _hidden;
    std::shared_ptr<tb::render::Texture2D> _pool;
};

}  // namespace Pomrel::Scene
