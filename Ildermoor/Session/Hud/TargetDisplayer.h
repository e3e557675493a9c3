// The HUD's panel of the selected target in the bottom-right corner, from
// (W - 350, H - 250) to (W, H) of the screen held by Rendering at
// construction: a live picture of the target, a header (title, type and
// name, owning faction), two columns of labelled values, and a shield and a
// hull bar of 40 segments. It also owns the keys that cycle the target:
// Next Target (40), Nearest Enemy (43) and Next Ally (44), Ctrl reversing
// the first and the last.
//
// Drawing: with a target, every update renders it into the 700 x 500 RGBA
// picture, seen from the render camera along its line of sight to the
// target's centre with the camera's up vector, at zoom 1.25. The batched
// background is a fading panel in half the panel colour; the overlay draws
// the picture over the whole panel and the texts ("Xolonium" 18 for the
// first header line). Without a target nothing is drawn and both bars are
// hidden. While hidden (building mode) the update does nothing.
//
// Rows (label, value): "index: " and the index; "Relations" for an owner
// other than the player ("<name> (<level>)"); "Volume", "Blocks" for a plan;
// "Distance" "<km> km" from the craft; "Velocity" "<n> m/s" when moving; then
// the target's cp::Tooltip rows, each inserted at its row number (clamped to
// the end of the rows collected so far).
//
// Cycling lists run by entity index, lowest first, and wrap around. Next
// Target: every plan entity; without a target backward picks the
// second-to-last entry and forward the second (the only one when alone); a
// target not in the list gives the last or the first. Next Ally: entities
// with owner, energy system and plan that the player rates neutral or
// better; a target not in that list counts as none. Nearest Enemy: the
// owner-and-plan entity nearest to the craft whose owner counts the player
// as an enemy, else no target.
//
// GL names owned: the picture and the bars' buffers; destroy the panel while
// the context lives. Errors: a target without cp::EntityType, a craft or
// enemy candidate without cp::Position throw the component lookup's
// std::runtime_error. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class Entity;
class Session;
class Texture;
class UISegmentedBar;

class TargetDisplayer final : public UIContainer
{
public:
    static constexpr int nextTargetAction = 40;
    static constexpr int nearestEnemyAction = 43;
    static constexpr int nextAllyAction = 44;
    static constexpr int pictureWidth = 700;
    static constexpr int pictureHeight = 500;
    static constexpr float pictureZoom = 1.25f;

    // All texts of the panel for one target.
    struct Description
    {
        std::string typeName;
        std::string name;
        std::string title;
        std::string factionName;
        std::vector<std::string> labels;
        std::vector<std::string> values;

        std::string labelColumn() const;
        std::string valueColumn() const;
    };

    explicit TargetDisplayer(Session* session);
    ~TargetDisplayer() override;

    void update() override;
    void draw(UIMenu& menu) override;
    void render(UIMenu& menu) override;
    void renderOverlay() override;

    Description describeTarget(Entity& target) const;
    // The two header lines, the second ending in the faction line.
    static std::pair<std::string, std::string> headerLines(const Description& description);

    void selectNextTarget(bool backward);
    void selectNearestEnemy();
    void selectNextAlly(bool backward);

    Session* getSession() const { return session; }
    UISegmentedBar* getHullBar() const { return hullBar; }
    UISegmentedBar* getShieldBar() const { return shieldBar; }
    const Texture& getPicture() const { return *picture; }

protected:
    bool onMouseDown(int button) override;
    bool onKeyDown(int key) override;

private:
    // Not owned.
    Session* session;
    std::unique_ptr<Texture> picture;
    // Owned through the child list.
    UISegmentedBar* shieldBar = nullptr;
    UISegmentedBar* hullBar = nullptr;
    // Only compared, never dereferenced.
    const Entity* lastTarget = nullptr;

    Entity* currentTarget() const;
    bool cycleIfBound(int button, int device);
    void renderPicture(Entity& target);
    void showBars(Entity& target);
    // The player's level towards a faction; the own faction counts as allied.
    int relationTo(int factionIndex) const;
    static void addTooltipRows(const Entity& target, Description& description);
    // The entry after (or before) the current one in the list, wrapping;
    // without a current entry the second (second-to-last) one.
    static Entity* stepThrough(const std::vector<Entity*>& list, const Entity* current, bool backward);
};
