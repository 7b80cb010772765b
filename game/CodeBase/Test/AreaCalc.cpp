/*
 * Walks the listed renderers once at start, has MeshExtensions add up each mesh's triangle areas,
 * and logs the sum beside the object's name.
 */
#include "CodeBase/Test/AreaCalc.h"

#include <charconv>
#include <string>

#include "CodeBase/Infrastructure/Utils/MeshExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace Pomrel::Test {
namespace {

// Shortest text that reads back as the same float: "1", "0.5", "12.25".
std::string FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range that ends at
    // result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void AreaCalc::Start() {
    for (const tb::render::MeshRenderer* holder : Meshes) {
        // Each entry must be set and have a mesh. Only the mesh is passed on, so the object's
        // scale does not enter the area.
        float area = Infrastructure::MeshExtensions::CalculateSurfaceArea(*holder->GetMesh());
        tb::Log::Info(holder->Name() + "   " + FloatText(area));
    }
}

}  // namespace Pomrel::Test
