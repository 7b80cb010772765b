#pragma once

namespace tb::di {

// An entry point's start step: the scope calls it once, right after the scope has been built.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace tb::di
