#pragma once

#include <vector>

#include "Picture.h"

namespace levelgen {

// The game's levels, in play order, from the easiest (a few large segments) to the hardest. A new level
// is one more entry here.
std::vector<Picture> Pictures();

// Three plain levels of one, two and three flat segments for the tests (content/levels/test).
std::vector<Picture> TestPictures();

}  // namespace levelgen
