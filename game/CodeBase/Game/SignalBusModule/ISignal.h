#pragma once

#include <concepts>

namespace Pomrel::Game {

// Marker of signal records: plain value types with public fields, raised on the SignalBus.
// Records stay aggregates, so they are written `SegmentPainted{{}, 2}` or filled field by field.
struct ISignal {};

template <class T>
concept SignalRecord = std::derived_from<T, ISignal> && std::default_initializable<T> && std::copyable<T>;

}  // namespace Pomrel::Game
