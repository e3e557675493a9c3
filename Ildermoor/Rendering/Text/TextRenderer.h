// Text on the current render target: one font (name, pixel size, bold) and an
// italic style, drawn aligned in a box, at a point, with a black outline or
// drop shadow, and as the debug overlay's queue of lines. Instances are light
// (a font description and a queue): make one for a draw and let it go.
//
// Every line is drawn from its mesh in the TextMeshCache, moved into place by
// the "text" shader's uniform "textPosition", so steady text costs a look-up,
// a uniform and a draw per line and frame. A line with more glyphs than its
// font's atlas can hold at once (Font::holdGlyphs; many large ones) is drawn
// in runs that it can hold, a mesh each, emptying the atlas between them. The static members are the
// services that the user interface shares: line breaking (TextLayout.cpp),
// the mesh cache and its ageing and clearing.
//
// Units: pixels of the current render target, origin at its top-left corner,
// y downward; a box runs from lower (top-left) to upper (bottom-right).
// Positions are cut to whole pixels when drawn (held at the ends of the int
// range beyond it). Widths are sums of glyph advances, heights the font's
// line height times the number of lines. A line is built and drawn only as
// far as it can reach into the target: the units wholly left or right of it
// are left out of its mesh, and a line wholly above or below it draws
// nothing, so a line of a million characters costs about what a screenful
// costs.
//
// Drawing returns the height drawn: line height times the number of lines,
// which an empty text (one empty line) or a trailing line feed (an empty
// last line) count too. Alignment (TextAlignment flags), for line i of n
// with width w in a box W x H, from the box's lower corner:
// - x: 0; W - w with Right; (W - w) / 2 with Center and Top or Bottom, or
//   with Center alone (Left adds nothing);
// - y: with Bottom H - (n - i) lh, else with Top i lh, else with Center the
//   lines centred as a block, (H - n lh) / 2 + i lh, else i lh (the lines
//   stacked from the box's top).
// Each draw sets the blend mode Alpha and leaves it; depth and culling are the
// caller's.
//
// Errors: drawing and mesh requests without a reachable Rendering throw
// std::runtime_error. Text in a font without a file, and characters without
// glyphs, draw nothing and measure 0; nothing is logged.
//
// Threads: the thread of the GL context only; the caches are not locked.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <vector>

class Color;
class Font;
class Mesh;
class Shader;

class TextRenderer
{
public:
    // One queued debug line and where it goes; (0, 0) is no position: the
    // line flows into the queue's columns.
    struct QueuedText
    {
        std::u16string text;
        int x = 0;
        int y = 0;
    };

    // "Xolonium" at 13 pixels, neither bold nor italic.
    TextRenderer();
    TextRenderer(const std::string& fontName, int size, bool bold, bool italic);
    ~TextRenderer();

    // Lines that fit maxWidth in the font, in four steps: a run of word
    // characters wider than maxWidth gets a line feed before the character
    // that overflows (a first character wider than maxWidth thus follows an
    // empty line and stands alone); a run of blanks the same; the text is cut
    // at every line feed into paragraphs (an empty one gives an empty line);
    // each paragraph is filled word by word, a word that overflows the line
    // starting the next one. Blanks are spaces and tabs: they never break a
    // line, end the line they follow (overflowing it if need be) and never
    // start a line of a filled paragraph. Every other unit, 13 included, is
    // a word character.
    static std::vector<std::u16string> layoutText(const std::u16string& text, float maxWidth,
                                                  const std::string& fontName, int size, bool bold);
    // The same through UTF-16.
    static std::vector<std::string> layoutText(const std::string& text, float maxWidth, const std::string& fontName,
                                               int size, bool bold);

    // The cached mesh of one line (TextMeshCache), built when needed with the
    // FontCache's font of the name, size and bold; valid until the next
    // request, ageing pass or clear.
    static Mesh& getTextMesh(const std::u16string& line, const std::string& fontName, int size, const Color& color,
                             bool bold, bool italic, int layer);
    static Mesh& getTextMesh(const std::string& line, const std::string& fontName, int size, const Color& color,
                             bool bold, bool italic, int layer);
    // Once per frame, at the end of Rendering::present: meshes not asked for
    // in the last three frames go, and the FontCache's frame ends (its fonts
    // may go from now on).
    static void ageMeshCache();
    // Every text mesh and every font of the FontCache; at shutdown.
    static void clearMeshCache();

    const std::string& getFontName() const { return fontName; }
    int getSize() const { return size; }
    bool isBold() const { return bold; }
    bool isItalic() const { return italic; }

    // Sum of the advances (italic plays no part).
    int getTextWidth(const std::u16string& text) const;
    int getTextWidth(const std::string& text) const;
    // The text laid out at maxWidth: the widest line's width and line height
    // times the number of lines.
    glm::vec2 measureText(const std::u16string& text, float maxWidth) const;
    glm::vec2 measureText(const std::string& text, float maxWidth) const;

