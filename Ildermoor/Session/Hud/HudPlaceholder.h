// The stand-in of a HUD element whose own drawing and behaviour come later:
// it sits in the HUD's child list under its final name, draws nothing and
// takes no input, and it records what reaches it, so that the order in which
// the HUD updates its children can be seen.
//
// Records: the number of updates and resets, and the stamp of the latest
// update from one process-wide sequence that every recording element shares
// (so an element updated later carries the higher stamp).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include <cstdint>

// What a recording HUD element has seen.
struct HudElementRecord
{
    int updates = 0;
    int resets = 0;
    uint64_t lastUpdateStamp = 0;

    void noteUpdate()
    {
        ++updates;
        lastUpdateStamp = ++updateSequence();
    }

    // Shared by every recording element of the process; never reset.
    static uint64_t& updateSequence()
    {
        static uint64_t sequence = 0;
        return sequence;
    }
};

class HudPlaceholder : public UIElement
{
public:
    void update() override
    {
        UIElement::update();
        record.noteUpdate();
    }

    void reset() override
    {
        UIElement::reset();
        ++record.resets;
    }

    void render(UIMenu&) override {}

    const HudElementRecord& getRecord() const { return record; }

protected:
    HudPlaceholder() = default;
    HudPlaceholder(const glm::vec2& lower, const glm::vec2& upper) : UIElement(lower, upper) {}

private:
    HudElementRecord record;
};
