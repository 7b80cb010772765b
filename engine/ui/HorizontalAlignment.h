#pragma once

namespace tb::ui {

// Where the lines of a text sit across its rectangle.
enum class HorizontalAlignment { Left, Center, Right };

}  // namespace tb::ui
