/*
 * Turns a level's catalogue entry and its loaded model into a template in two phases. Make looks
 * up and checks every segment at once, so bad content is reported before any object exists, and
 * gathers the results in a SetRecipe. The template's function keeps only that recipe, so neither
 * the entry nor the model has to outlive Make. Build then runs for each copy: it adds the manager
 * and the children and hands the manager their Paintables.
 */
#include "CodeBase/Catalogs/SegmentSetTemplate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetPacks/InkSystem/Scripts/Paintable.h"
#include "CodeBase/Gameplay/Tools/PaintableManager.h"
#include "CodeBase/Game/SignalBusModule/SignalBus.h"
#include "CodeBase/UI/HUD/HudManager.h"
#include "engine/core/ContentError.h"
#include "engine/core/Excerpt.h"
#include "engine/core/GameObject.h"
#include "engine/core/GltfModel.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"  // Paintable owns render textures
#include "engine/render/Shader.h"

namespace Pomrel::Catalogs {
namespace {

// All that one child is built from, held without any reference to the model: the shared pointer
// keeps the mesh alive after the GltfModel is gone.
struct SegmentRecipe {
    std::string Name;
    std::shared_ptr<tb::Mesh> Mesh;
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
    glm::vec3 Scale{1};
    // In the segment's own space, unlike the catalogue's value; empty when the entry gives no
    // spawn point.
    std::optional<glm::vec3> LocalSpawn;
    LevelCatalogFile::Segment Authored;
};

struct SetRecipe {
    std::vector<SegmentRecipe> Segments;
    std::shared_ptr<tb::render::Material> PaintableMat;
    float PaintedPercent = 0;
};

// One material for every segment of the level, before and after it is painted: each renderer's own
// colour comes with it (see AddSegment).
std::shared_ptr<tb::render::Material> SegmentMaterial() {
    return std::make_shared<tb::render::Material>(tb::render::Shader::Find("segment"));
}

// Position, rotation and scale of a matrix without shear; a mirroring matrix gets a negative X scale.
void Decompose(const glm::mat4& m, SegmentRecipe& recipe) {
    recipe.Position = glm::vec3(m[3]);
    glm::mat3 axes(m);
    recipe.Scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    // Column lengths are never negative, so a mirrored matrix shows only in its determinant. With
    // the columns (-2,0,0), (0,1,0), (0,0,1) the lengths are 2, 1, 1 and the determinant is -2; X
    // becomes -2, and dividing by it leaves the identity as the rotation.
    if (glm::determinant(axes) < 0) recipe.Scale.x = -recipe.Scale.x;
    for (int i = 0; i < 3; ++i) {
        // An axis scaled to zero is left as it is, since dividing by its length would give NaN.
        if (recipe.Scale[i] != 0) axes[i] /= recipe.Scale[i];
    }
    // quat_cast expects a pure rotation, so the scale has to be divided out first; normalizing
    // removes the rounding left over.
    recipe.Rotation = glm::normalize(glm::quat_cast(axes));
}

// The number counts from 1 and serves only the error messages. The checks run in this order
// because each one dereferences what the one before it has proved to be there.
SegmentRecipe Prepare(const LevelCatalogFile::Segment& segment, const tb::GltfModel& model, int number) {
    std::string entry = " (segment " + std::to_string(number) + " of its level)";
    const tb::GltfModel::Node* node = model.FindNode(segment.Node);
    if (!node) throw tb::ContentError(model.File(), "has no node named '" + tb::Excerpt(segment.Node) + "'" + entry);
    if (!node->Mesh)
        throw tb::ContentError(model.File(), "has no mesh on the node '" + tb::Excerpt(segment.Node) + "'" + entry);
    if (node->Mesh->UVs.empty())
        throw tb::ContentError(model.File(),
                               "has no texture coordinates on the mesh of '" + tb::Excerpt(segment.Node) + "'" + entry);
    SegmentRecipe recipe;
    recipe.Name = segment.Node;
    recipe.Mesh = node->Mesh;
    // The children hang directly under the root, so the node's world matrix becomes the child's
    // local transform.
    glm::mat4 world = model.WorldMatrix(*node);
    Decompose(world, recipe);
    // The spawn object will be a child of the segment, so its position is taken back through the
    // segment's transform. For a segment at (10,0,0) with scale 2, a spawn point at (14,0,0)
    // becomes (2,0,0). The fourth component 1 makes the translation count.
    if (segment.SpawnPosition)
        recipe.LocalSpawn = glm::vec3(glm::inverse(world) * glm::vec4(*segment.SpawnPosition, 1));
    recipe.Authored = segment;
    return recipe;
}

// The segment shows a hint of its colour until it is painted. The colour goes on the renderer, not on
// its material, so it stays when the segment becomes current and gets a material of its own.
Paintable& AddSegment(tb::GameObject& root, const SegmentRecipe& recipe,
                      const std::shared_ptr<tb::render::Material>& look) {
    tb::GameObject& object = root.CreateChild(recipe.Name);
    tb::Transform& transform = object.GetTransform();
    transform.SetLocalPosition(recipe.Position);
    transform.SetLocalRotation(recipe.Rotation);
    transform.SetLocalScale(recipe.Scale);
    auto& renderer = object.AddComponent<tb::render::MeshRenderer>();
    renderer.SetMesh(recipe.Mesh);
    renderer.SetSharedMaterial(look);
    tb::render::MaterialPropertyBlock hint;
    hint.SetColor("_HintColor", recipe.Authored.Color);
    renderer.SetPropertyBlock(&hint);
    object.AddComponent<tb::physics::MeshCollider>(recipe.Mesh);
    auto& paintable = object.AddComponent<Paintable>();
    paintable.area = recipe.Authored.Area;
    paintable.color = recipe.Authored.Color;
    paintable.maxPercent = recipe.Authored.MaxPercent;
    paintable.extendsIslandOffset = recipe.Authored.ExtendsIslandOffset;
    // Without a spawn point no child is made and SetSpawnPosition is not called.
    if (recipe.LocalSpawn) {
        tb::GameObject& spawn = object.CreateChild("SpawnPosition");
        spawn.GetTransform().SetLocalPosition(*recipe.LocalSpawn);
        paintable.SetSpawnPosition(&spawn.GetTransform());
    }
    return paintable;
}

// The list keeps the order of the recipe's segments, which is the painting order, and is handed
// over only once every child exists.
void Build(tb::GameObject& root, const SetRecipe& recipe) {
    auto& manager = root.AddComponent<PaintableManager>();
    std::vector<Paintable*> paintables;
    for (const SegmentRecipe& segment : recipe.Segments)
        paintables.push_back(&AddSegment(root, segment, recipe.PaintableMat));
    manager.SetAuthored(std::move(paintables), recipe.PaintableMat, recipe.PaintedPercent);
}

}  // namespace

tb::Template SegmentSetTemplate::Make(const LevelCatalogFile::Level& level, const tb::GltfModel& model) {
    auto recipe = std::make_shared<SetRecipe>();
    for (size_t i = 0; i < level.Paintables.size(); ++i)
        recipe->Segments.push_back(Prepare(level.Paintables[i], model, static_cast<int>(i) + 1));
    recipe->PaintableMat = SegmentMaterial();
    recipe->PaintedPercent = level.PaintedPercent;
    // All copies share one recipe, const so that building one copy cannot change the next. The
    // template is named after the model file without its extension: slab.gltf gives "slab".
    return tb::Template(model.File().stem().string(), [recipe = std::shared_ptr<const SetRecipe>(recipe)](
                                                          tb::GameObject& root) { Build(root, *recipe); });
}

}  // namespace Pomrel::Catalogs
