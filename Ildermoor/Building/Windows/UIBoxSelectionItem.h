// One box shape of building mode in a selection grid: the shapes window's
// items. Selecting it while the player builds makes the block brush the
// current brush with the box's size.
//
// Its icon is made only by clone (a 128 x 128 RGBA texture showing the box
// seen from iconDistance), so an item made directly, as a window's
// prototype, has no picture; the copy addCopy puts into a grid has one.
// The item owns its icon and frees it with itself, so it must die while
// the GL context lives.
//
// Threads: the main thread only (GL).
#pragma once

#include "Ildermoor/UI/UISelectionItem.h"
#include "Plans/Box.h"

#include <memory>

class Session;
class Texture;

class UIBoxSelectionItem : public UISelectionItem
{
public:
    static constexpr int iconSide = 128;

    // The session is not owned and may be null (selecting does nothing).
    UIBoxSelectionItem(Session* session, const Box& box, float iconDistance);
    ~UIBoxSelectionItem() override;

    // In building mode: the block brush becomes the current brush and takes
    // the box's size. In any other player state nothing happens.
    void onSelected() override;
    // The same session, distance and box, with a new icon.
    UISelectionItem* clone() const override;
    Texture* getTexture() const override;

    // Not owned.
    Session* session;
    // Camera distance of the icon (15 in the shapes window).
    float iconDistance;
    Box box;

private:
    std::unique_ptr<Texture> texture;
};
