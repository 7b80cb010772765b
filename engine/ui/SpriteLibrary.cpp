/*
 * Loads a JSON description and its pictures into a map of sprites by name, all within the
 * constructor, so a library is either complete or not made at all. The reading helpers throw short
 * messages without context; the constructor catches them and puts the description and the sprite's
 * name in front. Find shares one library per description path through weak references.
 */
#include "engine/ui/SpriteLibrary.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Excerpt.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/PngFile.h"

namespace tb::ui {
namespace {

using nlohmann::json;

json ReadDescription(const ContentRoot& content, const std::filesystem::path& description) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line turns into the message wanted here.
    json root = json::parse(content.Read(description, ContentLimits::Description), nullptr, false);
    if (root.is_discarded()) throw std::runtime_error("it is not valid JSON");
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array())
        throw std::runtime_error("it is not a JSON object with a \"sprites\" list");
    return root;
}

// A missing border means zeros. An element that is not a number makes get<float> throw the JSON
// library's own exception, which the constructor reports like the others.
glm::vec4 ReadBorder(const json& entry, glm::vec2 size) {
    if (!entry.contains("border")) return glm::vec4(0);
    const json& border = entry["border"];
    if (!border.is_array() || border.size() != 4)
        throw std::runtime_error("its border is not four numbers: left, bottom, right, top");
    glm::vec4 texels(border[0].get<float>(), border[1].get<float>(), border[2].get<float>(),
                     border[3].get<float>());
    // NaN compares false with everything and would slip through the range tests below. Opposite
    // borders may meet but not overlap: on a picture 64 texels wide, left 40 with right 24 passes,
    // 40 with 25 does not.
    bool finite = std::isfinite(texels.x) && std::isfinite(texels.y) && std::isfinite(texels.z) && std::isfinite(texels.w);
    if (!finite || glm::any(glm::lessThan(texels, glm::vec4(0))) || texels.x + texels.z > size.x ||
        texels.y + texels.w > size.y)
        throw std::runtime_error("its border is negative or larger than the picture");
    return texels;
}

// The file is resolved inside the content folder: a name cannot reach a file elsewhere.
Sprite ReadSprite(const ContentRoot& content, const json& entry, const std::filesystem::path& description) {
    std::shared_ptr<render::Texture> texture =
        render::ReadPng(content, content.Resolve(description, entry.at("file").get<std::string>()));
    // The size has to be read here, before the next line moves the texture pointer away.
    glm::vec4 border = ReadBorder(entry, glm::vec2(texture->Width(), texture->Height()));
    return Sprite(std::move(texture), border);
}

}  // namespace

SpriteLibrary::SpriteLibrary(const ContentRoot& content, const std::filesystem::path& description)
    : _description(description) {
    // Declared outside the try so that the handler can still see which sprite was being read.
    std::string name;
    try {
        json root = ReadDescription(content, description);
        for (const json& entry : root["sprites"]) {
            name = entry.at("name").get<std::string>();
            // Checked by hand because emplace would silently keep the first sprite and drop the
            // second.
            if (Contains(name)) throw std::runtime_error("the name is given twice");
            _sprites.emplace(name, ReadSprite(content, entry, description));
            // Cleared so that an error in the next entry's own name is not blamed on this sprite.
            name.clear();
        }
    } catch (const std::exception& e) {
        std::string sprite = name.empty() ? "" : ", sprite '" + Excerpt(name) + "'";
        throw std::runtime_error("sprite library '" + description.string() + "'" + sprite + ": " + e.what());
    }
}

std::shared_ptr<SpriteLibrary> SpriteLibrary::Find() {
    static std::map<std::filesystem::path, std::weak_ptr<SpriteLibrary>> loaded;
    const ContentRoot& content = render::GraphicsDevice::Current().Content();
    std::filesystem::path file = content.Folder() / "sprites" / "sprites.json";
    // The slot outlives its library: once the last holder lets go, the lock fails and the next
    // call loads the files again. If loading throws, the slot stays empty and a later call
    // retries.
    std::weak_ptr<SpriteLibrary>& slot = loaded[file];
    std::shared_ptr<SpriteLibrary> library = slot.lock();
    if (!library) slot = library = std::make_shared<SpriteLibrary>(content, file);
    return library;
}

bool SpriteLibrary::Contains(std::string_view name) const { return _sprites.find(name) != _sprites.end(); }

// The reference stays valid for the library's lifetime, as no sprite is removed after
// construction.
const Sprite& SpriteLibrary::Get(std::string_view name) const {
    auto found = _sprites.find(name);
    if (found == _sprites.end())
        throw std::runtime_error("there is no sprite '" + std::string(name) + "' in the sprite library '" +
                                 _description.string() + "'");
    return found->second;
}

}  // namespace tb::ui
