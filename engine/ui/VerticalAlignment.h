#pragma once

namespace tb::ui {

// Where the block of a text's lines sits in its rectangle's height.
enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace tb::ui
