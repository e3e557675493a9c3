/*
 * Checks what a UIMenu collects when it is drawn to and what its frames then show. Some tests call
 * the drawing operations directly and read the vertices from getBatches(), which keeps one batch
 * per layer; others let elements draw during frameOf and compare pixels of the resulting picture.
 * getDrawList() gives the order in which batches and element overlays are drawn. The last tests
 * depend on state shared between menus, the fonts in the font cache and their atlases: when an
 * atlas grows or a font is dropped, the menu has to lay out its text anew.
 */
#include "MenuTesting.h"

#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Text/TextMeasuring.h"
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/UI/UIContainer.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"
#include "Ildermoor/UI/Widgets/UIFrame.h"
#include "Ildermoor/UI/Widgets/UILabel.h"
#include "Utilities/Utf.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

const Color drawingRed(255, 0, 0);
const Color drawingGreen(0, 255, 0);
const Color drawingBlue(0, 0, 255);
const Color drawingWhite(255, 255, 255);
const Color drawingBlack(0, 0, 0);

// The first vertex of the list at the pixel position.
const Vertex2D* vertexAt(const std::vector<Vertex2D>& vertices, float x, float y)
{
    // The comparison is exact, which works because the tests ask for whole-pixel corners. The two
    // triangles of a rectangle share corners, so a position can occur twice; the first is
    // returned. The pointer goes into the vector and is void once the vector changes.
    const auto found =
        std::find_if(vertices.begin(), vertices.end(),
                     [&](const Vertex2D& vertex) { return vertex.position.x == x && vertex.position.y == y; });
    return found != vertices.end() ? &*found : nullptr;
}

// All glyph vertices of a layer's batch (one atlas in these tests), or none.
std::vector<glm::vec3> glyphPositionsOf(const UIMenu& menu, int layer)
{
    std::vector<glm::vec3> positions;
    const auto batch = menu.getBatches().find(layer);
    if (batch == menu.getBatches().end())
        return positions;
    for (const auto& [atlas, glyphs] : batch->second.textData)
        for (const FullVertex& vertex : glyphs->vertices)
            positions.push_back(vertex.position);
    return positions;
}

// A menu without status bar whose only element draws what paint says.
struct PaintedMenu
{
    UIMenu menu;
    PaintingElement* element;

    explicit PaintedMenu(std::function<void(UIMenu&, const PaintingElement&)> paint, std::function<void()> overlay = {})
        : element(new PaintingElement(std::move(paint), std::move(overlay)))
    {
        menu.setStatusBarShown(false);
        menu.addChild(element);
    }
};

} // namespace

