// Where text, or any block, sits in a box: the alignment flags that text
// drawing and the user interface share, and the offset that moves a block
// into its box by them.
//
// Boxes and blocks are given by their lower (top-left: smallest x and y) and
// upper (bottom-right) corners, in pixels with y growing downward.
//
// Threads: pure values and a pure function; any thread.
#pragma once

#include <glm/vec2.hpp>

// Flags, combined with |. Center centres across whichever axis no other flag
// claims: with Top or Bottom horizontally, with Left or Right vertically,
// alone both ways. WordWrap breaks text at the box's width; without it text
// breaks only at line feeds.
struct TextAlignment
{
    enum : int
    {
        Top = 1,
        Bottom = 2,
        Left = 4,
        Right = 8,
        Center = 0x10,
        WordWrap = 0x20,
    };
};

// The offset that moves the item into the box by the flags: Top and Left
// align the item's lower corner with the box's, Bottom and Right add the gap
// between the upper corners, and Center sets an axis, as the flags say above,
// to half of what the box's size exceeds the item's by: it centres an item
// given relative to the box's lower corner. Flags for neither side of an
// axis leave it 0.
glm::vec2 alignText(const glm::vec2& boxLower, const glm::vec2& boxUpper, const glm::vec2& itemLower,
                    const glm::vec2& itemUpper, int flags);
