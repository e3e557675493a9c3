// Whether two block shapes overlap by more than a share of either one: the
// test that keeps a new block from being built into another while letting
// blocks that only share a face, or slopes that meet on their slanted faces,
// stand side by side.
//
// Boxes are in plan units, both in the plan's frame. Pure function: any thread.
#pragma once

class Box;

namespace gut
{

// False when the extents do not meet (a's upper >= b's lower and b's upper >
// a's lower on every axis, so a first). Otherwise, for a and then b, the 512
// cell centres of an 8 x 8 x 8 grid over its extent are sampled; the n of them
// inside its own shape are kept, and the overlap counts as too much when more
// than n x tolerance of them lie inside the other's shape (points on a face
// count as inside both times).
bool blocksOverlap(const Box& a, const Box& b, float tolerance);

} // namespace gut