TEST_F(MenuDrawingTest, ShapesAndReadyVerticesLandInTheirLayersBatchAtTheLayersDepth)
{
    UIMenu menu;
    const std::vector<Color> corners = {drawingRed, drawingGreen, drawingBlue, drawingWhite};
    menu.fillRect({10, 20}, {30, 40}, corners, 2);
    const std::vector<Vertex2D>& triangles = menu.getBatches().at(2).triangles;
    ASSERT_EQ(triangles.size(), 6u);
    ASSERT_NE(vertexAt(triangles, 30, 20), nullptr);
    ASSERT_NE(vertexAt(triangles, 10, 40), nullptr);
    EXPECT_EQ(Color(vertexAt(triangles, 10, 20)->color), drawingRed);
    EXPECT_EQ(Color(vertexAt(triangles, 30, 20)->color), drawingGreen) << "c1 at (upper.x, lower.y)";
    EXPECT_EQ(Color(vertexAt(triangles, 10, 40)->color), drawingBlue) << "c2 at (lower.x, upper.y)";
    EXPECT_EQ(Color(vertexAt(triangles, 30, 40)->color), drawingWhite);
    for (const Vertex2D& vertex : triangles)
        EXPECT_EQ(vertex.position.z, QuadRenderer::layerDepth(2));

    // Four edges, each a line of two vertices.
    menu.drawFrame({10, 20}, {30, 40}, drawingRed, 4);
    EXPECT_EQ(menu.getBatches().at(4).lines.size(), 8u);

    // Ready vertices keep everything but z, which becomes the layer's depth.
    const std::vector<Vertex2D> ready(6, Vertex2D{glm::vec3(5.0f, 6.0f, 7.0f), glm::vec4(1.0f), glm::vec2(0.5f)});
    // The address serves only as the key that the vertices are filed under. It is not a real
    // Texture, so this menu must not be rendered.
    const Texture* picture = reinterpret_cast<const Texture*>(&ready);
    menu.addVertexData(ready, 3);
    menu.addLineVertices(ready, 3);
    menu.addPictureVertices(ready, picture, 3);
    const UIMenu::LayerBatch& batch = menu.getBatches().at(3);
    for (const std::vector<Vertex2D>* list : {&batch.triangles, &batch.lines, &batch.pictures.at(picture)})
    {
        ASSERT_EQ(list->size(), 6u);
        for (const Vertex2D& vertex : *list)
        {
            EXPECT_EQ(vertex.position, glm::vec3(5.0f, 6.0f, QuadRenderer::layerDepth(3)));
            EXPECT_EQ(vertex.texcoord, glm::vec2(0.5f));
        }
    }

    // Pictures: v is 0 at lower.y, flipped 1.
    menu.drawPicture({10, 20}, {30, 40}, drawingWhite, picture, 5);
    menu.drawPictureFlipped({10, 20}, {30, 40}, drawingWhite, picture, 6);
    menu.drawHighlightedPicture({10, 20}, {30, 40}, drawingWhite, picture, 7);
    EXPECT_EQ(vertexAt(menu.getBatches().at(5).pictures.at(picture), 10, 20)->texcoord, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(vertexAt(menu.getBatches().at(6).pictures.at(picture), 10, 20)->texcoord, glm::vec2(0.0f, 1.0f));
    // Flipping swaps v only: the corner (30, 40) has u = 1 as usual but v = 0 instead of 1.
    EXPECT_EQ(vertexAt(menu.getBatches().at(6).pictures.at(picture), 30, 40)->texcoord, glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(menu.getBatches().at(7).highlightedPictures.at(picture).size(), 6u);
}

TEST_F(MenuDrawingTest, TextOperationsLayOutTheTextOnceForEveryCopy)
{
    struct Case
    {
        const char* operation;
        std::function<int(UIMenu&)> draw;
        size_t copies;
    };
    const glm::vec2 lower(20.0f, 20.0f);
    const glm::vec2 upper(180.0f, 100.0f);
    // Plain text is one copy, a shadow adds a second, and an outline adds eight, nine in all. With
    // the two characters of "Hi" an outlined text therefore has 9 * 8 = 72 vertices.
    const Case cases[] = {
        {"drawText", [&](UIMenu& m) { return m.drawText("Hi", lower, upper, 5, drawingWhite, 0); }, 1},
        {"drawText at a point", [&](UIMenu& m) { return m.drawText("Hi", 20, 20, drawingWhite, 0); }, 1},
        {"drawTextWithShadow", [&](UIMenu& m) { return m.drawTextWithShadow("Hi", lower, upper, 5, drawingWhite, 0); },
         2},
        {"drawTextWithShadow at a point",
         [&](UIMenu& m) { return m.drawTextWithShadow("Hi", 20, 20, drawingWhite, 0); }, 2},
        {"drawTextAt", [&](UIMenu& m) { return m.drawTextAt("Hi", 20, 20, drawingWhite, 0); }, 9},
        {"drawWrappedText", [&](UIMenu& m) { return m.drawWrappedText("Hi", lower, upper, 5, drawingWhite, 0); }, 9},
    };
    const std::unique_ptr<TestFrameBuffer> target = beginFrame(drawingBlack);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        UIMenu menu;
        EXPECT_EQ(c.draw(menu), 18) << "one line of the 15-pixel font";
        // Two characters of four corners each per copy.
        EXPECT_EQ(glyphPositionsOf(menu, 0).size(), c.copies * 8);
    }

    // The copies of a shadow or outline are black, the text last in its colour.
    UIMenu outlined;
    outlined.drawTextAt("Hi", 20, 20, drawingRed, 0);
    const std::vector<FullVertex>& glyphs = outlined.getBatches().at(0).textData.begin()->second->vertices;
    // The coloured text has to come last in the list to lie over its dark copies.
    EXPECT_EQ(glyphs.front().color, ui::textShadowColor());
    EXPECT_EQ(glyphs.back().color, drawingRed);
}

TEST_F(MenuDrawingTest, LinesFollowOneLineHeightApartAndAnEmptyTextAddsNothing)
{
    const std::unique_ptr<TestFrameBuffer> target = beginFrame(drawingBlack);
    UIMenu twoLines;
    EXPECT_EQ(twoLines.drawText("a\nb", {20, 20}, {180, 100}, 5, drawingWhite, 1), 36);
    // The same lines drawn one by one, the second one line height lower.
    UIMenu oneByOne;
    oneByOne.drawText("a", {20, 20}, {180, 100}, 5, drawingWhite, 1);
    // The whole box moves down by the line height of 18, from 20 to 38 and from 100 to 118, so
    // that its size stays the same and "b" lands where the two-line text put it.
    oneByOne.drawText("b", {20, 38}, {180, 118}, 5, drawingWhite, 1);
    EXPECT_EQ(glyphPositionsOf(twoLines, 1), glyphPositionsOf(oneByOne, 1));
    for (const glm::vec3& position : glyphPositionsOf(twoLines, 1))
        EXPECT_EQ(position.z, QuadRenderer::layerDepth(1));

    UIMenu empty;
    // An empty text still takes up one line of 18 pixels. Its layer gets a batch, or at(0) below
    // would throw, but no glyph list.
    EXPECT_EQ(empty.drawText("", {20, 20}, {180, 100}, 5, drawingWhite, 0), 18);
    EXPECT_TRUE(empty.getBatches().at(0).textData.empty());
}

TEST_F(MenuDrawingTest, PositionsSnapDownToWholePixels)
{
    PaintedMenu painted(
        [](UIMenu& menu, const PaintingElement&) {
            // 10.7 snaps to 10, so column 10 is red in full and column 9 keeps the white
            // background. Rounding to 11 would leave column 10 white.
            menu.fillRect({10.7f, 20.0f}, {30.0f, 40.0f}, drawingRed, 0);
        });
    const MenuPicture picture = frameOf(painted.menu);
    EXPECT_TRUE(menuColorNear(picture.at(9, 30), drawingWhite, 0));
    EXPECT_TRUE(menuColorNear(picture.at(10, 30), drawingRed, 0));
    EXPECT_TRUE(menuColorNear(picture.at(10, 20), drawingRed, 0)) << "upright: row 20 from the top";
    EXPECT_TRUE(menuColorNear(picture.at(10, 19), drawingWhite, 0));
}

TEST_F(MenuDrawingTest, AShadowDarkensItsRectangleAndFadesOutOverFortyPixels)
{
    PaintedMenu painted([](UIMenu& menu, const PaintingElement&) { menu.drawShadow({60, 45}, {140, 75}, 0, 0.5f); });
    const MenuPicture picture = frameOf(painted.menu);
    struct Case
    {
        const char* where;
        int x;
        int y;
        int grey;
    };
    // Strength 0.5 leaves 255 * 0.5 = 127 inside. Pixel centres are at half positions: columns 40
    // and 159 both lie 19.5 pixels outside, where about half the strength is left, so 255 * 0.75 =
    // 191, within the tolerance of 3. From 40 pixels on nothing is darkened: column 19 has its
    // centre 40.5 pixels outside.
    const Case cases[] = {
        {"inside", 100, 60, 127},           {"20 pixels left", 40, 60, 191},
        {"20 pixels above", 100, 25, 191},  {"20 pixels right", 159, 60, 191},
        {"20 pixels below", 100, 94, 191},  {"41 pixels left", 19, 60, 255},
        {"41 pixels below", 100, 116, 255}, {"41 pixels out at a corner", 19, 4, 255},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        EXPECT_TRUE(menuColorNear(picture.at(c.x, c.y), Color(c.grey, c.grey, c.grey), 3));
    }
}

TEST_F(MenuDrawingTest, AGradientBorderPaintsItsCornersAndLeavesTheInside)
{
    PaintedMenu painted(
        [](UIMenu& menu, const PaintingElement&) {
            // The width of 4 goes inwards: the strips cover 20 to 24 and 56 to 60, so pixel 58 is
            // on the border while (25, 25) is just past it.
            menu.drawGradientBorder({20, 20}, {60, 60}, 4, drawingRed, drawingGreen, drawingBlue, drawingWhite, 0);
        });
    const MenuPicture picture = frameOf(painted.menu, drawingBlack);
    // No tolerance: the corner squares have a single colour, and the blending happens in the
    // strips between them. The top one runs from 24 to 56, with its middle at 40.
    EXPECT_TRUE(menuColorNear(picture.at(21, 21), drawingRed, 0));
    EXPECT_TRUE(menuColorNear(picture.at(58, 21), drawingGreen, 0));
    EXPECT_TRUE(menuColorNear(picture.at(21, 58), drawingBlue, 0));
    EXPECT_TRUE(menuColorNear(picture.at(58, 58), drawingWhite, 0));
    EXPECT_TRUE(menuColorNear(picture.at(40, 40), drawingBlack, 0));
    EXPECT_TRUE(menuColorNear(picture.at(25, 25), drawingBlack, 0));
    // Halfway along the top strip, red and green in equal parts.
    EXPECT_TRUE(menuColorNear(picture.at(40, 21), Color(128, 128, 0), 8));
}

TEST_F(MenuDrawingTest, LayersAndOverlaysAreDrawnInLayerOrder)
{
    // Red on layer 1 with a blue overlay of a layer-1 element over its right
    // half and beyond; green on layer 3 over both.
    UIMenu menu;
    menu.setStatusBarShown(false);
    auto* low = new PaintingElement(
        [](UIMenu& target, const PaintingElement& self) {
            target.fillRect({20, 20}, {100, 60}, drawingRed, self.layer);
        },
        [] {
            // The overlay draws at once through QuadRenderer instead of adding to the menu's
            // batch, so what it covers depends on when the menu calls it.
            QuadRenderer::renderRect({60, 20}, {140, 60}, drawingBlue, 1);
        });
    auto* high = new PaintingElement(
        [](UIMenu& target, const PaintingElement& self) {
            target.fillRect({80, 40}, {120, 100}, drawingGreen, self.layer);
        });
    low->setLayer(1);
    high->setLayer(3);
    // Added in reverse, so that the result follows from the layers and not from the order of the
    // children.
    menu.addChild(high);
    menu.addChild(low);
    const MenuPicture picture = frameOf(menu);

    // Of these points (30, 30) lies in red alone, (70, 30) in red and blue, (90, 50) in all three,
    // (110, 50) in blue and green, and (110, 80) in green alone.
    EXPECT_TRUE(menuColorNear(picture.at(30, 30), drawingRed, 0));
    EXPECT_TRUE(menuColorNear(picture.at(70, 30), drawingBlue, 0)) << "the overlay covers its layer's batch";
    EXPECT_TRUE(menuColorNear(picture.at(90, 50), drawingGreen, 0)) << "where all three meet";
    EXPECT_TRUE(menuColorNear(picture.at(110, 50), drawingGreen, 0));
    EXPECT_TRUE(menuColorNear(picture.at(110, 80), drawingGreen, 0));

    std::vector<std::pair<int, bool>> steps;
    for (const UIMenu::DrawEntry& entry : menu.getDrawList())
        steps.emplace_back(entry.layer, entry.element != nullptr);
    // False marks a batch and true an element's overlay: within a layer the batch comes first, and
    // a layer is complete before the next begins.
    EXPECT_EQ(steps, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}, {3, false}, {3, true}}));
}

