#pragma once

namespace tb {

// What the game asks of the application around it.
class Application {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int SleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    int _targetFrameRate = -1;  // -1: as fast as the platform shows frames
    int _sleepTimeout = kSystemSleep;
    bool _quitRequested = false;
};

}  // namespace tb
