// The HUD's hull and shield display at the bottom centre, 460 x 50 at
// (W / 2 - 230, H - 50) of the screen held by Rendering at construction,
// with four bars of 40 segments (rectangles relative to the element):
//   shield          (0, 5)-(460, 15)    shown exactly while the craft has a
//                   shield, its durability ratio;
//   hull            (0, 19)-(460, 29)   durability / maximum durability;
//   stored energy   (0, -9)-(460, 1)    shown while the craft has an energy
//                   system, stored / storable energy;
//   energy use      (0, -15)-(460, -9)  consumption / production; it keeps
//                   its last value without an energy system.
// The two energy bars lie just above the element. A zero maximum, capacity
// or production shows 0 (a one-block hull produces nothing). The background
// fades upward from the panel colour. While hidden (building mode) the
// update does nothing, so the bars keep their last values.
//
// GL names: the bars' buffers; destroy while the context lives. Threads: the
// main thread only.
#pragma once

#include "Ildermoor/UI/UIContainer.h"

class Session;
class UISegmentedBar;

class HitPointInfo final : public UIContainer
{
public:
    static constexpr float width = 460.0f;
    static constexpr float height = 50.0f;

    explicit HitPointInfo(Session* session);

    void update() override;
    void render(UIMenu& menu) override;

    Session* getSession() const { return session; }
    UISegmentedBar* getShieldBar() const { return shieldBar; }
    UISegmentedBar* getHullBar() const { return hullBar; }
    UISegmentedBar* getStoredEnergyBar() const { return storedEnergyBar; }
    UISegmentedBar* getEnergyUseBar() const { return energyUseBar; }

private:
    // Not owned.
    Session* session;
    // Owned through the child list.
    UISegmentedBar* shieldBar = nullptr;
    UISegmentedBar* hullBar = nullptr;
    UISegmentedBar* storedEnergyBar = nullptr;
    UISegmentedBar* energyUseBar = nullptr;
};
