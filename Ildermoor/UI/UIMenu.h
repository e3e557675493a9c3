// The root of one UI tree and the drawing context of everything in it: the
// main menu, the pause menu and the HUD derive from it. Its owner hands it
// every input event (receive), calls update once per frame and renderOverlay
// once per frame after the scene is drawn.
//
// Input: while a priority element is set (an open list, a focused text box,
// a window being dragged) every event goes to that element alone, and the
// menu reports it handled whatever the element answered. Otherwise the
// container's delivery runs. An element that is not shown (hidden itself or
// through a container above it, or not in this menu's tree) never takes an
// event: the menu takes its priority back, tells it (onPriorityLost), and
// delivers the event as without one. A deleted element gives its priority
// back; one taken out of the tree (removeChild) loses it at once, told so.
//
// Status line: a bar of opaque black, 40 pixels high across the bottom of
// the screen, and on it, in "Xolonium" 25 bold from (10, H - 32.5), the last
// error, warning or message for 5 s after its call, else the hint that
// hovered elements set during the last update (the one-string setTooltip).
// Status times come from the Timer's time source.
//
// Drawing: elements draw only while the menu rebuilds. Their render calls
// the drawing operations below, which append coloured triangles, lines,
// textured quads and glyph quads to one batch per layer. A rebuild (draw)
// happens in renderOverlay when the tree is dirty, or when a font atlas that
// the batches point into changed since (Font's generation) or its font was
// dropped from the FontCache (whose least recently used fonts go when text
// in other sizes needs the room; the check counts as a use, so the fonts of
// a menu drawn every frame go last); it turns each batch into static
// meshes and builds the draw list: per layer, ascending, the batch first
// and then the immediate overlays (renderOverlay: tooltips, open lists) of
// the visible elements of that layer. Every frame walks that list, so a
// clean tree costs a few draw calls per layer and no upload.
// Within a batch: filled shapes, lines, pictures, highlighted pictures, text.
//
// Units: window pixels as floats, origin at the top left, y downward; lower
// is a rectangle's top-left corner, upper its bottom-right one. A layer's
// depth is QuadRenderer::layerDepth (-0.01 x layer); the UI is drawn with
// depth test and writes off, so drawing order alone decides what covers
// what. Positions are floored to whole pixels when converted (text: cut to
// whole pixels). Drawing operations called outside a rebuild append to
// batches whose meshes are built already: they show nothing and go with the
// next rebuild. The status bar reads the window resolution of Rendering, the
// conversion the current render target's size at rebuild time.
//
// Text: the current font (setFont; "Xolonium", 15, neither bold nor italic
// at first) stays until the next setFont, across elements and rebuilds.
// Alignment flags are TextAlignment's (1 top, 2 bottom, 4 left, 8 right,
// 0x10 centre, 0x20 word wrap; 5 top left). A text operation returns the
// font's line height times the number of lines of the last copy it laid
// out; an empty text returns one line height and adds nothing. UTF-8 texts
// become UTF-16 first.
//
// Errors: setPriorityElement while an element (also the same one) holds
// priority throws std::runtime_error "There is already an element with
// priority" and keeps the first. Rebuilding, drawing and text layout need a
// reachable Rendering (std::runtime_error otherwise). Nothing else throws; a
// colour list with fewer corners than the shape has repeats its last colour
// (opaque white when empty).
//
// GL names owned: the meshes of the batches, made at each rebuild and freed
// at the next and by the destructor, which must run while the context lives.
// The batches share the fonts they draw from until the next rebuild or the
// destructor, so that a font the FontCache drops meanwhile keeps its atlas
// texture for them.
//
// Threads: the main thread only; no locks.
#pragma once

#include "IPriorityKeeper.h"
#include "UIContainer.h"

#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Text/FontDescription.h"
#include "Utilities/Color.h"
#include "Utilities/Timer.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Font;
class Mesh;
class Texture;
class VertexData;

class UIMenu : public UIContainer, public IPriorityKeeper
{
public:
    using TextureVertices = std::map<const Texture*, std::vector<Vertex2D>>;
    using TextureMeshes = std::map<const Texture*, std::shared_ptr<Mesh>>;
    // Glyph quads per font atlas, already in device coordinates.
    using TextData = std::map<const Texture*, std::shared_ptr<VertexData>>;

