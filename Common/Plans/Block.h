// One block of a plan: its block type, the box it fills (centre, size, shape
// type, look and up), its material tier and its colour.
//
// The box's shape type follows the block type's shape (updateShapeType); an id
// without a record in the block type table reads as "Hull" everywhere. Sizes
// and volumes are in plan units; money and resource values are undamaged
// values. A plain value: one thread at a time per block.
#pragma once

#include "Persistence/IInDataStream.h"
#include "Persistence/IOutDataStream.h"
#include "Persistence/XmlSerializable.h"
#include "Plans/BlockStatistics.h"
#include "Plans/BlockType.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <utility>

namespace Block
{

class Block : public XmlSerializable
{
public:
    // The block type id, the key into the block type table.
    int blockIndex = 0;
    Box box;
    Material material;
    Color color{0xFFFFFFFFu};

    // Id 0, which has no record and so behaves as "Hull".
    Block();
    // Size zero at the origin, look and up "-x", Iron, white; the shape type from the block type.
    explicit Block(int id);

    // The record of blockIndex, or of "Hull" when the id has none.
    const BlockType& getType() const;
    // Sets the id, then the shape type that goes with it.
    void setBlockIndex(int id);
    // The box's shape type from the block type's shape; a shape above 6 leaves it.
    void updateShapeType();

    // Takes the box's centre and size; the block's shape type, look and up stay.
    void setBox(const Box& source);
    void setPosition(const glm::vec3& position);
    void setSize(const glm::vec3& size);
    // Look and up from the matrix's look and up columns, snapped to axes.
    void setOrientation(const Matrix& orientation);
    // Throws std::runtime_error "invalid axis configuration" for parallel directions.
    void setOrientation(Direction look, Direction up);
    Matrix getOrientation() const;

    // The box volume (by shape type) times the block type's volume factor.
    float getEffectiveVolume() const;
    // The effective volume times 1000.
    float getEffectiveVolumeScaled() const;
    // Energy per second that a generator of this effective volume and material gives.
    static double getGeneratorEnergy(double effectiveVolume, const Material& material);

    double getBaseValue() const;
    // Money the undamaged block is worth.
    int getMoneyValue() const;
    // At least one unit of the block's own material, nothing of the others.
    Resources getResourceValue() const;

    // The block's volume, mass, durability, count, volume by type and the values of its type.
    BlockStatistics getStatistics() const;
    // Adds what only the block's type has (thrust, cargo, energy ...).
    void addTypeStatistics(BlockStatistics& statistics) const;

    // int32 id, the box (30 bytes), the material byte, the colour as int32
    // 0xAARRGGBB. Reading takes the shape type as stored, not from the block
    // type. It refuses a shape type outside 0..5 (std::runtime_error "unknown
    // SAT shape type: <type>"), a look or up outside 0..5 (std::invalid_argument
    // "Invalid direction type: <value>") and a bad material byte
    // (std::invalid_argument "Invalid material type: <tier>"); a failed read
    // leaves the block unchanged.
    void serialize(IOutDataStream& stream) const;
    void deserialize(IInDataStream& stream);

    // Attributes only: the box's corners, index, material, look, up, color.
    void toXml(boost::property_tree::ptree& element) const override;
    // Missing or unreadable attributes take their defaults: corners 0, Iron,
    // the material's block colour, "Hull", the identity orientation (also for
    // parallel look and up). A bad material or direction throws
    // std::invalid_argument; what was read before stays.
    void fromXml(const boost::property_tree::ptree& element) override;

private:
    // The box volume, plus the box's surface for thrusters.
    double getSizedVolume() const;
};

} // namespace Block

// The block type's category and the material tier: blocks that share it share a mesh group.
std::pair<int, int> getBlockGroupKey(const Block::Block& block);
