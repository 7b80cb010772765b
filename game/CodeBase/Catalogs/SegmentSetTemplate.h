#pragma once

#include "CodeBase/Catalogs/LevelCatalogFile.h"
#include "engine/core/Template.h"

namespace tb {
class GltfModel;
}

namespace Pomrel::Catalogs {

// Makes a level's picture template from its catalogue entry and its model. A copy is a root with the
// PaintableManager and one child per segment, in painting order, named after its node and placed by
// the node's transform: MeshRenderer (the node's mesh, shown as unpainted paper tinted with the
// segment's colour), MeshCollider, Paintable with the authored values and, where the entry has one, a
// "SpawnPosition" child at the spawn point. Copies share the meshes and materials; the renderers make
// their own material copies when painting starts.
class SegmentSetTemplate {
public:
    // A segment whose node is missing, has no mesh, or a mesh without texture coordinates is a
    // ContentError naming the model file. Needs a graphics device (materials).
    static tb::Template Make(const LevelCatalogFile::Level& level, const tb::GltfModel& model);
};

}  // namespace Pomrel::Catalogs