    // What one layer drew since the last rebuild (positions in pixels, z the
    // layer's depth), and the meshes made of it at the end of the rebuild.
    // A mesh is left null where its list is empty.
    struct LayerBatch
    {
        std::vector<Vertex2D> lines;     // two vertices per line
        std::vector<Vertex2D> triangles; // three vertices per triangle
        TextureVertices pictures;        // six vertices per quad
        TextureVertices highlightedPictures;
        std::shared_ptr<Mesh> triangleMesh;
        std::shared_ptr<Mesh> lineMesh;
        TextureMeshes pictureMeshes;
        TextureMeshes highlightedMeshes;
        TextData textData;
        TextureMeshes textMeshes;
    };

    // One step of a frame: a layer's batch or an element's overlay.
    struct DrawEntry
    {
        int layer = 0;
        UIElement* element = nullptr;
        LayerBatch* batch = nullptr;
    };

    UIMenu();
    // Deletes the tree while the menu is still whole (an element may reach
    // back to it, as an open list releases its priority), lets go of a
    // priority element outside the tree, then frees the batches.
    ~UIMenu() override;

    // False while hidden; true whenever a shown priority element is set (the
    // event went to it alone).
    bool receive(InputEvent& event) override;
    // The frame: rebuild when dirty, blend mode Alpha, depth test and writes
    // off, the draw list, the priority element's overlay once more, the
    // status line. Nothing while hidden.
    void renderOverlay() override;
    // Empties the hint, then the container's update.
    void update() override;
    // The rebuild, with this menu as the drawing context whatever is given:
    // all batches anew, their meshes, the draw list. Done once more when a
    // font atlas grew meanwhile, since the glyph quads made before point at
    // pixels that now hold other glyphs.
    void draw(UIMenu& menu) override;
    // The tree's dirty test, or a font atlas the batches use changed since.
    bool isDirty() const override;
    using UIContainer::setTooltip;
    // The hint of this frame on the status line; no tooltip line.
    void setTooltip(const std::string& text) override;
    // The status bar: (0, H - 40) to (W, H) in ui::backdropColor at the
    // menu's layer, W x H the window resolution; nothing while hidden or
    // switched off.
    void render(UIMenu& menu) override;

    // The text in the palette's error, warning or message colour for 5 s
    // from this call, replacing the one shown.
    virtual void showError(const std::string& text);
    virtual void showWarning(const std::string& text);
    virtual void showMessage(const std::string& text);

    // The element is not owned. Clearing tells it nothing: its own code
    // clears when it is done.
    void setPriorityElement(UIElement* element);
    void clearPriorityElement() override;
    UIElement* getPriorityElement() const { return priorityElement; }
    // Clears the priority element and tells it (onPriorityLost), so that it
    // ends what held it; nothing without one.
    void takeBackPriority() override;
    // In this menu's tree, and neither hidden itself nor through a container
    // above it; the menu itself shown.
    bool showsElement(const UIElement& element) const;
    // Marks the menu dirty when the flag changes.
    void setStatusBarShown(bool shown);
    bool isStatusBarShown() const { return statusBarShown; }
    const std::string& getHintText() const { return hintText; }

