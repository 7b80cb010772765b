#include "engine/ui/SpriteLibrary.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"

namespace tb::ui {
namespace {

using nlohmann::json;

// The PNG's texels, bottom row first as textures keep them.
std::shared_ptr<render::Texture2D> LoadPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* bytes = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!bytes) throw std::runtime_error("cannot read '" + file.string() + "': " + stbi_failure_reason());
    std::vector<glm::vec4> texels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const stbi_uc* row = bytes + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const stbi_uc* t = row + static_cast<size_t>(x) * 4;
            texels[static_cast<size_t>(y) * width + x] = glm::vec4(t[0], t[1], t[2], t[3]) / 255.0f;
        }
    }
    stbi_image_free(bytes);
    auto texture = std::make_shared<render::Texture2D>(width, height);
    texture->SetPixels(texels);
    texture->Apply();
    return texture;
}

json ReadDescription(const std::filesystem::path& description) {
    std::ifstream in(description);
    if (!in) throw std::runtime_error("the file does not exist or cannot be read");
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) throw std::runtime_error("it is not valid JSON");
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array())
        throw std::runtime_error("it is not a JSON object with a \"sprites\" list");
    return root;
}

glm::vec4 ReadBorder(const json& entry, glm::vec2 size) {
    if (!entry.contains("border")) return glm::vec4(0);
    const json& border = entry["border"];
    if (!border.is_array() || border.size() != 4)
        throw std::runtime_error("its border is not four numbers: left, bottom, right, top");
    glm::vec4 texels(border[0].get<float>(), border[1].get<float>(), border[2].get<float>(),
                     border[3].get<float>());
    if (glm::any(glm::lessThan(texels, glm::vec4(0))) || texels.x + texels.z > size.x ||
        texels.y + texels.w > size.y)
        throw std::runtime_error("its border is negative or larger than the picture");
    return texels;
}

Sprite ReadSprite(const json& entry, const std::filesystem::path& folder) {
    auto texture = LoadPng(folder / entry.at("file").get<std::string>());
    glm::vec4 border = ReadBorder(entry, glm::vec2(texture->Width(), texture->Height()));
    return Sprite(std::move(texture), border);
}

}  // namespace

SpriteLibrary::SpriteLibrary(const std::filesystem::path& description) : _description(description) {
    std::string name;
    try {
        json root = ReadDescription(description);
        for (const json& entry : root["sprites"]) {
            name = entry.at("name").get<std::string>();
            if (Contains(name)) throw std::runtime_error("the name is given twice");
            _sprites.emplace(name, ReadSprite(entry, description.parent_path()));
            name.clear();
        }
    } catch (const std::exception& e) {
        std::string sprite = name.empty() ? "" : ", sprite '" + name + "'";
        throw std::runtime_error("sprite library '" + description.string() + "'" + sprite + ": " + e.what());
    }
}

std::shared_ptr<SpriteLibrary> SpriteLibrary::Find() {
    static std::map<std::filesystem::path, std::weak_ptr<SpriteLibrary>> loaded;
    std::filesystem::path shaders = render::GraphicsDevice::Current().ShaderDirectory();
    std::filesystem::path file = (shaders / ".." / "sprites" / "sprites.json").lexically_normal();
    std::weak_ptr<SpriteLibrary>& slot = loaded[file];
    std::shared_ptr<SpriteLibrary> library = slot.lock();
    if (!library) slot = library = std::make_shared<SpriteLibrary>(file);
    return library;
}

bool SpriteLibrary::Contains(std::string_view name) const { return _sprites.find(name) != _sprites.end(); }

const Sprite& SpriteLibrary::Get(std::string_view name) const {
    auto found = _sprites.find(name);
    if (found == _sprites.end())
        throw std::runtime_error("there is no sprite '" + std::string(name) + "' in the sprite library '" +
                                 _description.string() + "'");
    return found->second;
}

}  // namespace tb::ui
