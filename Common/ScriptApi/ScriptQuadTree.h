// Quad trees of points in scripts: the Lua type QuadTree, a QuadTree of vec2
// points whose distance is the squared distance in single precision.
//
// Lua name "QuadTree", metatable "Vantrel.ScriptQuadTree"; every kind of
// script has it. No properties.
//   QuadTree(lower, upper, maxDepth)   a tree over the rectangle between the
//                        vec2 corners; maxDepth an "int" argument (truncated,
//                        low 32 bits). QuadTree() logs "this ScriptQuadTree
//                        constructor should never be called" and gives nil.
//   t:insert(p)          stores a copy of the vec2 p (points outside the
//                        bounds are dropped unless maxDepth <= 0)
//   t:get(center, r)     one new vec2 per stored point strictly inside the
//                        circle ("float" radius; its sign does not matter), in
//                        the tree's query order; fails when the results would
//                        not fit on the Lua stack
//   t:nearest(x, y [, maxDistance])   the x and y of the nearest stored point,
//                        or nil, nil. x and y are "float" arguments, y checked
//                        first. A number as the fourth argument limits the
//                        search; nil, a boolean, a string or an object mean no
//                        limit; a table, function, thread or light userdata
//                        fails "invalid type '<type>' at stack position 4".
//                        Among equally near points the last one in query
//                        order wins without a limit, the first one with it.
//
// Copies (a tree pushed into another state) are deep.
// Threads: one thread at a time, that of the script holding the tree.
#pragma once

#include "QuadTree.h"
#include "Scripting/UserObject.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

class ScriptTypeInfo;

class ScriptQuadTree : public QuadTree<glm::vec2>, public UserObject
{
public:
    // Always throws std::runtime_error: a tree needs its corners and depth, so
    // the type's maker may copy trees but never make a default one.
    ScriptQuadTree();
    ScriptQuadTree(const glm::vec2& lower, const glm::vec2& upper, int32_t maxDepth);

    // The points strictly inside the circle, in query order.
    std::vector<glm::vec2> get(const glm::vec2& center, float radius) const;
    // Starts from a candidate near the point (in the deepest node around it
    // or the nearest ancestor that holds any) and looks for nearer points
    // within its distance; ties go to the last one found.
    std::optional<glm::vec2> nearest(const glm::vec2& point) const;
    // Only points strictly within maxDistance; ties go to the first one found.
    std::optional<glm::vec2> nearest(const glm::vec2& point, float maxDistance) const;
};

template <typename T> ScriptTypeInfo* scriptTypeInfo();
template <> ScriptTypeInfo* scriptTypeInfo<ScriptQuadTree>();
