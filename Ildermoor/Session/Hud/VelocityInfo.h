// The HUD's speed display at the top centre, 400 x 40 at ((W - 400) / 2, 20)
// of the screen held by Rendering at construction, with three bars of 20
// segments:
//   speed          (5, 5)-(395, 22)   the speed as a share of the engine's
//                  maximum velocity, coloured from reverse orange (flying
//                  backward) to forward blue (flying ahead), flashing towards
//                  white with |sin(8 now)| above 1.1 times the maximum;
//   control value  (5, 25)-(395, 35)  the control unit's value, a negative
//                  one filling from the left from orange;
//   hyperspace     (5, 40)-(395, 50)  1 - remaining / total cooldown, in
//                  (0.6, 0.4, 1) once the drive is ready.
// A bar keeps its value when the craft lacks what it shows (velocity and
// engine, hyperspace engine); a zero maximum or cooldown time shows 0. The
// background fades downward from the panel colour. While hidden the update
// does nothing, so the bars keep their last values.
//
// Errors: a craft without cp::ControlUnit makes update throw the component
// lookup's std::runtime_error "Component ControlUnit not found". GL names:
// the bars' buffers; destroy while the context lives. Threads: the main
// thread only.
#pragma once

#include "Ildermoor/UI/UIContainer.h"
#include "Utilities/Color.h"

#include <glm/vec3.hpp>

class Session;
class UISegmentedBar;

class VelocityInfo final : public UIContainer
{
public:
    static constexpr float width = 400.0f;
    static constexpr float height = 40.0f;

    explicit VelocityInfo(Session* session);

    void update() override;
    void render(UIMenu& menu) override;

    // The speed bar's colour for the speed as a share of the maximum, the
    // direction factor (0 backward, 1 ahead) and the time of day.
    static Color speedColor(float speedShare, float direction, double now);
    // (velocity . look + 1) / 2 in [0, 1]; 0.5 for no velocity.
    static float directionFactor(const glm::vec3& velocity, const glm::vec3& look);

    Session* getSession() const { return session; }
    UISegmentedBar* getSpeedBar() const { return speedBar; }
    UISegmentedBar* getControlBar() const { return controlBar; }
    UISegmentedBar* getHyperspaceBar() const { return hyperspaceBar; }

private:
    // Not owned.
    Session* session;
    // Owned through the child list.
    UISegmentedBar* speedBar = nullptr;
    UISegmentedBar* controlBar = nullptr;
    UISegmentedBar* hyperspaceBar = nullptr;
};
