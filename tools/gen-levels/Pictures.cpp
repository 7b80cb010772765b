#include "Pictures.h"

namespace levelgen {

// The pictures, one function each, in EarlyPictures.cpp and LaterPictures.cpp.
Picture Mushroom();
Picture IceCream();
Picture Tree();
Picture House();
Picture Boat();
Picture Fish();
Picture Flower();
Picture Car();
Picture Snail();
Picture Cat();
Picture Rocket();
Picture Lighthouse();

std::vector<Picture> Pictures() {
    return {Mushroom(), IceCream(), Tree(),  House(), Boat(),   Fish(),
            Flower(),   Car(),      Snail(), Cat(),   Rocket(), Lighthouse()};
}

}  // namespace levelgen
