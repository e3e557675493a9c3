/*
 * Lets the user pick a colour from a hue and saturation disc, a brightness bar or three number
 * boxes. The colour is held as point, the offset from the disc's centre in pixels, and value, the
 * brightness from 0 to 1; getColor derives the colour from these two. Picking with the mouse
 * changes them and then rewrites the boxes, while typing changes them through applyColor and
 * leaves the boxes alone. Each change calls onColorChanged, and the two buttons end in onAccept or
 * onCancel before the window hides. Disc and bar positions are in screen coordinates and must be
 * recomputed with placeDiscAndBar before use.
 */
#include "UIColorSelection.h"

#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/UI/UIMenu.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UITextBox.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Matrix.h"
#include "Utilities/Rect.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Single precision on purpose: the disc's hues and the point of a colour
// come out as they always have.
constexpr float colorSelectionDegreesPerRadian = 57.295826f;
constexpr float colorSelectionRadiansPerDegree = 0.01745328f;
// Turns the ring, made flat in the XZ plane, into the screen plane.
constexpr float colorSelectionRingTurn = 1.570795f;
// One segment per degree of hue.
constexpr int colorSelectionRingSegments = 360;
constexpr float colorSelectionBarWidth = 40.0f;
constexpr float colorSelectionMarkerSize = 5.0f;
constexpr int colorSelectionLabelFontSize = 14;
const glm::vec2 colorSelectionCorner(512.0f, 280.0f);

// A box's text as a channel: the number a stream reads (0 from an empty
// text; a number too large for an int reads as the largest one), clamped.
int colorChannelOf(const std::string& text)
{
    // The starting 0 matters: reading from an empty text fails before anything is stored, so the
    // number keeps it.
    int number = 0;
    std::istringstream(text) >> number;
    return std::clamp(number, 0, 255);
}

// The triangles of the mesh as separate corners, in its colours.
std::vector<Vertex2D> colorSelectionTriangles(const VertexData& mesh)
{
    std::vector<Vertex2D> corners;
    corners.reserve(mesh.indices.size());
    // The mesh shares vertices through its indices; here each index becomes a corner of its own,
    // so three in a row form one triangle.
    for (uint32_t index : mesh.indices)
    {
        const FullVertex& vertex = mesh.vertices[index];
        Vertex2D corner;
        corner.position = vertex.position;
        corner.color = vertex.color.toVec4();
        corners.push_back(corner);
    }
    return corners;
}

} // namespace

// A colour box: after every edit its text becomes a channel of 0 to 255 and
// the window follows the three boxes.
class UIColorSelection::InputTextBox : public UITextBox
{
public:
    InputTextBox(UIColorSelection* window, UIMenu* menu, const glm::vec2& lower, const glm::vec2& upper)
        : UITextBox(menu, lower, upper), window(window)
    {
        setAllowedCharacters("0123456789");
    }

    void onTextChanged() override
    {
        // The text is normalised before the window reads it: "300" becomes "255", "007" becomes
        // "7" and an empty text "0".
        setText(std::to_string(colorChannelOf(getText())));
        window->updateFromTextBoxes();
    }

    int getChannel() const { return colorChannelOf(getText()); }

private:
    UIColorSelection* window;
};

// Hands the click to the window through the onPressed hook, so it must not be given a callback.
// CancelButton works the same way.
class UIColorSelection::AcceptButton : public UIButton
{
public:
    AcceptButton(UIColorSelection* window, const glm::vec2& lower, const glm::vec2& upper)
        : UIButton("Accept", lower, upper), window(window)
    {
    }

    void onPressed() override { window->accept(); }

private:
    UIColorSelection* window;
};

class UIColorSelection::CancelButton : public UIButton
{
public:
    CancelButton(UIColorSelection* window, const glm::vec2& lower, const glm::vec2& upper)
        : UIButton("Cancel", lower, upper), window(window)
    {
    }

    void onPressed() override { window->cancel(); }

private:
    UIColorSelection* window;
};

