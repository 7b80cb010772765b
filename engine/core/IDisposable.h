#pragma once

namespace tb {

// An object with a dispose step that its owner calls once, at the end of its life.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace tb
