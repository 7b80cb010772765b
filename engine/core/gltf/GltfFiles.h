#pragma once

#include <optional>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "engine/core/ContentError.h"

namespace tb {
class ContentRoot;
}

namespace tb::gltf {

// The file access tinygltf gets while it reads one model: reads through the content root only, names
// taken as they are (no ~ or variable expansion, no search of the working folder), and no writes.
class GltfFiles {
public:
    explicit GltfFiles(const ContentRoot& root) : _root(root) {}
    GltfFiles(const GltfFiles&) = delete;
    GltfFiles& operator=(const GltfFiles&) = delete;

    void InstallOn(tinygltf::TinyGLTF& loader);
    // The first read that was refused: it says more than the loader's own message.
    const std::optional<ContentError>& Refusal() const { return _refusal; }

private:
    static bool Exists(const std::string& file, void* self);
    static std::string Expand(const std::string& file, void* self);
    static bool Read(std::vector<unsigned char>* out, std::string* error, const std::string& file,
                     void* self);
    static bool Write(std::string* error, const std::string& file, const std::vector<unsigned char>& bytes,
                      void* self);

    const ContentRoot& _root;
    std::optional<ContentError> _refusal;
};

}  // namespace tb::gltf
