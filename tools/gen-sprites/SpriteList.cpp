/*
 * Builds the sprite list as JSON text by hand, in the order of the vector.
 */
#include "SpriteList.h"

namespace gensprites {

std::string SpriteListJson(const std::vector<Sprite>& sprites) {
    std::string json = "{\"sprites\": [\n";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& sprite = sprites[i];
        // Names go in without escaping, so they must hold no quotes or backslashes.
        json += "  {\"name\": \"" + sprite.Name + "\", \"file\": \"" + sprite.Name + ".png\"";
        if (const auto& b = sprite.Border) {
            json += ", \"border\": [" + std::to_string(b->Left) + ", " + std::to_string(b->Bottom) + ", " +
                    std::to_string(b->Right) + ", " + std::to_string(b->Top) + "]";
        }
        // JSON allows no comma after the last element.
        json += i + 1 < sprites.size() ? "},\n" : "}\n";
    }
    return json + "]}\n";
}

}  // namespace gensprites