    // The text aligned in the box with the caller's shader, which receives
    // the atlas as "diffuseTexture" and is bound here. With WordWrap the
    // lines are laid out at the box's width, otherwise cut at line feeds.
    int render(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
               const Color& color, Shader& shader, int layer) const;
    // The same with a "text" shader of its own.
    int render(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
               const Color& color, int layer) const;
    int render(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags, const Color& color,
               int layer) const;
    // Top | Left at the point (upper corner (0, 0)), white where no colour is given.
    int renderText(const std::u16string& text, int x, int y, int layer) const;
    int renderText(const std::string& text, int x, int y, int layer) const;
    int renderText(const std::string& text, int x, int y, const Color& color, int layer) const;
    int renderText(const std::u16string& text, int x, int y, const Color& color, int layer) const;
    // The lines cut at line feeds, line i at position + (0, i lh), without
    // alignment; upper plays no part.
    int renderAt(const std::u16string& text, const glm::vec2& position, const glm::vec2& upper, const Color& color,
                 Shader& shader, int layer) const;
    // Eight black copies moved by (+1, +1), (+1, 0), (+1, -1), (-1, +1),
    // (-1, 0), (-1, -1), (0, +1), (0, -1), then the text; the box forms align
    // (render), the point forms do not (renderAt). Returns the last height.
    int renderOutlined(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                       const Color& color, int layer) const;
    int renderOutlined(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                       const Color& color, int layer) const;
    int renderOutlined(const std::u16string& text, int x, int y, const Color& color, int layer) const;
    int renderOutlined(const std::string& text, int x, int y, const Color& color, int layer) const;
    // One black copy moved by (-1, +1), then the text; forms as above.
    int renderShadowed(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                       const Color& color, int layer) const;
    int renderShadowed(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                       const Color& color, int layer) const;
    int renderShadowed(const std::u16string& text, int x, int y, const Color& color, int layer) const;
    int renderShadowed(const std::string& text, int x, int y, const Color& color, int layer) const;
    // One laid-out line with its top-left corner at the position, with the
    // bound shader: sets "textPosition" and draws the line's mesh. Should
    // building the mesh have added glyphs to the atlas, the atlas is uploaded
    // and the shader bound again first.
    void renderLine(const std::u16string& line, const glm::vec2& position, const Color& color, Shader& shader,
                    int layer) const;

    // The debug overlay's lines of the current frame, in the order queued.
    void queueText(const std::u16string& text, int x, int y);
    void clearQueue();
    const std::vector<QueuedText>& getQueue() const { return queue; }
    // White, Top | Left: positioned entries at their positions; the others
    // line by line in columns 500 pixels apart from (x, y), a column ending
    // before the entry whose lines would take it below the target's bottom
    // (counted at size x 1.2 per line).
    void renderQueue(int x, int y, int layer) const;
    // Positioned entries each in the box from its position to the position
    // + (1000, 1000), the others joined by line feeds as one text in the
    // given box, all with the flags, colour and layer.
    void renderQueue(const glm::vec2& lower, const glm::vec2& upper, int flags, const Color& color, int layer) const;

private:
    std::string fontName = "Xolonium";
    int size = 13;
    bool bold = false;
    bool italic = false;
    std::vector<QueuedText> queue;

    // One line as it is drawn: the part of it that can reach into the target
    // (the whole line when it is empty), the line's own top-left corner, and
    // the pen in whole pixels right of it where that part starts. A hidden
    // line (nothing of it can reach into the target) is not drawn.
    struct PlacedLine
    {
        std::u16string shown;
        glm::vec2 position{0.0f};
        int64_t pen = 0;
        bool hidden = false;
    };

    Font& getFont() const;
    // The atlas, uploaded when glyphs were added, as "diffuseTexture"; binds.
    static void bindAtlas(Font& font, Shader& shader);
    // The lines of the text aligned in the box, or from the point down.
    std::vector<PlacedLine> placeText(Font& font, const std::u16string& text, const glm::vec2& lower,
                                      const glm::vec2& upper, int flags) const;
    std::vector<PlacedLine> placeTextAt(Font& font, const std::u16string& text, const glm::vec2& position) const;
    static PlacedLine placeLine(Font& font, const std::u16string& line, const glm::vec2& position);
    // Black copies of the lines moved by the offsets, then the lines in the
    // colour, with the shader bound once; the height drawn.
    int drawPlacedText(Font& font, const std::vector<PlacedLine>& lines, std::span<const glm::vec2> blackOffsets,
                       const Color& color, Shader& shader, int layer) const;
    void drawPlacedLine(Font& font, const PlacedLine& line, const glm::vec2& offset, const Color& color, Shader& shader,
                        int layer) const;
    // Black copies of the text moved by the offsets, then the text, with one
    // "text" shader: aligned in the box (render), or at the point (renderAt).
    int renderOverBlackCopies(std::span<const glm::vec2> offsets, const std::u16string& text, const glm::vec2& lower,
                              const glm::vec2& upper, int flags, const Color& color, int layer) const;
    int renderAtOverBlackCopies(std::span<const glm::vec2> offsets, const std::u16string& text, int x, int y,
                                const Color& color, int layer) const;
};
