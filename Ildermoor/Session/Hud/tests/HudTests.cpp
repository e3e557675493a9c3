// The session's HUD: its children in their order, and the sounds and
// notifications of the messages it routes by kind.

#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Session/Hud/ChatWindow.h"
#include "Ildermoor/Session/Hud/HintDisplayer.h"
#include "Ildermoor/Session/Hud/HitPointInfo.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/HudPlaceholder.h"
#include "Ildermoor/Session/Hud/NotificationDisplayer.h"
#include "Ildermoor/Session/Hud/OpenBuildingModeButton.h"
#include "Ildermoor/Session/Hud/OpenPauseMenuButton.h"
#include "Ildermoor/Session/Hud/OverheatingDisplayer.h"
#include "Ildermoor/Session/Hud/PlayerStats.h"
#include "Ildermoor/Session/Hud/ReportBugButton.h"
#include "Ildermoor/Session/Hud/ShipProblems.h"
#include "Ildermoor/Session/Hud/SteeringIndicator.h"
#include "Ildermoor/Session/Hud/TargetDisplayer.h"
#include "Ildermoor/Session/Hud/Targeter.h"
#include "Ildermoor/Session/Hud/TutorialButton.h"
#include "Ildermoor/Session/Hud/VelocityInfo.h"
#include "Ildermoor/Session/Hud/WeaponTargetDisplayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Messages/ChatMessage.h"

#include <AL/al.h>
#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{

// The stamp of the element's latest update, for the recording ones.
uint64_t hudUpdateStamp(const UIElement* element)
{
    // The two kinds of recording elements share no base for their record, so each is tried by a
    // cast. 0 means that there is no stamp, and the update test skips such children.
    if (const auto* placeholder = dynamic_cast<const HudPlaceholder*>(element))
        return placeholder->getRecord().lastUpdateStamp;
    if (const auto* building = dynamic_cast<const BuildingHud*>(element))
        return building->getRecord().lastUpdateStamp;
    return 0;
}

// Here -1 marks an element that doesn't record, because 0 is a real count: a recorder that has not
// been reset yet.
int hudResets(const UIElement* element)
{
    if (const auto* placeholder = dynamic_cast<const HudPlaceholder*>(element))
        return placeholder->getRecord().resets;
    if (const auto* building = dynamic_cast<const BuildingHud*>(element))
        return building->getRecord().resets;
    return -1;
}

// The path, place and gain of a sound the sound system started.
struct HudSoundHeard
{
    boost::filesystem::path path;
    glm::vec3 position{0.0f};
    float gain = 0.0f;
};

// Takes the sounds from the given index on, so a caller notes the size of the list first and then
// gets just what was started in between.
std::vector<HudSoundHeard> hudSoundsSince(size_t before)
{
    const auto& sounds = SoundManager::instance()->getSounds();
    std::vector<HudSoundHeard> heard;
    for (size_t i = before; i < sounds.size(); ++i)
    {
        HudSoundHeard sound{sounds[i]->getPath(), sounds[i]->getPosition(), 0.0f};
        // The gain is asked of OpenAL itself, so it is the value that really reached the source,
        // with the volumes already multiplied in.
        alGetSourcef(sounds[i]->getSource(), AL_GAIN, &sound.gain);
        heard.push_back(sound);
    }
    return heard;
}

} // namespace