    // Drawing operations: each appends to the batch of the layer given.
    //
    // Two triangles (lower.x, lower.y), (lower.x, upper.y), (upper.x,
    // lower.y) and (upper.x, lower.y), (lower.x, upper.y), (upper.x,
    // upper.y); the corner colours in the order top left, top right, bottom
    // left, bottom right.
    void fillRect(const glm::vec2& lower, const glm::vec2& upper, const Color& color, int layer);
    void fillRect(const glm::vec2& lower, const glm::vec2& upper, const std::vector<Color>& colors, int layer);
    // Corner colours in the order a, b, c.
    void fillTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const Color& color, int layer);
    void fillTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const std::vector<Color>& colors,
                      int layer);
    // Four lines: lower to (lower.x, upper.y), lower to (upper.x, lower.y),
    // upper to (lower.x, upper.y), upper to (upper.x, lower.y).
    void drawFrame(const glm::vec2& lower, const glm::vec2& upper, const Color& color, int layer);
    void drawLine(const glm::vec2& a, const glm::vec2& b, const Color& color, int layer);
    // The rectangle in black of the alpha (0 to 1), fading linearly to
    // transparent over a border 40 pixels wide around it.
    void drawShadow(const glm::vec2& lower, const glm::vec2& upper, int layer, float alpha);
    // A border thickness pixels wide inside the rectangle: each corner
    // square in its colour, the strips between blending from corner to
    // corner; the inside stays empty.
    void drawGradientBorder(const glm::vec2& lower, const glm::vec2& upper, int thickness, Color topLeft,
                            Color topRight, Color bottomLeft, Color bottomRight, int layer);
    // Ready vertices (pixels): triangles, lines, textured triangles of the
    // texture; every z becomes the layer's depth.
    void addVertexData(const std::vector<Vertex2D>& vertices, int layer);
    void addLineVertices(const std::vector<Vertex2D>& vertices, int layer);
    void addPictureVertices(const std::vector<Vertex2D>& vertices, const Texture* texture, int layer);
    // The texture across the rectangle, tinted: texture coordinate (0, 0) at
    // lower and (1, 1) at upper; flipped, v runs from 1 at lower.y to 0 at
    // upper.y (a texture rendered into, whose first row is the bottom one);
    // highlighted, drawn with the symbol program (the picture's shape in the
    // tint, lifted 0.6 towards white).
    void drawPicture(const glm::vec2& lower, const glm::vec2& upper, const Color& tint, const Texture* texture,
                     int layer);
    void drawPictureFlipped(const glm::vec2& lower, const glm::vec2& upper, const Color& tint, const Texture* texture,
                            int layer);
    void drawHighlightedPicture(const glm::vec2& lower, const glm::vec2& upper, const Color& tint,
                                const Texture* texture, int layer);

    void setFont(const std::string& name, int size, bool bold, bool italic);
    // The text laid out in the box by the flags.
    int drawText(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags, const Color& color,
                 int layer);
    int drawText(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                 const Color& color, int layer);
    // Top left at the point, no box.
    int drawText(const std::string& text, int x, int y, const Color& color, int layer);
    int drawText(const std::u16string& text, int x, int y, const Color& color, int layer);
    // A copy in ui::textShadowColor one pixel left and down, then the text.
    int drawTextWithShadow(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                           const Color& color, int layer);
    int drawTextWithShadow(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                           const Color& color, int layer);
    int drawTextWithShadow(const std::string& text, int x, int y, const Color& color, int layer);
    int drawTextWithShadow(const std::u16string& text, int x, int y, const Color& color, int layer);
    // Outlined: eight copies in ui::textShadowColor one pixel off in every
    // direction, then the text; at a point (top left) or in a box by the
    // caller's flags (wrapped only with 0x20).
    int drawTextAt(const std::string& text, int x, int y, const Color& color, int layer);
    int drawWrappedText(const std::string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                        const Color& color, int layer);
    // The core of all text: the lines (word-wrapped to the box's width with
    // 0x20, else cut at line feeds), each line's rectangle aligned in its
    // box by alignText, its glyph quads in the colour moved to that place
    // (whole pixels) at the layer's depth and appended to the entry of the
    // font's atlas in textData.
    int layoutText(const std::u16string& text, const glm::vec2& lower, const glm::vec2& upper, int flags,
                   const Color& color, TextData& textData, int layer);

    // What the last rebuild made, and what was drawn since.
    const std::map<int, LayerBatch>& getBatches() const { return batches; }
    const std::vector<DrawEntry>& getDrawList() const { return drawList; }

private:
    static constexpr float statusSeconds = 5.0f;

    UIElement* priorityElement = nullptr;
    bool statusBarShown = true;
    std::string hintText;
    // Started at construction, restarted by every status message.
    Timer statusTimer;
    float statusDuration = 0.0f;
    std::string statusText;
    Color statusColor;
    std::map<int, LayerBatch> batches;
    std::vector<DrawEntry> drawList;
    std::string fontName = "Xolonium";
    int fontSize = 15;
    bool fontBold = false;
    bool fontItalic = false;
    // A font whose atlas the batches point into: shared until the next
    // rebuild, so that its texture outlives a drop from the FontCache, with
    // the triple it was asked for by and its generation when the rebuild
    // first laid text out in it.
    struct UsedFont
    {
        FontDescription description;
        std::shared_ptr<Font> font;
        uint32_t generation = 0;
    };
    std::map<const Font*, UsedFont> usedFonts;

    static bool showsWithin(const UIContainer& container, const UIElement& element);
    void showStatus(const std::string& text, const Color& color);
    void drawStatusLine() const;

    LayerBatch& batchOf(int layer) { return batches[layer]; }
    // A font atlas grew or was cleared since the batches used it, or the
    // FontCache holds another font (or none) for its triple now.
    bool fontsChangedSinceUse() const;
    // One pass of the rebuild.
    void rebuildBatches();
    void buildMeshes(LayerBatch& batch, const glm::vec2& targetSize) const;
    void listVisibleElements(const UIContainer& container);
    void sortDrawList();
    void drawBatch(const LayerBatch& batch) const;

    // Copies in ui::textShadowColor with both corners moved by each offset,
    // then the text.
    int drawOverShadowCopies(const std::u16string& text, std::span<const glm::vec2> offsets, const glm::vec2& lower,
                             const glm::vec2& upper, int flags, const Color& color, int layer);
};
