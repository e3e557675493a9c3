/*
 * Decides whether convex shapes overlap by projecting their vertices onto candidate axes: a single
 * axis with a gap between the two intervals proves them apart, so the tests return at the first
 * one. The Box functions gather vertices, normals and edges through ShapeData and pass them on as
 * ShapeLists, which only borrow them. The yes-or-no test and the penetration test take the same
 * axes in the same order through project and forEachEdgeAxis; the second also keeps the axis of
 * least overlap and a contact point. The tree walk runs the yes-or-no test on pairs of cells,
 * while rays are clipped by ShapePlanes instead.
 */
#include "ConvexShapeTests.h"

#include "Plans/BlockPlanItem.h"
#include "Plans/Box.h"
#include "Plans/ShapeData.h"
#include "Plans/ShapePlanes.h"
#include "Plans/Sphere.h"
#include "Utilities/Matrix.h"
#include "Utilities/Plane.h"
#include "Utilities/Ray.h"
#include "Utilities/VectorMath.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>

namespace
{

// The start value of every running minimum here, negated for maximums. An interval that no vertex
// has touched stays inverted, from +infinity to -infinity, and so fails each overlap test without
// a check of its own.
constexpr float noBound = std::numeric_limits<float>::infinity();

// The interval of the vertices projected onto an axis, with the vertices at
// both ends (the first one found of equal projections).
struct Projection
{
    float min = noBound;
    float max = -noBound;
    glm::vec3 minVertex{0.0f};
    glm::vec3 maxVertex{0.0f};
};

// The results are in units of the axis's length: along an axis of length 2 every projection, and
// so every overlap taken from it, is twice the distance. Overlaps of different axes compare fairly
// only when the axes are of equal length.
Projection project(const glm::vec3* vertices, unsigned count, const glm::vec3& axis)
{
    Projection result;
    for (unsigned i = 0; i < count; ++i)
    {
        const float t = glm::dot(vertices[i], axis);
        if (t < result.min)
        {
            result.min = t;
            result.minVertex = vertices[i];
        }
        // Not an else of the test above, because the first vertex has to set both ends. With an
        // else, a single vertex, or vertices in falling order, would leave max at -infinity.
        if (t > result.max)
        {
            result.max = t;
            result.maxVertex = vertices[i];
        }
    }
    return result;
}

// An exact comparison, with no tolerance: it keeps out just the vectors that have no direction at
// all, which could be neither normalised nor divided by their squared length.
bool isZero(const glm::vec3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Calls visit(axis) for each normalised cross product of an edge of A with an
// edge of B, skipping parallel pairs, until visit returns false. False when it
// was stopped.
template <typename Visit> bool forEachEdgeAxis(const ShapeLists& a, const ShapeLists& b, const Visit& visit)
{
    for (unsigned i = 0; i < a.edgeCount; ++i)
    {
        for (unsigned j = 0; j < b.edgeCount; ++j)
        {
            // Two shapes can be apart although no face normal of either shows it, when an edge of
            // one passes an edge of the other; the gap then lies along the cross product of the
            // two. Three edges on each side give up to nine such axes. Parallel edges give a zero
            // vector, which has no direction to test.
            const glm::vec3 axis = glm::cross(a.edges[i], b.edges[j]);
            if (!isZero(axis) && !visit(normalizeFast(axis)))
                return false;
        }
    }
    return true;
}

// The mean of the vertices, not the centre of the volume: a corner with many vertices near it
// pulls the result its way. It serves only to choose the sign of a normal.
glm::vec3 centroid(const glm::vec3* vertices, unsigned count)
{
    // Without this an empty list would divide zero by zero and give NaN.
    if (count == 0)
        return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    for (unsigned i = 0; i < count; ++i)
        sum += vertices[i];
    return sum / float(count);
}

// The two vertices of greatest and the two of least projection onto an axis.
struct DeepestPairs
{
    glm::vec3 top[2];
    glm::vec3 bottom[2];
};

// Needs at least one vertex, since count - 1 would wrap around at 0. For projections 3, 1, 2, 5
// the order is vertices 1, 2, 0, 3, so top is vertices 3 and 0 and bottom is vertices 1 and 2. A
// single vertex fills all four places.
DeepestPairs deepestPairs(const glm::vec3* vertices, unsigned count, const glm::vec3& axis)
{
    std::vector<std::pair<float, unsigned>> order;
    for (unsigned i = 0; i < count; ++i)
        order.emplace_back(glm::dot(vertices[i], axis), i);
    // Stable, so that vertices of equal projection keep their order in the list and the same input
    // gives the same pairs, and with them the same contact point.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    const unsigned last = count - 1;
    const unsigned secondLast = count > 1 ? count - 2 : last;
    const unsigned secondFirst = count > 1 ? 1 : 0;
    return DeepestPairs{{vertices[order[last].second], vertices[order[secondLast].second]},
                        {vertices[order[0].second], vertices[order[secondFirst].second]}};
}

// The midpoint of the closest points of the two lines through the given pairs.
glm::vec3 edgeContact(const glm::vec3 (&onA)[2], const glm::vec3 (&onB)[2])
{
    const Ray edgeA(onA[0], onA[1] - onA[0]);
    const Ray edgeB(onB[0], onB[1] - onB[0]);
    glm::vec3 closestA, closestB;
    edgeA.closestPoints(edgeB, closestA, closestB);
    return (closestA + closestB) * 0.5f;
}

} // namespace

// Stores the pointers without copying, so the arrays must outlive this object.
ShapeLists::ShapeLists(const glm::vec3* vertices, unsigned vertexCount, const glm::vec3* normals,
                       unsigned normalCount, const glm::vec3* edges, unsigned edgeCount)
    : vertices(vertices), vertexCount(vertexCount), normals(normals), normalCount(normalCount), edges(edges),
      edgeCount(edgeCount)
{
}

// Borrows the vectors' storage: they must neither be destroyed nor grow while these lists are in
// use.
ShapeLists::ShapeLists(const std::vector<glm::vec3>& vertices, const std::vector<glm::vec3>& normals,
                       const std::vector<glm::vec3>& edges)
    : ShapeLists(vertices.data(), unsigned(vertices.size()), normals.data(), unsigned(normals.size()), edges.data(),
                 unsigned(edges.size()))
{
}

// With 8 vertices, 3 normals and 3 edges the normals start at buffer + 8 and the edges at buffer +
// 11, and the buffer must hold 14 vectors.
ShapeLists::ShapeLists(const glm::vec3* buffer, unsigned vertexCount, unsigned normalCount, unsigned edgeCount)
    : ShapeLists(buffer, vertexCount, buffer + vertexCount, normalCount, buffer + vertexCount + normalCount,
                 edgeCount)
{
}

bool separatingAxisTest(const ShapeLists& a, const ShapeLists& b)
{
    // An empty vertex list projects to an inverted interval, which separates.
    const auto overlaps = [&a, &b](const glm::vec3& axis)
    {
        const Projection onA = project(a.vertices, a.vertexCount, axis);
        const Projection onB = project(b.vertices, b.vertexCount, axis);
        // Intervals [0, 1] and [1, 2] separate here, as 1 >= 1: shapes that share only a face, as
        // neighbouring blocks do, are not reported as overlapping.
        return !(onB.min >= onA.max || onA.min >= onB.max);
    };
    // Both shapes' normals are needed, as a gap may show along a face of only one of them. The
    // order changes the time taken but not the answer, since one separating axis is enough.
    for (const ShapeLists* shape : {&a, &b})
    {
        for (unsigned i = 0; i < shape->normalCount; ++i)
        {
            if (!overlaps(shape->normals[i]))
                return false;
        }
    }
    return forEachEdgeAxis(a, b, overlaps);
}

bool separatingAxisTest(const std::vector<glm::vec3>& verticesA, const std::vector<glm::vec3>& verticesB,
                        const std::vector<glm::vec3>& normalsA, const std::vector<glm::vec3>& normalsB,
                        const std::vector<glm::vec3>& edgesA, const std::vector<glm::vec3>& edgesB)
{
    return separatingAxisTest(ShapeLists(verticesA, normalsA, edgesA), ShapeLists(verticesB, normalsB, edgesB));
}

bool separatingAxisTest(const glm::vec3* verticesA, unsigned vertexCountA, const glm::vec3* verticesB,
                        unsigned vertexCountB, const glm::vec3* normalsA, unsigned normalCountA,
                        const glm::vec3* normalsB, unsigned normalCountB, const glm::vec3* edgesA,
                        unsigned edgeCountA, const glm::vec3* edgesB, unsigned edgeCountB)
{
    return separatingAxisTest(ShapeLists(verticesA, vertexCountA, normalsA, normalCountA, edgesA, edgeCountA),
                              ShapeLists(verticesB, vertexCountB, normalsB, normalCountB, edgesB, edgeCountB));
}

// Unlike the yes-or-no test, the order of the axes matters here: on equal overlaps the earlier
// axis stays, so A's faces win over B's faces, and faces win over edge pairs. Without any axis it
// returns true with an infinite depth and a zero normal and contact.
bool separatingAxisPenetration(const ShapeLists& a, const ShapeLists& b, glm::vec3& contact, glm::vec3& normal,
                               float& depth)
{
    contact = glm::vec3(0.0f);
    normal = glm::vec3(0.0f);
    depth = noBound;

    // Tests one axis; on a new least overlap it becomes the normal and
    // chooseContact(projection of A, projection of B, aReachesIntoB) gives the
    // contact point, where aReachesIntoB says that maxA - minB is the smaller
    // overlap. False when the axis separates.
    const auto testAxis = [&](const glm::vec3& axis, const auto& chooseContact)
    {
        const Projection onA = project(a.vertices, a.vertexCount, axis);
        const Projection onB = project(b.vertices, b.vertexCount, axis);
        if (!(onA.max > onB.min && onA.min < onB.max))
            return false;
        // The two distances by which one shape could be moved along the axis to come free, one for
        // each way. For A at [0, 2] and B at [1.5, 4] they are 0.5 and 4, so the overlap is 0.5.
        // For B at [4, 5] inside A at [0, 10] they are 6 and 5: the overlap is 5, the way out, and
        // not the shared length of 1.
        const float aIntoB = onA.max - onB.min;
        const float bIntoA = onB.max - onA.min;
        const float overlap = std::min(aIntoB, bIntoA);
        if (overlap < depth)
        {
            depth = overlap;
            normal = axis;
            // Must come after normal is set, because rememberEdgeAxis reads the axis from there.
            // It gets both distances, so that each caller can tell from which side the shapes
            // meet.
            chooseContact(onA, onB, aIntoB, bIntoA);
        }
        return true;
    };

    // When A's upper end reaches into B's lower end, B's least vertex lies deepest in A; otherwise
    // its greatest does. With A at [0, 2] and B at [1.5, 4] the contact is B's vertex at 1.5.
    // Equal distances take the greatest.
    for (unsigned i = 0; i < a.normalCount; ++i)
    {
        // B's vertex deepest inside A.
        const auto deepestOfB = [&contact](const Projection&, const Projection& onB, float aIntoB, float bIntoA)
        { contact = aIntoB < bIntoA ? onB.minVertex : onB.maxVertex; };
        if (!testAxis(a.normals[i], deepestOfB))
            return false;
    }
    // The mirror case: with the same intervals A's upper end is the one inside B, so the contact
    // is A's vertex at 2. Equal distances again take the greatest.
    for (unsigned i = 0; i < b.normalCount; ++i)
    {
        // A's vertex deepest inside B.
        const auto deepestOfA = [&contact](const Projection& onA, const Projection&, float aIntoB, float bIntoA)
        { contact = aIntoB > bIntoA ? onA.minVertex : onA.maxVertex; };
        if (!testAxis(b.normals[i], deepestOfA))
            return false;
    }

    // For an edge axis the contact needs the two deepest vertices of each
    // shape, worked out once after the loop for the winning axis.
    bool edgeAxisWon = false;
    bool edgeAIntoB = false;
    glm::vec3 edgeAxis(0.0f);
    // Only notes the axis, as sorting the vertices for each new least overlap would be wasted on
    // axes that a later one beats. Edge axes come last, so once one has won, no face axis can take
    // the result back and the contact set by a face is replaced below.
    const auto rememberEdgeAxis = [&](const Projection&, const Projection&, float aIntoB, float bIntoA)
    {
        edgeAxisWon = true;
        edgeAIntoB = aIntoB < bIntoA;
        edgeAxis = normal;
    };
    if (!forEachEdgeAxis(a, b, [&](const glm::vec3& axis) { return testAxis(axis, rememberEdgeAxis); }))
        return false;
    if (edgeAxisWon)
    {
        // Both vertex lists hold something here, as deepestPairs requires: an empty one would have
        // separated the shapes on the first axis tested.
        const DeepestPairs pairsA = deepestPairs(a.vertices, a.vertexCount, edgeAxis);
        const DeepestPairs pairsB = deepestPairs(b.vertices, b.vertexCount, edgeAxis);
        // The edges that meet are on facing sides: A's upper pair against B's lower pair when A
        // reaches into B from below along the axis, and the other way round otherwise.
        contact = edgeAIntoB ? edgeContact(pairsA.top, pairsB.bottom) : edgeContact(pairsA.bottom, pairsB.top);
    }

    if (depth == 0.0f)
        return false;
    // Axes come in either sense, as a face normal may point away from B and a cross product
    // changes sign with its operands. Only the normal is turned; depth and contact hold for both
    // senses. When the centroids coincide the product is 0 and the axis stays as tested.
    if (glm::dot(centroid(b.vertices, b.vertexCount) - centroid(a.vertices, a.vertexCount), normal) < 0.0f)
        normal = -normal;
    return true;
}

bool separatingAxisPenetration(const std::vector<glm::vec3>& verticesA, const std::vector<glm::vec3>& verticesB,
                               const std::vector<glm::vec3>& normalsA, const std::vector<glm::vec3>& normalsB,
                               const std::vector<glm::vec3>& edgesA, const std::vector<glm::vec3>& edgesB,
                               glm::vec3& contact, glm::vec3& normal, float& depth)
{
    return separatingAxisPenetration(ShapeLists(verticesA, normalsA, edgesA), ShapeLists(verticesB, normalsB, edgesB),
                                     contact, normal, depth);
}

// ShapeLists hold bare pointers, so the ShapeData they come from must live through the test. As
// temporaries in the call's arguments they last until the whole expression ends; lists kept in a
// local variable would not have that guarantee.
bool satIntersects(const Box& a, const Box& b, const Matrix& placementB)
{
    return separatingAxisTest(ShapeData(a).lists(), ShapeData(b, placementB).lists());
}

// Both placements must lead into the same frame, as the projections of A and B are compared
// directly.
bool satIntersects(const Box& a, const Matrix& placementA, const Box& b, const Matrix& placementB)
{
    return separatingAxisTest(ShapeData(a, placementA).lists(), ShapeData(b, placementB).lists());
}

// Contact and normal come out in A's own frame, because only B is moved.
bool satPenetration(const Box& a, const Box& b, const Matrix& placementB, glm::vec3& contact, glm::vec3& normal,
                    float& depth)
{
    return separatingAxisPenetration(ShapeData(a).lists(), ShapeData(b, placementB).lists(), contact, normal,
                                     depth);
}

// Contact and normal come out in the frame that the two placements lead into.
bool satPenetration(const Box& a, const Matrix& placementA, const Box& b, const Matrix& placementB,
                    glm::vec3& contact, glm::vec3& normal, float& depth)
{
    return separatingAxisPenetration(ShapeData(a, placementA).lists(), ShapeData(b, placementB).lists(), contact,
                                     normal, depth);
}

// With no vertices the interval stays inverted and the first non-zero axis separates. The normal
// is the axis as given, turned if need be but not normalised.
bool sphereAxisPenetration(const std::vector<glm::vec3>& vertices, const Sphere& sphere,
                           const std::vector<glm::vec3>& axes, glm::vec3& normal, float& depth)
{
    normal = glm::vec3(0.0f);
    depth = noBound;
    for (const glm::vec3& axis : axes)
    {
        // Has to come before the division by the squared length, which would be zero.
        if (isZero(axis))
            continue;
        const float lengthSquared = glm::dot(axis, axis);
        float minVertex = noBound, maxVertex = -noBound;
        for (const glm::vec3& vertex : vertices)
        {
            const float t = glm::dot(vertex, axis) / lengthSquared;
            minVertex = std::min(minVertex, t);
            maxVertex = std::max(maxVertex, t);
        }
        const float center = glm::dot(sphere.center, axis) / lengthSquared;
        const float minSphere = center - sphere.radius;
        const float maxSphere = center + sphere.radius;
        if (!(minVertex < maxSphere && maxVertex > minSphere))
            return false;
        const float overlap = std::min(maxSphere - minVertex, maxVertex - minSphere);
        if (overlap < depth)
        {
            depth = overlap;
            normal = axis;
        }
    }
    if (depth == 0.0f)
        return false;
    if (glm::dot(sphere.center - centroid(vertices.data(), unsigned(vertices.size())), normal) < 0.0f)
        normal = -normal;
    return true;
}

// Runs the full penetration test and drops the normal and depth, so the two can never disagree on
// whether there is an overlap.
bool sphereAxisTest(const std::vector<glm::vec3>& vertices, const Sphere& sphere, const std::vector<glm::vec3>& axes)
{
    glm::vec3 normal;
    float depth = 0.0f;
    return sphereAxisPenetration(vertices, sphere, axes, normal, depth);
}

namespace
{

// The shape's vertices, and its face normals followed by its edges as axes.
void sphereTestLists(const Box& shape, std::vector<glm::vec3>& vertices, std::vector<glm::vec3>& axes)
{
    // No placement is applied, so the sphere has to be brought into the shape's own frame
    // beforehand.
    const ShapeData data(shape);
    vertices = data.vertices;
    axes = data.normals;
    axes.insert(axes.end(), data.edges.begin(), data.edges.end());
}

} // namespace

bool satSphereIntersects(const Box& shape, const Sphere& sphere)
{
    std::vector<glm::vec3> vertices, axes;
    sphereTestLists(shape, vertices, axes);
    return sphereAxisTest(vertices, sphere, axes);
}

bool satSpherePenetration(const Box& shape, const Sphere& sphere, glm::vec3& normal, float& depth)
{
    std::vector<glm::vec3> vertices, axes;
    sphereTestLists(shape, vertices, axes);
    return sphereAxisPenetration(vertices, sphere, axes, normal, depth);
}

bool rayIntersectsShape(const Box& shape, const Matrix& m, const Ray& ray, glm::vec3& entry, glm::vec3& exit,
                        float tMin, float tMax)
{
    // Narrows this function's own copies of tMin and tMax; the caller's values stay as they were.
    // The points below must therefore be worked out after it, and are left unset on a miss.
    if (!ShapePlanes(shape, m).clip(ray, tMin, tMax))
        return false;
    entry = ray.origin + ray.direction * tMin;
    exit = ray.origin + ray.direction * tMax;
    return true;
}

bool rayIntersectsShape(const Box& shape, const Matrix& m, const Ray& ray, glm::vec3& entry, float tMin, float tMax)
{
    glm::vec3 exit;
    return rayIntersectsShape(shape, m, ray, entry, exit, tMin, tMax);
}

bool rayIntersectsShape(const Box& shape, const Matrix& m, const Ray& ray, float tMin, float tMax)
{
    glm::vec3 entry, exit;
    return rayIntersectsShape(shape, m, ray, entry, exit, tMin, tMax);
}

// Separated cells are dropped together with all pairs below them, which is what spares testing
// every leaf against every other. Sets of pointers are ordered by address, so the order in which
// callers meet the items may differ from run to run.
template <typename T>
bool bspTreesIntersect(const BspTree<T>& a, const BspTree<T>& b, const Matrix& placementB, std::set<T>& itemsA,
                       std::set<T>& itemsB)
{
    itemsA.clear();
    itemsB.clear();
    using Node = typename BspTree<T>::Node;
    const Node* rootA = a.getNode(0);
    const Node* rootB = b.getNode(0);

    // Every cell is an axis-aligned box of its tree, so the roots' axes serve all cells.
    std::vector<glm::vec3> normalsA, edgesA, normalsB, edgesB;
    rootA->box.getNormals(normalsA);
    rootA->box.getEdges(edgesA);
    rootB->box.getNormals(normalsB, placementB);
    rootB->box.getEdges(edgesB, placementB);

    // Pairs of the next level go into a vector of their own, because adding to level while the
    // loop runs over it could move its storage and leave nodeA and nodeB dangling.
    std::vector<std::pair<const Node*, const Node*>> level{{rootA, rootB}}, nextLevel, leafPairs;
    std::vector<glm::vec3> verticesA, verticesB;
    const auto children = [](const BspTree<T>& tree, const Node* node)
    {
        std::vector<const Node*> result;
        for (const int child : {node->first, node->second})
        {
            if (child != -1)
                result.push_back(tree.getNode(child));
        }
        return result;
    };
    while (!level.empty())
    {
        nextLevel.clear();
        for (const auto& [nodeA, nodeB] : level)
        {
            nodeA->box.getVertices(verticesA);
            nodeB->box.getVertices(verticesB, placementB);
            if (!separatingAxisTest(verticesA, verticesB, normalsA, normalsB, edgesA, edgesB))
                continue;
            if (!nodeA->hasChildren() && !nodeB->hasChildren())
            {
                leafPairs.emplace_back(nodeA, nodeB);
                continue;
            }
            // A leaf stands for itself against the other node's children.
            const std::vector<const Node*> childrenA = nodeA->hasChildren() ? children(a, nodeA)
                                                                            : std::vector<const Node*>{nodeA};
            // Two cells with two children each give four pairs; a leaf against such a cell gives
            // two. At least one side goes down a level each time, so the walk ends even when the
            // trees differ in depth.
            const std::vector<const Node*> childrenB = nodeB->hasChildren() ? children(b, nodeB)
                                                                            : std::vector<const Node*>{nodeB};
            for (const Node* childA : childrenA)
            {
                for (const Node* childB : childrenB)
                    nextLevel.emplace_back(childA, childB);
            }
        }
        std::swap(level, nextLevel);
    }

    const auto collectItems = [](const BspTree<T>& tree, const Node* leaf, std::set<T>& items)
    {
        if (leaf->items == nullptr)
            return;
        for (const int entry : *leaf->items)
            items.insert(tree.getEntries()[std::size_t(entry)].value);
    };
    // A leaf may stand in several pairs and is then collected again each time; the sets keep one
    // copy of each item.
    for (const auto& [leafA, leafB] : leafPairs)
    {
        collectItems(a, leafA, itemsA);
        collectItems(b, leafB, itemsB);
    }
    // One set may be filled although the result is false, when the overlapping leaves of the other
    // tree hold no items.
    return !itemsA.empty() && !itemsB.empty();
}

// The template's body is visible only here, so a tree of another item type needs its own line
// below, or its callers fail to link.
template bool bspTreesIntersect(const BspTree<BlockPlanItem*>&, const BspTree<BlockPlanItem*>&, const Matrix&,
                                std::set<BlockPlanItem*>&, std::set<BlockPlanItem*>&);
template bool bspTreesIntersect(const BspTree<const BlockPlanItem*>&, const BspTree<const BlockPlanItem*>&,
                                const Matrix&, std::set<const BlockPlanItem*>&, std::set<const BlockPlanItem*>&);
template bool bspTreesIntersect(const BspTree<int>&, const BspTree<int>&, const Matrix&, std::set<int>&,
                                std::set<int>&);
