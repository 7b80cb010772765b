#pragma once

#include "engine/core/Math.h"

namespace tb {

// What the platform tells of the screen the frame is shown on: the edges that a notch, a camera hole,
// rounded corners or system bars cover, and how densely its pixels sit. The runners keep it current
// (SDL's display on a phone or desktop, the page in a browser, --safe-area and --dpi headless).
class Screen {
public:
    // One density-independent pixel (dp) is 1/160 inch: 48 dp is about 7.6 mm, a fingertip.
    static constexpr float kDpPerInch = 160;

    // In frame pixels: left, bottom, right, top; never negative.
    glm::vec4 SafeAreaInsets() const { return _safeAreaInsets; }
    void SetSafeAreaInsets(glm::vec4 pixels) { _safeAreaInsets = glm::max(pixels, glm::vec4(0)); }
    // Frame pixels per inch; 160 (one pixel a dp) until a runner says otherwise.
    float Dpi() const { return _dpi; }
    void SetDpi(float dpi) { _dpi = dpi > 0 ? dpi : kDpPerInch; }
    float PixelsPerDp() const { return _dpi / kDpPerInch; }

private:
    glm::vec4 _safeAreaInsets{0};
    float _dpi = kDpPerInch;
};

}  // namespace tb
