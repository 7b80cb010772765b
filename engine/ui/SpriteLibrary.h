#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace tb {
class ContentRoot;
}

namespace tb::ui {

// The UI's sprites by name, from a description such as content/sprites/sprites.json:
//   {"sprites": [{"name": "panel", "file": "panel.png", "border": [left, bottom, right, top]}, ...]}
// Files are PNGs relative to the description's folder, read through the content root like the description; the border, in texels, is for sliceable sprites
// and may be left out. Every picture is loaded into a texture at once, so the current graphics device
// is needed. A description that is missing or broken, or names a picture that cannot be read, is one
// runtime error naming the description (and the sprite).
class SpriteLibrary {
public:
    SpriteLibrary(const ContentRoot& root, const std::filesystem::path& description);

    // sprites/sprites.json beside the current device's shader folder (content/sprites), shared while
    // anything holds it.
    static std::shared_ptr<SpriteLibrary> Find();

    bool Contains(std::string_view name) const;
    // A runtime error naming the sprite and the description when there is no such sprite.
    const Sprite& Get(std::string_view name) const;
    size_t Count() const { return _sprites.size(); }

private:
    std::filesystem::path _description;
    std::map<std::string, Sprite, std::less<>> _sprites;
};

}  // namespace tb::ui
