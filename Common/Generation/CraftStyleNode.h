// One node of a craft style: the kind of block the plan generator creates for
// it (type, colour, orientation, size range) and the attach rules that say
// what may grow on such a block.
//
// Sizes and positions are in plan units; the factors are per component. The
// node named "root" is where growth begins.
//
// Stream form, in this order: name (string), type int32, index int32,
// minChildren uint32, maxChildren uint32, maxRepetitions int32, sizeFrom,
// sizeTo, parentSizeFactor, parentPositionFactor (three float32 each), colour
// (int32 0xAARRGGBB), look and up (1 byte each), the rule count int32 and the
// rules: 82 bytes plus the name's and the rules'. The XML form is a "node"
// element with a "name" attribute, one "specifics" child holding the values
// and one "attachRule" child per rule. A plain value; no lock.
#pragma once

#include "Generation/AttachRule.h"
#include "Persistence/Serializable.h"
#include "Persistence/XmlSerializable.h"
#include "Plans/Direction.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class Random;

class CraftStyleNode : public XmlSerializable, public Serializable
{
public:
    // Free text; validation messages name the node by it.
    std::string name;
    // The block type id of the created block.
    int32_t type = 1;
    // The node's identifier within its style; rules name their target by it.
    int32_t index = 0;
    uint32_t minChildren = 0;
    uint32_t maxChildren = 0;
    // How often the node may repeat along a chain of parent blocks.
    int32_t maxRepetitions = 0;
    // The range a drawn size is taken from; it is added to the parent's share.
    glm::vec3 sizeFrom{0.0f};
    glm::vec3 sizeTo{0.0f};
    // The share of the parent block's size the new size starts from.
    glm::vec3 parentSizeFactor{0.0f};
    // The share of the parent block's position the new position starts from.
    glm::vec3 parentPositionFactor{1.0f};
    Color color{0xFFFFFFFFu};
    Direction look{DirectionType::PositiveZ};
    Direction up{DirectionType::PositiveY};
    std::vector<AttachRule> rules;

    // The first rule whose target is index; throws std::invalid_argument
    // "index does not exist" when there is none.
    AttachRule& getRule(int32_t index);
    const AttachRule& getRule(int32_t index) const;

    // Draws one of the direction ranges of the first rule whose target is
    // index and returns 0; returns 1 with from and to unchanged when there is
    // no such rule or it has no directions (later rules of that index are not
    // consulted). Draws getInt(count - 1): 1 raw value, none for a single
    // direction.
    int getRandomDirection(int32_t index, glm::vec3& from, glm::vec3& to, Random& random) const;

    void toXml(boost::property_tree::ptree& element) const override;
    // Never fails on content: see CraftStyleXmlForm.cpp for the values that
    // missing or unreadable attributes give.
    void fromXml(const boost::property_tree::ptree& element) override;

    void serialize(IOutDataStream& stream) const override;
    // Appends the rules read to the node's rules. A failed read leaves what
    // was read before it.
    void deserialize(IInDataStream& stream) override;

    bool operator==(const CraftStyleNode& other) const;

private:
    // The first rule whose target is index; nullptr when there is none.
    const AttachRule* findRule(int32_t index) const;
};
