// The text builder: one line of glyph quads in device coordinates.

#include "VertexData.h"

#include "Ildermoor/Rendering/Text/Font.h"
#include "Ildermoor/Rendering/Text/Glyph.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace
{

// How far an italic glyph's top edge leans right, per pixel of its height.
constexpr float textItalicShear = 0.2f;
// The line is raised by this share of the font size, in single precision.
constexpr float textRaisePerSize = 0.16666667f;

bool isTextLineBreak(char16_t unit)
{
    return unit == u'\n' || unit == u'\r';
}

// Pixels of the target, y down from its top-left corner, to device
// coordinates, y up: each corner is raised, cut toward zero to a whole pixel
// and scaled by the reciprocals of the target size.
struct TextDeviceMapping
{
    float inverseWidth;
    float inverseHeight;
    float raise;

    float x(float pixelX) const { return (std::trunc(pixelX) * inverseWidth - 0.5f) * 2.0f; }
    float y(float pixelY) const { return ((1.0f - std::trunc(pixelY + raise) * inverseHeight) - 0.5f) * 2.0f; }
};

// Writes the quads of the text's first units (line breaks skipped) into the
// arrays, which hold 4 vertices and 6 indices per character; the corners of
// the characters after them stay zero.
void writeTextQuads(VertexData& data, const std::u16string& text, size_t units, Font& font, bool italic,
                    const TextDeviceMapping& toDevice)
{
    const Color white(1.0f, 1.0f, 1.0f);
    const float lineTop = float(font.getLineHeight());
    float pen = 0.0f;
    uint32_t first = 0;
    FullVertex* corner = data.vertices.data();
    uint32_t* index = data.indices.data();
    for (size_t i = 0; i < units; ++i)
    {
        const char16_t unit = text[i];
        if (isTextLineBreak(unit))
            continue;
        // Used up before the next look-up, which may move the record.
        const Glyph& glyph = font.getGlyph(int(unit));
        const float left = pen + glyph.offsetX;
        const float right = left + glyph.width;
        const float top = lineTop + glyph.offsetY;
        const float shear = italic ? textItalicShear * glyph.height : 0.0f;
        const float deviceTop = toDevice.y(top);
        const float deviceBottom = toDevice.y(top + glyph.height);
        const float texRight = glyph.texLeft + glyph.texWidth;
        const float texBottom = glyph.texTop + glyph.texHeight;

        corner[0].position = {toDevice.x(left + shear), deviceTop, 0.0f};
        corner[0].texcoord = {glyph.texLeft, glyph.texTop};
        corner[1].position = {toDevice.x(right + shear), deviceTop, 0.0f};
        corner[1].texcoord = {texRight, glyph.texTop};
        corner[2].position = {toDevice.x(left), deviceBottom, 0.0f};
        corner[2].texcoord = {glyph.texLeft, texBottom};
        corner[3].position = {toDevice.x(right), deviceBottom, 0.0f};
        corner[3].texcoord = {texRight, texBottom};
        for (int k = 0; k < 4; ++k)
            corner[k].color = white;
        corner += 4;

        // Top-left, bottom-left, top-right and top-right, bottom-left,
        // bottom-right: counter-clockwise once y points up.
        index[0] = first;
        index[1] = first + 2;
        index[2] = first + 1;
        index[3] = first + 1;
        index[4] = first + 2;
        index[5] = first + 3;
        index += 6;
        first += 4;

        pen += glyph.advance;
    }
    std::fill(corner, data.vertices.data() + data.vertices.size(), FullVertex());
    std::fill(index, data.indices.data() + data.indices.size(), 0u);
}

} // namespace

void VertexData::createText(const std::u16string& text, Font& font, int size, bool italic)
{
    // The text is placed in the current render target's pixels.
    const Rendering& rendering = requireRendering("VertexData::createText");

    const size_t characters =
        size_t(std::count_if(text.begin(), text.end(), [](char16_t unit) { return !isTextLineBreak(unit); }));
    vertices.resize(characters * 4);
    indices.resize(characters * 6);

    const glm::vec2 targetSize = rendering.getRenderTargetSize();
    const TextDeviceMapping toDevice{1.0f / targetSize.x, 1.0f / targetSize.y, float(-size) * textRaisePerSize};
    // A glyph loaded on the way may grow or empty the atlas, which moves
    // every glyph placed before: the quads written until then would show
    // other pixels. Then the glyphs are loaded first, as many as the atlas
    // holds together, and the quads written again from records that stay.
    const uint32_t generation = font.getGeneration();
    writeTextQuads(*this, text, text.size(), font, italic, toDevice);
    if (font.getGeneration() != generation)
        writeTextQuads(*this, text, font.holdGlyphs(text, 0), font, italic, toDevice);
}
