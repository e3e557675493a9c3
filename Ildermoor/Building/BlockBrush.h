// The brush that places single blocks. For now it holds what the building
// windows set (block type, material, colour, size, the randomized and match
// modes) and marks its ghost block dirty when type or material change;
// placing comes with the block brush's own work.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"

#include <glm/vec3.hpp>

class Client;

class BlockBrush final : public Brush
{
public:
    BlockBrush(Client& client, PlayerBuildingState& state);

    void update(float) override {}
    void render() override {}
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    int getBlockType() const { return blockType; }
    // Both set the dirty flag: the ghost block is built again.
    void setBlockType(int type);
    const Material& getMaterial() const { return material; }
    void setMaterial(const Material& value);
    const Color& getColor() const { return color; }
    void setColor(const Color& value) { color = value; }
    const glm::vec3& getSize() const { return size; }
    void setSize(const glm::vec3& value) { size = value; }
    bool isDirty() const { return dirty; }
    void setDirty(bool value) { dirty = value; }
    bool isRandomizedMode() const { return randomized; }
    void setRandomizedMode(bool value) { randomized = value; }
    bool isMatchBlockMode() const { return matchBlock; }
    void setMatchBlockMode(bool value) { matchBlock = value; }

private:
    int blockType = 0;
    Material material;
    // 0x00000000: the material's own colour.
    Color color = Color(0u);
    glm::vec3 size = glm::vec3(1.0f);
    bool dirty = true;
    bool randomized = false;
    bool matchBlock = false;
};
