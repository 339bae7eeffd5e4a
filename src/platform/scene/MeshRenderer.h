#pragma once
// MeshRenderer: draws a procedural mesh at its object's transform. Plain data for the front end;
// headless runs keep it and draw nothing. Renderers with equal meshes share GPU geometry and are
// drawn together.

#include "platform/core/Component.h"
#include "platform/scene/Material.h"
#include "platform/scene/Mesh.h"

namespace wl {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(Mesh meshValue, Material materialValue = {})
        : mesh(std::move(meshValue)), material(materialValue) {}

    Mesh mesh;
    Material material;
    bool castShadows = true;
};

}  // namespace wl