TEST_F(MenuDrawingTest, ARebuildListsTheVisibleElementsOnlyAndMakesNoEmptyBatch)
{
    UIMenu menu;
    menu.setStatusBarShown(false);
    auto* group = static_cast<UIContainer*>(menu.addChild(new UIContainer()));
    auto* inGroup = static_cast<PaintingElement*>(group->addChild(new PaintingElement()));
    inGroup->setLayer(2);
    auto* hiddenGroup = static_cast<UIContainer*>(menu.addChild(new UIContainer()));
    auto* inHiddenGroup = static_cast<PaintingElement*>(hiddenGroup->addChild(new PaintingElement()));
    hiddenGroup->hide();
    auto* hiddenElement = static_cast<PaintingElement*>(menu.addChild(new PaintingElement()));
    hiddenElement->hide();

    // The elements have nothing to paint, so the frame makes draw entries for their overlays but
    // no batches.
    frameOf(menu);
    EXPECT_TRUE(menu.getBatches().empty());
    std::vector<UIElement*> listed;
    for (const UIMenu::DrawEntry& entry : menu.getDrawList())
    {
        EXPECT_EQ(entry.batch, nullptr);
        listed.push_back(entry.element);
    }
    // Containers are listed themselves, just like their children. A hidden group takes its whole
    // content with it, although the child in it was not hidden itself.
    EXPECT_EQ(listed, (std::vector<UIElement*>{group, inGroup}));
    EXPECT_EQ(inGroup->overlays, 1);
    EXPECT_EQ(inHiddenGroup->overlays, 0);
    EXPECT_EQ(inHiddenGroup->renders, 0) << "a hidden container draws no child";
    EXPECT_EQ(hiddenElement->overlays, 0);
}