UIColorSelection::UIColorSelection(UIMenu* menu, const glm::vec2& lower) : UIWindow(menu, lower, colorSelectionCorner)
{
    setCaption("Color Selection");
    setCloseable(true);
    movable = true;
    addColorBoxes(menu);
    addButtons();
    placeDiscAndBar();
}

void UIColorSelection::addColorBoxes(UIMenu* menu)
{
    // The cast to int drops fractions so that the columns start on whole pixels. A radius of 100
    // and a margin of 10 would give 310 for the boxes and 290 for the labels. These positions are
    // relative to the window, unlike those of the disc and bar.
    const float boxLeft = float(int(2.0f * radius + 3.0f * margin + 80.0f));
    const float labelLeft = float(int(2.0f * radius + 3.0f * margin + 60.0f));
    // Pointers to the three members let one loop create and store the boxes. They must exist
    // before setColor or a pick, because updateTextBoxes writes through them.
    InputTextBox** boxes[] = {&redBox, &greenBox, &blueBox};
    const char* captions[] = {"R", "G", "B"};
    for (int row = 0; row < 3; ++row)
    {
        const float top = margin + 40.0f * float(row);
        *boxes[row] = new InputTextBox(this, menu, glm::vec2(boxLeft, top), glm::vec2(boxLeft + 50.0f, top + 30.0f));
        addChild(*boxes[row]);
    }
    for (int row = 0; row < 3; ++row)
    {
        const float top = margin + 40.0f * float(row);
        addChild(new UILabel(captions[row], colorSelectionLabelFontSize, glm::vec2(labelLeft, top + 5.0f),
                             glm::vec2(labelLeft + 50.0f, top + 30.0f)));
    }
}

void UIColorSelection::addButtons()
{
    // The buttons share the width with a gap of 10 between them: at a width of 512, Accept spans
    // 10 to 251 and Cancel 261 to 502.
    const glm::vec2 size = getSize();
    addChild(new AcceptButton(this, glm::vec2(10.0f, size.y - 40.0f), glm::vec2(size.x / 2.0f - 5.0f, size.y - 10.0f)));
    addChild(new CancelButton(this, glm::vec2(size.x / 2.0f + 5.0f, size.y - 40.0f),
                              glm::vec2(size.x - 10.0f, size.y - 10.0f)));
}

void UIColorSelection::placeDiscAndBar()
{
    // Needs the window's current lower corner. With lower at (0, 0), radius 100 and margin 10, the
    // centre is (110, 110) and the bar runs from (220, 10) to (260, 210).
    discCenter = lower + glm::vec2(radius + margin);
    valueBarLower = glm::vec2(lower.x + 2.0f * (radius + margin), lower.y + margin);
    valueBarUpper = glm::vec2(valueBarLower.x + colorSelectionBarWidth, lower.y + margin + 2.0f * radius);
}

void UIColorSelection::onColorChanged(Color)
{
}

void UIColorSelection::onAccept(Color)
{
}

void UIColorSelection::onCancel()
{
}

void UIColorSelection::setColor(Color color)
{
    applyColor(color);
    updateTextBoxes();
}

// Turns the hue into an angle and the saturation into a distance from the centre: hue 90 at
// saturation 0.5 lands half a radius below the centre on the screen. onColorChanged runs twice,
// first from setPoint with the new point and the old value, then with the finished colour, so an
// override should expect an intermediate one.
void UIColorSelection::applyColor(Color color)
{
    float hue = 0.0f;
    float saturation = 0.0f;
    float newValue = 0.0f;
    color.toHSV(hue, saturation, newValue);
    const float angle = hue * colorSelectionRadiansPerDegree;
    setPoint(glm::vec2(std::cos(angle) * saturation * radius, std::sin(angle) * saturation * radius));
    if (newValue != value)
        setDirty(true);
    value = newValue;
    onColorChanged(getColor());
}

Color UIColorSelection::getColor() const
{
    // At the exact centre the saturation is 0 and the hue has no meaning, so the grey is built
    // straight from the value.
    if (point == glm::vec2(0.0f))
        return ColorARGB(1.0f, value, value, value);
    return ColorHSV(pointHue(), pointSaturation(), value);
}

