#include "engine/core/gltf/GltfFiles.h"

#include "engine/core/ContentLimits.h"
#include "engine/core/ContentRoot.h"

namespace tb::gltf {

void GltfFiles::InstallOn(tinygltf::TinyGLTF& loader) {
    loader.SetFsCallbacks({&Exists, &Expand, &Read, &Write, this});
}

// Every name counts as found where the model's folder puts it, so the loader never falls back to the
// working folder; Read then says whether the file may be opened.
bool GltfFiles::Exists(const std::string&, void*) { return true; }

std::string GltfFiles::Expand(const std::string& file, void*) { return file; }

bool GltfFiles::Read(std::vector<unsigned char>* out, std::string* error, const std::string& file,
                     void* self) {
    auto& files = *static_cast<GltfFiles*>(self);
    try {
        std::string bytes = files._root.Read(file, ContentLimits::Buffer);
        out->assign(bytes.begin(), bytes.end());
        return true;
    } catch (const ContentError& refused) {
        if (!files._refusal) files._refusal = refused;
        if (error) *error = refused.what();
        return false;
    }
}

bool GltfFiles::Write(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    if (error) *error = "content is never written";
    return false;
}

}  // namespace tb::gltf
