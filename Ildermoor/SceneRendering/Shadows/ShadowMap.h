// The own shadow map of one entity: a square depth texture of the sun's view
// of the entity and the matrix that maps the entity's model coordinates into
// it. The shadow-map renderer sizes the texture and writes both; the plan
// renderer samples the map once it has a real texture.
//
// A new component holds a 1 x 1 placeholder texture (which counts as no
// texture) and the identity matrix; a clone is such a fresh component
// without entity. No stored form.
//
// Units: texels for sizes.
//
// Threads: the main thread only (the texture belongs to the GL context).
#pragma once

#include "Components/BaseComponent.h"
#include "Utilities/Matrix.h"

#include <memory>

class DepthTexture;

namespace cp
{

class ShadowMap final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::ShadowMap;

    explicit ShadowMap(Entity* owner = nullptr);
    ~ShadowMap() override;

    BaseComponent* clone() const override;

    // A new edge x edge texture replaces the current one unless it has that
    // size already (then the very same texture stays).
    void setSize(int edge);
    // False for the 1 x 1 placeholder: true when width or height is not 1.
    bool hasTexture() const;

    // Model coordinates to depth-texture coordinates (0..1 on all axes).
    Matrix matrix;
    std::shared_ptr<DepthTexture> texture;
};

} // namespace cp