Color UIColorSelection::getFullValueColor() const
{
    if (point == glm::vec2(0.0f))
        return Color(255, 255, 255);
    return ColorHSV(pointHue(), pointSaturation(), 1.0f);
}

float UIColorSelection::pointHue() const
{
    // The result lies between about -180 and 180, so ColorHSV also receives negative hues: a point
    // straight above the centre gives -90. renderDisc colours its rim by the same formula, which
    // keeps the crosshair on the colour it stands for; change both together.
    return std::atan2(point.y, point.x) * colorSelectionDegreesPerRadian;
}

float UIColorSelection::pointSaturation() const
{
    return glm::length(point) / radius;
}

void UIColorSelection::setPoint(const glm::vec2& newPoint)
{
    glm::vec2 clamped = newPoint;
    const float distance = glm::length(newPoint);
    // Points outside are pulled back along their own direction: with radius 100, (300, 400) has
    // length 500 and becomes (60, 80). Dividing only beyond the radius also keeps a zero length
    // out of the division.
    if (distance > radius)
        clamped = newPoint / distance * radius;
    if (clamped != point)
        setDirty(true);
    point = clamped;
    onColorChanged(getColor());
}

// Expects 0 to 1 and stores the number as given. The text boxes are not rewritten here.
void UIColorSelection::setValue(float newValue)
{
    if (newValue != value)
        setDirty(true);
    value = newValue;
    onColorChanged(getColor());
}

void UIColorSelection::updateTextBoxes()
{
    const Color color = getColor();
    redBox->setText(std::to_string(color.r));
    greenBox->setText(std::to_string(color.g));
    blueBox->setText(std::to_string(color.b));
}

void UIColorSelection::updateFromTextBoxes()
{
    // Uses applyColor rather than setColor: the colour has gone through hue, saturation and value,
    // and writing it back could change digits the user has just typed.
    applyColor(Color(redBox->getChannel(), greenBox->getChannel(), blueBox->getChannel()));
}

void UIColorSelection::accept()
{
    // The hook runs while the window is still shown; hiding comes last.
    onAccept(getColor());
    hide();
}

void UIColorSelection::cancel()
{
    // Point and value stay as last picked; no earlier colour is restored here.
    onCancel();
    hide();
}

bool UIColorSelection::onMouseHeld(int)
{
    return pickAtMouse();
}

bool UIColorSelection::onMouseDown(int button)
{
    // The pick goes first, so only a press that misses both disc and bar reaches the window's own
    // handling. Further picks while the button is held come through onMouseHeld.
    return pickAtMouse() || UIWindow::onMouseDown(button);
}

bool UIColorSelection::pickAtMouse()
{
    // Worked out anew: the window may have moved since it was last drawn.
    placeDiscAndBar();
    const glm::vec2 offset = mousePosition - discCenter;
    const double distance = std::sqrt(double(offset.x) * double(offset.x) + double(offset.y) * double(offset.y));
    // Picking reaches a tenth of the radius beyond the rim.
    if (distance < 1.1 * double(radius))
    {
        // setPoint clamps the offset: with radius 100, a press 105 away from the centre is taken
        // and lands on the rim. The disc is tested before the bar and wins wherever their areas
        // meet.
        setPoint(offset);
        updateTextBoxes();
        return true;
    }
    Rect bar;
    bar.setBounds(valueBarLower, valueBarUpper);
    if (!bar.containsStrictly(mousePosition))
        return false;
    const float top = valueBarLower.y;
    const float bottom = valueBarUpper.y;
    // Falls from 1 at the top to 0 at the bottom: for a bar from 10 to 210, y = 60 gives 50 / -200
    // + 1 = 0.75. renderValueBar uses the inverse to place its marker, so the two must stay in
    // step.
    const float newValue = (mousePosition.y - top) / (top - bottom) + 1.0f;
    if (newValue != value)
        setDirty(true);
    value = newValue;
    onColorChanged(getColor());
    updateTextBoxes();
    return true;
}