TEST_F(MenuDrawingTest, FramesOfACleanTreeUploadNothingAndRenderNoElement)
{
    sampleMenuFontsTexelForTexel();
    UIMenu menu;
    menu.addChild(new UIFrame(glm::vec2(10.0f), glm::vec2(100.0f, 60.0f)));
    menu.addChild(new UILabel("Steady", 15, glm::vec2(20.0f), glm::vec2(100.0f, 40.0f)));
    auto* painter = static_cast<PaintingElement*>(menu.addChild(new PaintingElement(
        [](UIMenu& target, const PaintingElement&) {
            target.fillRect({120, 10}, {150, 40}, drawingGreen, 0);
        })));
    const MenuPicture first = frameOf(menu);
    EXPECT_FALSE(menu.isDirty());

    // The second frame is run by hand, not by frameOf, so that the recorder sees the calls of
    // renderOverlay alone. The target starts out white, as it does in frameOf by default.
    const std::unique_ptr<TestFrameBuffer> target = beginFrame(drawingWhite);
    std::vector<std::string> calls;
    {
        const GLCallRecorder recorder;
        menu.renderOverlay();
        calls = recorder.getCalls();
    }
    const MenuPicture second(target->readColors(), width, height);
    // Still the one render of the first frame: the clean menu draws from the batches it has kept.
    EXPECT_EQ(painter->renders, 1);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.find("glBufferData") != std::string::npos; }),
              0);
    // Needed besides the check for uploads, which a frame that draws nothing would pass as well.
    EXPECT_GT(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.find("glDrawElements") != std::string::npos; }),
              0);
    EXPECT_EQ(first.getColors(), second.getColors());
}

