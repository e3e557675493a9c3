// The state that the style generator and its ship elements share while a
// style is being built: a copy of the description (every field under its own
// name, through the base), the random source every element draws from, the
// index manager that numbers the nodes and the nodes made so far.
//
// Draws per service, in order (raw values of the random source):
// - newNode: none.
// - randomSize: getVector for the size, z then y then x (3), then the factor (1).
// - pickPerpendicular: at a generator's first call three getBool (3) that fix
//   the symmetric answers; then one getBool (1) unless the generator is
//   symmetric or the direction value lies outside 0..5.
// - addAntennas: getInt(0, maxAntennas) (1; none when maxAntennas is 0).
// - addDecorations: nothing when along is parallel to side; else the plate
//   count getInt(2, 8) (1), the thickness getFloat(0.05, 0.1) (1) and, along
//   y only, a size factor getFloat(0.8, 1.2) (1).
//
// The nodes belong to the generator, in creation order, until the caller takes
// them; the elements only point at them. Threads: one generator, its elements
// and its random source belong to one thread.
#pragma once

#include "Generation/CraftStyleDescription.h"
#include "Plans/Direction.h"
#include "Utilities/IndexManager.h"

#include <array>
#include <glm/vec3.hpp>
#include <list>
#include <memory>
#include <optional>

class CraftStyleNode;
class Random;

class CraftStyleGenerator : public CraftStyleDescription
{
public:
    // Never owned; it must outlive the generator.
    Random& random;
    // Numbers the nodes 0, 1, 2, ...
    IndexManager indexManager;
    // Every node made and not yet taken, in creation order.
    std::list<std::unique_ptr<CraftStyleNode>> nodes;

    CraftStyleGenerator(Random& random, const CraftStyleDescription& description);
    CraftStyleGenerator(const CraftStyleGenerator&) = delete;
    CraftStyleGenerator& operator=(const CraftStyleGenerator&) = delete;
    // Deletes the nodes still held.
    ~CraftStyleGenerator();

    // A default node with the next free index and the colour (204, 204, 204),
    // appended to the nodes.
    CraftStyleNode* newNode();
    // A size around baseSize times scale, spread by variation on both sides.
    glm::vec3 randomSize();
    // A positive direction perpendicular to the given one: the fixed choice of
    // its axis when symmetric, else one of the axis' two candidates at random.
    Direction pickPerpendicular(Direction direction);
    // Up to maxAntennas thin antennas on top of every block of the node.
    void addAntennas(CraftStyleNode& node);
    // A row of 2 to 8 thin plates on the node's side face, spaced along the
    // other direction; nothing when along is parallel to side.
    void addDecorations(CraftStyleNode& node, Direction side, Direction along);

private:
    // Per axis x, y, z: the first candidate, the second and the fixed answer.
    struct PerpendicularChoice
    {
        Direction first;
        Direction second;
        Direction fixed;
    };

    // Drawn at the first pick and kept, so that a seeded generator answers the
    // same whatever other generators did before it.
    const std::array<PerpendicularChoice, 3>& perpendicularChoices();

    std::optional<std::array<PerpendicularChoice, 3>> choices;
};