void UIColorSelection::render(UIMenu& menu)
{
    UIWindow::render(menu);
    if (hidden)
        return;
    // The const drawing steps below read the stored positions, which are out of date once the
    // window has moved. The crosshair follows the disc so that it is drawn over it.
    placeDiscAndBar();
    renderDisc(menu);
    renderCrossHair(menu);
    renderValueBar(menu);
    renderPreview(menu);
}

void UIColorSelection::renderDisc(UIMenu& menu) const
{
    const Color white(255, 255, 255);
    VertexData disc;
    // An inner radius of 0 closes the ring into a full disc.
    disc.createDoubleSidedRing(0.0f, radius, colorSelectionRingSegments, white, white);
    disc.transform(rotate(Matrix(), colorSelectionRingTurn, glm::vec3(1.0f, 0.0f, 0.0f)));
    // The rim takes the hues at full saturation, the centre white; the
    // triangles between blend them into the saturation gradient.
    for (FullVertex& vertex : disc.vertices)
    {
        const glm::vec2 planar(vertex.position.x, vertex.position.y);
        // Tells rim vertices from centre ones; the one-pixel tolerance allows for rounding from
        // the rotation. The colouring must come before the translation below, since the angle is
        // measured from the origin.
        if (glm::length(planar) > 1.0f)
            vertex.color = ColorHSV(std::atan2(planar.y, planar.x) * colorSelectionDegreesPerRadian, 1.0f, 1.0f);
        else
            vertex.color = ColorHSV(0.0f, 0.0f, 1.0f);
    }
    disc.translate(discCenter.x, discCenter.y, 0.0f);
    menu.addVertexData(colorSelectionTriangles(disc), layer);
}

void UIColorSelection::renderCrossHair(UIMenu& menu) const
{
    const glm::vec2 center = discCenter + point;
    const Color black(0, 0, 0);
    menu.drawLine(center - glm::vec2(0.0f, 3.0f), center + glm::vec2(0.0f, 3.0f), black, layer);
    menu.drawLine(center - glm::vec2(3.0f, 0.0f), center + glm::vec2(3.0f, 0.0f), black, layer);
}

void UIColorSelection::renderValueBar(UIMenu& menu) const
{
    const Color top = getFullValueColor();
    // With value 0 this is black for any hue, so the bar fades the picked hue and saturation from
    // full brightness to black.
    const Color bottom = ColorHSV(pointHue(), pointSaturation(), 0.0f);
    menu.fillRect(valueBarLower, valueBarUpper, std::vector<Color>{top, top, bottom, bottom}, layer);

    const float barTop = valueBarLower.y;
    const float barBottom = valueBarUpper.y;
    const float right = valueBarUpper.x;
    // Value 0.75 on a bar from 10 to 210 gives 200 * 0.25 + 10 = 60, the height at which the mouse
    // would pick it.
    const float y = (barBottom - barTop) * (1.0f - value) + barTop;
    const glm::vec2 tip(right, y);
    const glm::vec2 upperCorner(right + colorSelectionMarkerSize, y - colorSelectionMarkerSize);
    const glm::vec2 lowerCorner(right + colorSelectionMarkerSize, y + colorSelectionMarkerSize);
    const Color black(0, 0, 0);
    menu.fillTriangle(tip, upperCorner, lowerCorner, Color(255, 255, 255), layer);
    menu.drawLine(tip, upperCorner, black, layer);
    menu.drawLine(upperCorner, lowerCorner, black, layer);
    menu.drawLine(lowerCorner, tip, black, layer);
}

void UIColorSelection::renderPreview(UIMenu& menu) const
{
    // The offset of 150 leaves 20 pixels after the number boxes, which start at 80 and are 50
    // wide. The height of 110 spans their three rows: two steps of 40 plus a box of 30.
    const glm::vec2 previewLower(lower.x + float(int(3.0f * margin + 2.0f * radius + 150.0f)), lower.y + margin);
    const glm::vec2 previewUpper(upper.x - 20.0f, lower.y + margin + 110.0f);
    menu.fillRect(previewLower, previewUpper, getColor(), layer);
}