namespace
{

// A menu without status bar whose label greets at the top, its font sampled
// texel for texel, and the picture of its first frame, on black.
class MenuAtlasGrowthTest : public MenuDrawingTest
{
protected:
    UIMenu menu;
    Font& font;
    // Declared last because members are initialised in this order: the greeting has to be in the
    // menu and its font sampled texel for texel before the first frame is taken.
    const MenuPicture before;

    MenuAtlasGrowthTest() : font(addGreeting(menu)), before(frameOf(menu, drawingBlack)) {}

private:
    static Font& addGreeting(UIMenu& menu)
    {
        menu.setStatusBarShown(false);
        menu.addChild(new UILabel("Hello", 15, glm::vec2(10.0f), glm::vec2(190.0f, 40.0f)));
        return sampledTexelForTexel("Xolonium", 15, false);
    }
};

} // namespace

TEST_F(MenuAtlasGrowthTest, AnAtlasThatGrowsBetweenFramesMakesTheMenuRebuildItsText)
{
    // Guards the comparison at the end: without visible text two black pictures would be equal as
    // well.
    ASSERT_GT(
        std::count_if(before.getColors().begin(), before.getColors().end(), [](const Color& c) { return c.r > 0; }), 0);

    // Other text loads glyphs until the atlas grows and starts empty.
    const uint32_t generation = font.getGeneration();
    // The loop stops at the first change of generation, and the assert below catches a range that
    // runs out before the atlas grows.
    for (int character = 0xc0; character < 0x400 && font.getGeneration() == generation; ++character)
        font.getGlyph(character);
    ASSERT_NE(font.getGeneration(), generation);
    EXPECT_TRUE(menu.isDirty());

    frameOf(menu, drawingBlack);
    // The frame before lays the text out again. The sampling is then set once more and a second
    // frame taken, so that both compared pictures are sampled alike.
    sampledTexelForTexel("Xolonium", 15, false);
    const MenuPicture after = frameOf(menu, drawingBlack);
    EXPECT_EQ(before.getColors(), after.getColors());
}

