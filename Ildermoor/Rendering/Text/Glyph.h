// Where one character of a Font is drawn from and to: nine 32-bit floats.
//
// The quad and the texture rectangle include a margin of one pixel on every
// side of the glyph's bitmap, so that nearest-filtered edges stay clear of the
// neighbouring glyphs. Quad values are whole pixels relative to the pen on
// the baseline, y growing downward; texture values are fractions of the atlas
// size that the record was made for, t counted from the atlas's top row. A
// record of all zeros stands for a character that could not be loaded.
#pragma once

struct Glyph
{
    float advance = 0.0f;   // pixels the pen moves on after this character
    float offsetX = 0.0f;   // quad's left edge relative to the pen
    float offsetY = 0.0f;   // quad's top edge relative to the baseline, down positive
    float width = 0.0f;     // bitmap width + 2
    float height = 0.0f;    // bitmap rows + 2
    float texLeft = 0.0f;   // atlas column of the quad's left edge / atlas width
    float texTop = 0.0f;    // atlas row of the quad's top edge / atlas height
    float texWidth = 0.0f;  // width / atlas width
    float texHeight = 0.0f; // height / atlas height

    bool operator==(const Glyph& other) const = default;
};
