// A movable, closable window "Color Selection" in which the user picks a
// colour: hue and saturation on a disc, brightness on a vertical value bar,
// or red, green and blue typed into three boxes; Accept confirms and Cancel
// drops the choice. The window keeps the choice in its own fields and
// reports it through three hooks (empty here): onColorChanged after every
// change, onAccept and onCancel. The settings derive from it to pick the
// tint of the interface.
//
// Colour model: HSV. The picked point, relative to the disc's centre and
// never farther than the radius R from it, gives the hue as its angle and
// the saturation as its distance over R; the value (0..1) gives the
// brightness. Screen y grows downward, so hue 0 lies right of the centre and
// 90 below it. The exact centre is the grey ColorARGB(1, v, v, v). Angles
// convert with the single-precision factors 57.295826 (radians to degrees)
// and 0.01745328 (back), which are not exact inverses of each other.
//
// Layout, relative to the window's top-left corner, which may lie anywhere;
// the bottom-right corner is always (512, 280) on the screen: the disc's
// centre at (R + m, R + m) with R = 100 and margin m = 20; the value bar
// from (2 (R + m), m) to 40 pixels wider and 2R lower; the boxes R, G, B at
// x 340 to 390 one below the other; the preview from x 410 to 20 pixels
// short of the right edge; Accept and Cancel side by side along the bottom.
//
// Mouse: a press of any button, and every frame while a button is held, at
// less than 1.1 R from the centre (compared in double precision) picks that
// point, clamped to the rim; strictly inside the value bar it sets the value
// from the height (1 at the top, 0 at the bottom). Elsewhere a press is the
// window's own (title bar, close box).
//
// Typed values: the boxes take digits only; after every edit the box's text
// is read as a number (an empty text as 0), clamped to 0..255 and written
// back, then the colour follows the three boxes.
//
// Accept reports onAccept with the colour, Cancel onCancel; both then hide
// the window without running its close action. The close box closes it
// through UIWindow, without onCancel. Nothing here throws. Threads: the main
// thread only.
#pragma once

#include "Ildermoor/UI/UIWindow.h"

#include "Utilities/Color.h"

#include <glm/vec2.hpp>

class UIMenu;

class UIColorSelection : public UIWindow
{
public:
    static constexpr float radius = 100.0f;
    static constexpr float margin = 20.0f;

    // The window from lower to (512, 280), its boxes still empty.
    UIColorSelection(UIMenu* menu, const glm::vec2& lower);

    void render(UIMenu& menu) override;

    // The colour after any change.
    virtual void onColorChanged(Color color);
    // The Accept button was pressed, with the colour.
    virtual void onAccept(Color color);
    // The Cancel button was pressed.
    virtual void onCancel();

    // The colour's point and value (two reports of onColorChanged), then
    // the boxes show its channels.
    void setColor(Color color);
    Color getColor() const;
    // The point's colour at value 1; white at the centre.
    Color getFullValueColor() const;
    // Clamped to the disc; reports onColorChanged.
    void setPoint(const glm::vec2& point);
    // Reports onColorChanged.
    void setValue(float value);
    // The channels of the colour into the three boxes, without their hooks.
    void updateTextBoxes();
    // The colour of the three boxes, applied as setColor does, the boxes
    // left as they are.
    void updateFromTextBoxes();
    // onAccept with the colour, then hidden.
    void accept();
    // onCancel, then hidden.
    void cancel();

    const glm::vec2& getPoint() const { return point; }
    float getValue() const { return value; }
    // As the last render or press placed them (absolute).
    const glm::vec2& getDiscCenter() const { return discCenter; }
    const glm::vec2& getValueBarLower() const { return valueBarLower; }
    const glm::vec2& getValueBarUpper() const { return valueBarUpper; }

protected:
    // Each held button, every frame: picks on the disc or the value bar.
    bool onMouseHeld(int button) override;
    // Picks, or the window's own handling.
    bool onMouseDown(int button) override;

private:
    // The colour boxes and the two buttons, defined with the window.
    class InputTextBox;
    class AcceptButton;
    class CancelButton;

    InputTextBox* redBox = nullptr;
    InputTextBox* greenBox = nullptr;
    InputTextBox* blueBox = nullptr;
    glm::vec2 discCenter = glm::vec2(0.0f);
    glm::vec2 valueBarLower = glm::vec2(0.0f);
    glm::vec2 valueBarUpper = glm::vec2(0.0f);
    glm::vec2 point = glm::vec2(0.0f);
    float value = 1.0f;

    void addColorBoxes(UIMenu* menu);
    void addButtons();
    // Disc centre and value bar from the window's corner.
    void placeDiscAndBar();
    // Point and value of the colour, with their reports.
    void applyColor(Color color);
    // The disc or the value bar under the mouse; false elsewhere.
    bool pickAtMouse();
    // Hue (degrees) and saturation of the point.
    float pointHue() const;
    float pointSaturation() const;
    void renderDisc(UIMenu& menu) const;
    void renderCrossHair(UIMenu& menu) const;
    void renderValueBar(UIMenu& menu) const;
    void renderPreview(UIMenu& menu) const;
};