// The order of the children is also the order of their updates, and the getters are checked
// against the same positions, so a new element has to be entered here at its place.
TEST(Hud, HoldsItsSeventeenChildrenInCreationOrder)
{
    SessionOnTestClient session;
    Hud& hud = *session->getHud();
    const std::vector<std::type_index> order = {
        typeid(Targeter),         typeid(VelocityInfo),           typeid(HitPointInfo),
        typeid(OverheatingDisplayer), typeid(TargetDisplayer),    typeid(PlayerStats),
        typeid(WeaponTargetDisplayer), typeid(NotificationDisplayer), typeid(SteeringIndicator),
        typeid(HintDisplayer),    typeid(ShipProblems),           typeid(ChatWindow),
        typeid(BuildingHud),      typeid(TutorialButton),         typeid(OpenBuildingModeButton),
        typeid(OpenPauseMenuButton), typeid(ReportBugButton),
    };
    const std::vector<UIElement*>& children = hud.getChildren();
    // Asserted, not just expected: with fewer children the loop below would read past the end.
    ASSERT_EQ(children.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(std::type_index(typeid(*children[i])), order[i]) << "child " << i;

    // The getters must hand out the very elements in the list, not others of the same type.
    EXPECT_EQ(hud.getTargetDisplayer(), children[4]);
    EXPECT_EQ(hud.getHitPointInfo(), children[2]);
    EXPECT_EQ(hud.getNotificationDisplayer(), children[7]);
    EXPECT_EQ(hud.getSteeringIndicator(), children[8]);
    EXPECT_EQ(hud.getChatWindow(), children[11]);
    EXPECT_EQ(hud.getBuildingHud(), children[12]);
    EXPECT_EQ(hud.getSession(), &*session);

    // Made with the session, the HUD as the menu of the chat and building
    // windows, the quick buttons in their slots.
    EXPECT_EQ(static_cast<Targeter*>(children[0])->getSession(), &*session);
    EXPECT_EQ(hud.getChatWindow()->getHud(), &hud);
    EXPECT_EQ(hud.getBuildingHud()->getMenu(), &hud);
    EXPECT_EQ(hud.getBuildingHud()->getSession(), &*session);
    const float width = requireRendering("HudTests").getResolution().x;
    // Slots count from the right edge in steps of 50, each button 50 x 50. Slot 1 reaches from
    // width - 65 to width - 15 and slot 3 from width - 165 to width - 115, so the child made first
    // stands furthest left.
    for (const auto& [child, slot] : {std::pair{13, 3}, {14, 2}, {15, 1}})
    {
        EXPECT_EQ(children[size_t(child)]->lower, glm::vec2(width - 50.0f * float(slot) - 15.0f, 15.0f)) << slot;
        EXPECT_EQ(children[size_t(child)]->upper, glm::vec2(width - 50.0f * float(slot) + 35.0f, 65.0f)) << slot;
    }
    EXPECT_EQ(children[16]->lower, glm::vec2(10.0f, 10.0f));
    EXPECT_EQ(children[16]->upper, glm::vec2(50.0f, 50.0f));
}

// Works through the records that some children keep; those without one are passed over.
TEST(Hud, UpdatesItsChildrenInCreationOrderAndResetsEveryOne)
{
    SessionOnTestClient session;
    Hud& hud = *session->getHud();
    const std::vector<UIElement*>& children = hud.getChildren();
    // The session reset the HUD once.
    for (const UIElement* child : children)
    {
        // Skips the -1 of children that don't record.
        if (hudResets(child) >= 0)
        {
            EXPECT_EQ(hudResets(child), 1) << typeid(*child).name();
        }
    }
    hud.reset();
    for (const UIElement* child : children)
    {
        if (hudResets(child) >= 0)
        {
            EXPECT_EQ(hudResets(child), 2) << typeid(*child).name();
        }
    }

    hud.update();
    // Stamps of recorders lie above 0, so 0 serves both as the start and as the sign for no
    // record. Each stamp has to be greater than the one before, which holds when the updates ran
    // in the order of the list.
    uint64_t previous = 0;
    int recording = 0;
    for (const UIElement* child : children)
    {
        const uint64_t stamp = hudUpdateStamp(child);
        if (stamp == 0)
            continue;
        EXPECT_GT(stamp, previous) << typeid(*child).name();
        previous = stamp;
        ++recording;
    }
    // Only the building HUD records now.
    EXPECT_EQ(recording, 1);
}

// Three ways a message can go: chat kinds add a line to the chat window, status messages give one
// notification and one sound, and an empty status text gives the sound alone.
TEST(Hud, ChatKindsPlayNothingAndStatusKindsPlayTheirSoundAtTheListener)
{
    SessionOnTestClient session;
    Hud& hud = *session->getHud();
    SoundManager& sound = *SoundManager::instance();
    // A place away from the origin, so that a sound left at the default position (0, 0, 0) would
    // be noticed.
    sound.setListener(glm::vec3(3.0f, -2.0f, 7.0f), glm::vec3(3.0f, -2.0f, 8.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The effect volume counts twice in the gain that reaches the source: at 0.5 the expected gain
    // would be 0.25.
    const float listenerGain = sound.effectVolume * sound.effectVolume;

    const size_t noticesBeforeChat = session.notifications().size();
    // The counts are taken anew for each kind, so a failure points at the kind that caused it.
    for (const int kind : {4, 0, -1})
    {
        const size_t sounds = sound.getSounds().size();
        const size_t chat = hud.getChatWindow()->getAllMessages().size();
        hud.addMessage(ChatMessage("hello", "Someone", "", kind));
        EXPECT_EQ(sound.getSounds().size(), sounds) << kind;
        EXPECT_EQ(hud.getChatWindow()->getAllMessages().size(), chat + 1) << kind;
    }
    EXPECT_EQ(session.notifications().size(), noticesBeforeChat);

    struct Case
    {
        // A pointer to the member function lets one loop run the same checks on both calls.
        void (Hud::*show)(const std::string&);
        const char* text;
        uint32_t color;
        const char* icon;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {&Hud::showWarning, "x", 0xffffff55u, "data/textures/icons/hazard-sign.png",
         "data/sfx/interface/warning.wav"},
        {&Hud::showMessage, "y", 0xff55ffffu, "data/textures/icons/info.png", "data/sfx/interface/info.wav"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const size_t sounds = sound.getSounds().size();
        const size_t notices = session.notifications().size();
        (hud.*c.show)(c.text);
        // Asserted before back() is used, which is undefined on an empty list; it also rules out
        // that an older notice is compared.
        ASSERT_EQ(session.notifications().size(), notices + 1);
        const HudNotice notice = session.notifications().back();
        EXPECT_EQ(notice.text, c.text);
        EXPECT_EQ(notice.color.toInt(), c.color);
        EXPECT_EQ(notice.icon, c.icon);
        const std::vector<HudSoundHeard> heard = hudSoundsSince(sounds);
        // Exactly one sound: a second one would mean that the message was played twice.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].path, boost::filesystem::path(c.sound));
        EXPECT_EQ(heard[0].position, glm::vec3(3.0f, -2.0f, 7.0f));
        EXPECT_FLOAT_EQ(heard[0].gain, listenerGain);
    }

    // Each error picks one of the two error sounds, at the group's volume 1.
    const size_t beforeErrors = sound.getSounds().size();
    hud.showError("first");
    hud.showError("second");
    const std::vector<HudSoundHeard> errors = hudSoundsSince(beforeErrors);
    // Two errors shown right after each other each start a sound of their own; the second does not
    // replace the first.
    ASSERT_EQ(errors.size(), 2u);
    for (const HudSoundHeard& error : errors)
    {
        EXPECT_TRUE(error.path == "data/sfx/interface/error1.wav" || error.path == "data/sfx/interface/error2.wav")
            << error.path;
        EXPECT_EQ(error.position, glm::vec3(3.0f, -2.0f, 7.0f));
        EXPECT_FLOAT_EQ(error.gain, listenerGain);
    }
    EXPECT_EQ(session.notifications().back().text, "second");

    // An empty text is heard but shows nothing.
    const size_t notices = session.notifications().size();
    const size_t sounds = sound.getSounds().size();
    // The sound does not depend on the text, so the list of sounds grows by one while the
    // notifications stay as they were.
    hud.showWarning("");
    EXPECT_EQ(session.notifications().size(), notices);
    EXPECT_EQ(hudSoundsSince(sounds).size(), 1u);
}