TEST_F(MenuAtlasGrowthTest, ARebuildDuringWhichAnAtlasGrewIsDoneOnceMore)
{
    // A second label, drawn after the first, whose glyphs make the atlas grow.
    std::u16string many;
    for (char16_t character = 0xc0; character < 0x400; ++character)
        many += character;
    menu.addChild(new UILabel(toUtf8(many), 15, glm::vec2(10.0f, 60.0f), glm::vec2(190.0f, 120.0f)));
    const uint32_t generation = font.getGeneration();
    frameOf(menu, drawingBlack);
    ASSERT_NE(font.getGeneration(), generation) << "the second label makes the atlas grow";
    // Clean already: the rebuild was repeated within the same frame instead of being left to the
    // next.
    EXPECT_FALSE(menu.isDirty());

    // The first label's quads, laid out before the growth, were made again:
    // the next (clean) frame shows it as before.
    sampledTexelForTexel("Xolonium", 15, false);
    const MenuPicture after = frameOf(menu, drawingBlack);
    // Only the rows above the second label, which starts at y = 60, since the first picture was
    // taken without it.
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << ", " << y;
}

TEST_F(MenuDrawingTest, TextOfAFontTheCacheDropsDuringTheFrameStillDrawsAndIsLaidOutAnew)
{
    UIMenu plain;
    plain.setStatusBarShown(false);
    plain.addChild(new UILabel("Hello", 15, glm::vec2(10.0f), glm::vec2(190.0f, 40.0f)));
    const MenuPicture expected = frameOf(plain, drawingBlack);

    // The same label above an element whose overlay measures text at every
    // large size in the first frame, as a script's tooltip may: their fonts
    // (of a missing file, whose atlases of 4 MiB hold nothing) take more
    // than the font cache keeps of one frame's, and the label's, the frame's
    // least recently used, goes before the label's batch, drawn after the
    // overlay, uses its atlas.
    UIMenu menu;
    menu.setStatusBarShown(false);
    // Overlays run in every frame, so the flag limits the measuring to the first. It is set after
    // the loops, so that all the sizes in both weights are measured then.
    bool measured = false;
    menu.addChild(new PaintingElement({},
                                      [&measured]
                                      {
                                          for (const bool bold : {false, true})
                                              for (int size = 215; size <= maximumFontSize; ++size)
                                                  if (!measured)
                                                      getTextWidth("NoSuchFont", "W", size, bold);
                                          measured = true;
                                      }));
    // Layer 1 puts the label's batch after the overlay of the element below it, so its font is
    // gone from the cache by the time the batch is drawn.
    menu.addChild(new UILabel("Hello", 15, glm::vec2(10.0f), glm::vec2(190.0f, 40.0f)))->setLayer(1);

    // The drop must not show in the picture, though the atlas is used after its font has left the
    // cache.
    EXPECT_EQ(frameOf(menu, drawingBlack).getColors(), expected.getColors());
    // findFont only looks and makes no font, so the null shows that the label's font really was
    // dropped.
    EXPECT_EQ(FontCache::findFont("Xolonium", 15, false), nullptr);
    EXPECT_TRUE(menu.isDirty());
    // The next frame lays the label out in the font made again.
    EXPECT_EQ(frameOf(menu, drawingBlack).getColors(), expected.getColors());
    EXPECT_NE(FontCache::findFont("Xolonium", 15, false), nullptr);
}
