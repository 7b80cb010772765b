#pragma once

#include <memory>

#include "engine/core/Trackable.h"
#include "engine/render/PropertyValues.h"

namespace tb::render {

class Shader;

// A shader with values for its properties. Values persist from draw to draw until set again; a copy
// carries the values the original had at that moment and then goes its own way. A new material starts
// with the defaults the shader source gives.
class Material : public PropertyValues, public Trackable {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const Shader& GetShader() const { return *_shader; }
    // Draw order within a camera: lower first. From kTransparentQueue on, the material blends over
    // what is behind it and is drawn back to front.
    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    bool Transparent() const { return _renderQueue >= kTransparentQueue; }

private:
    std::shared_ptr<Shader> _shader;
    int _renderQueue = kOpaqueQueue;
};

}  // namespace tb::render
