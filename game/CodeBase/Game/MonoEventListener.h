#pragma once

namespace Pomrel::Game {

// The mark an installer subclass puts on a member to have its object collected as a listener:
// `members.Add(MonoEventListener{}, _ballPaint)`.
struct MonoEventListener {};

}  // namespace Pomrel::Game
