// A small spatial index of boxes under integer ids: one axis-aligned region
// that halves itself along its longest axis, cell by cell, until its cells
// reach a minimum size, and answers which ids have a box overlapping a given
// box. Built on the stack of one plan operation and thrown away afterwards.
//
// Overlap is boxesIntersect (position and size only), which is asymmetric on
// purpose: an inserted box is tested as the first argument against the cells,
// and on a query the cells and stored boxes are the first argument against
// the query box. So a query box whose lower face lies on a stored box's upper
// face finds it, one whose upper face lies on its lower face does not.
//
// Each node is a tree by value: copies are deep and independent. Not locked:
// one thread per tree.
#pragma once

#include "Plans/Box.h"

#include <glm/vec3.hpp>
#include <set>
#include <vector>

class BoxTree
{
public:
    struct Item
    {
        int id;
        Box box;
    };

    // A leaf over the box's position and size (its type and orientation are
    // passed on to the children unchanged). A node splits only while its
    // size exceeds minSize on all three axes; children inherit minSize.
    BoxTree(const Box& box, const glm::vec3& minSize);

    // Stores the box under the id in every leaf it overlaps, creating
    // children on the way. A box whose upper face lies exactly on a split
    // plane goes into both halves, one whose lower face lies on it into the
    // upper half only.
    void insert(int id, const Box& box);
    // Stores the item in this node unless one with the id is already here
    // (the first box then stays).
    void addItem(int id, const Box& box);
    // Splits this node into its upper and lower half along its longest axis
    // (ties go to y over x, z over both). Throws std::runtime_error "Can not
    // create children when there are already children present." when the
    // node has children, and then changes nothing.
    void createChildren();
    // Adds the id of every stored box that overlaps the box.
    void query(const Box& box, std::set<int>& ids) const;

    const Box& getBox() const { return box; }
    const glm::vec3& getMinSize() const { return minSize; }
    // Empty, or the upper half followed by the lower half.
    const std::vector<BoxTree>& getChildren() const { return children; }
    const std::vector<Item>& getItems() const { return items; }

private:
    bool isLeafBySize() const;

    Box box;
    glm::vec3 minSize;
    std::vector<BoxTree> children;
    std::vector<Item> items;
};
