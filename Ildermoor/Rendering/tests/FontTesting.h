// Tools of the font tests: the glyphs FreeType itself renders, as the values
// to compare a Font's records and atlas with, and where a record says the pen
// stood when its glyph was placed.
#pragma once

#include "Ildermoor/Rendering/Text/Glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <boost/filesystem.hpp>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// The sans font that the asset set-up copies into the data folder.
inline const char* const fontTestFile = "data/fonts/Xolonium.ttf";

// One glyph as FreeType renders it: metrics in whole pixels and the coverage
// bytes, rows top first without padding.
struct ReferenceGlyph
{
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

// A FreeType library and face of its own, apart from the ones the fonts share.
class ReferenceFace
{
public:
    explicit ReferenceFace(const std::string& path = fontTestFile)
    {
        EXPECT_TRUE(boost::filesystem::exists(path)) << path << " is made by the asset set-up (test AssetSetup)";
        EXPECT_EQ(FT_Init_FreeType(&library), 0);
        EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
    }
    ~ReferenceFace() { FT_Done_FreeType(library); }
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    // The glyph rendered with its origin at the pen (in pixels, y up).
    ReferenceGlyph render(int character, int size, int penX = 0, int penY = 0) const
    {
        ReferenceGlyph glyph;
        if (face == nullptr)
            return glyph;
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
        FT_Vector pen{FT_Pos(penX) * 64, FT_Pos(penY) * 64};
        FT_Set_Transform(face, nullptr, &pen);
        EXPECT_EQ(FT_Load_Char(face, FT_ULong(character), FT_LOAD_RENDER), 0) << character;
        const FT_GlyphSlot slot = face->glyph;
        glyph.advance = int(slot->advance.x / 64);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = int(slot->bitmap.width);
        glyph.rows = int(slot->bitmap.rows);
        for (int j = 0; j < glyph.rows; ++j)
            for (int i = 0; i < glyph.width; ++i)
                glyph.coverage.push_back(slot->bitmap.buffer[j * slot->bitmap.pitch + i]);
        return glyph;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// Where the pen stood when the glyph was placed, in atlas pixels, y up from
// the bottom edge: undone from the record's quad offsets and texture
// position in an atlas of the given edge.
struct PenPosition
{
    int x = 0;
    int y = 0;
    bool operator==(const PenPosition&) const = default;
};

inline PenPosition penOf(const Glyph& glyph, int atlasEdge)
{
    const float edge = float(atlasEdge);
    return {int(glyph.texLeft * edge - glyph.offsetX), int(glyph.offsetY + edge - glyph.texTop * edge)};
}

inline void PrintTo(const PenPosition& pen, std::ostream* out)
{
    *out << "(" << pen.x << ", " << pen.y << ")";
}
