#pragma once

namespace tb {

// Frame and fixed-step timing. Scaled values follow TimeScale; inside a fixed step DeltaTime is the
// fixed step length.
class Time {
public:
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { _fixedDeltaTime = seconds; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    // Longest frame the game clock follows; a longer hitch is counted as this long.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }

    double GameTime() const { return _inFixedStep ? _fixedTime : _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double FixedTime() const { return _fixedTime; }
    int FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // Frame loop interface.
    void BeginFrame(float unscaledSeconds);
    // True while another fixed step is due in this frame; each true call enters that step.
    bool NextFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1;
    float _maximumDeltaTime = 1.0f / 3.0f;
    double _time = 0;
    double _unscaledTime = 0;
    double _fixedTime = 0;
    int _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace tb
