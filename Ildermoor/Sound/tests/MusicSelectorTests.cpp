/*
 * Drives a MusicSelector with hand-moved time and a host whose answers are plain fields, then
 * checks which tracklist plays and what state the player is in. Typically a test changes the host
 * or the aiming craft and calls step, which moves the clock and updates the selector by the same
 * amount, and the checks read what that update made of the change. Tracks end when a test stops
 * them, and the next step shows what follows. Fades, pauses and the hostile hold are therefore
 * measured by counting steps.
 */
#include "HostileCraftTesting.h"
#include "Ildermoor/Sound/IMusicHost.h"
#include "Ildermoor/Sound/MusicPlayer.h"
#include "Ildermoor/Sound/MusicSelector.h"
#include "Ildermoor/Sound/MusicTrack.h"
#include "SoundTesting.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/ManualTimeSource.h"
#include "Utilities/tests/WorkingFolder.h"

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <sndfile.h>
#include <string>

namespace
{

// The fields are public so that a test can change the game's answers between two updates by
// assigning them, without telling the selector.
class MusicSelectorTestHost final : public IMusicHost
{
public:
    int getStateId() const override { return stateId; }
    Scene* getReadyScene() const override { return scene; }
    const IFaction* getPlayerFaction() const override { return player; }
    double getSilenceDuration() const override { return silence; }

    int stateId = mainMenuState;
    Scene* scene = nullptr;
    const IFaction* player = nullptr;
    double silence = 30.0;
};

// Three tracklists of one track each, ten seconds long, so that no track
// ends by itself during a test: tests end tracks with endTrack.
class MusicSelectorTest : public testing::Test
{
protected:
    MusicSelectorTest()
    {
        // The name is a std::string because "data/music/" + name would not compile with two char
        // pointers.
        for (const std::string name : {"menu", "background", "action"})
            writeTestSound("data/music/" + name + "/" + name + ".ogg", 1, 80000, 8000,
                           SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    }

    MusicSelector& start(int stateId)
    {
        host.stateId = stateId;
        // The new selector is built before the assignment destroys the old one, so tests that
        // start several reset the pointer in between.
        selector = std::make_unique<MusicSelector>(host);
        return *selector;
    }

    // A session whose scene is ready, with one of the player's craft at the
    // origin and an armed neutral craft aiming at it; returns the aiming
    // craft's control unit.
    cp::ControlUnit& startUnderAim(HostileCraftScene& craft, bool firing)
    {
        craft.addOwnCraft(glm::vec3(0.0f));
        cp::ControlUnit& attacker = craft.addForeignCraft(2, glm::vec3(0.0f), firing).get<cp::ControlUnit>();
        // The host holds bare pointers into craft, so craft has to outlive every update made with
        // it.
        host.scene = &craft.scene;
        host.player = &craft.player;
        start(IMusicHost::sessionState);
        return attacker;
    }

    // The tracklist of the track that plays or fades out: "silence" for a
    // pause, empty for none.
    std::string playing() const
    {
        const std::shared_ptr<MusicTrack>& track = selector->getPlayer().getCurrentTrack();
        if (!track)
            return "";
        if (track->getPath().empty())
            return "silence";
        // For data/music/menu/menu.ogg the parent is data/music/menu, whose last part "menu" names
        // the tracklist.
        return track->getPath().parent_path().filename().string();
    }

    MusicPlayerState playerState() const { return selector->getPlayer().getState(); }

    // Stops the track itself and not the player, so what comes next is decided in the following
    // step. There must be a current track, as the pointer is not checked.
    void endTrack() { selector->getPlayer().getCurrentTrack()->stop(); }

    void step(float seconds, int count = 1)
    {
        for (int time = 0; time < count; ++time)
        {
            // The clock moves first, so that the update already runs at the new time.
            clock.advance(seconds);
            selector->update(seconds);
        }
    }

    // Members are destroyed in reverse order: the selector goes first, while the host, the clock
    // and the folder it was used with still exist.
    WorkingFolder workingFolder;
    ManualTimeSource clock;
    MusicSelectorTestHost host;
    std::unique_ptr<MusicSelector> selector;
};

} // namespace

TEST_F(MusicSelectorTest, TheMenuMusicStartsAtOnceAndASessionFadesItOutOverTwoSeconds)
{
    start(IMusicHost::mainMenuState);
    step(0.5f);
    EXPECT_EQ(playing(), "menu");
    EXPECT_EQ(playerState(), MusicPlayerState::Playing);

    host.stateId = IMusicHost::sessionState;
    // The change asks for the fade, which then takes 2 s of updates.
    step(0.5f, 5);
    // Of the five updates the first asks for the fade and the other four make up its 2 s. The
    // track is still the old one; the sixth update brings the new one.
    EXPECT_EQ(playing(), "menu");
    EXPECT_EQ(playerState(), MusicPlayerState::FadingOut);
    step(0.5f);
    EXPECT_EQ(playing(), "background");
    EXPECT_EQ(playerState(), MusicPlayerState::Playing);
}

TEST_F(MusicSelectorTest, BackgroundTracksAndPausesOfTheSilenceLengthAlternate)
{
    host.silence = 30.0;
    start(IMusicHost::sessionState);
    step(0.5f);
    EXPECT_EQ(playing(), "background");

    endTrack();
    step(0.5f);
    EXPECT_EQ(playing(), "silence");
    EXPECT_EQ(selector->getCurrent(), "silence");
    // 29 s stay below the pause of 30 s; the further 1 s reaches it exactly, and the same update
    // starts the background.
    step(29.0f);
    EXPECT_EQ(playing(), "silence");
    step(1.0f);
    EXPECT_EQ(playing(), "background");
}

TEST_F(MusicSelectorTest, ActionHoldsForTenSecondsAndIsFollowedByBackgroundWithoutAPause)
{
    HostileCraftScene craft;
    cp::ControlUnit& attacker = startUnderAim(craft, true);
    step(0.5f);
    EXPECT_EQ(playing(), "action");
    EXPECT_EQ(selector->getHostileHold(), 10.0f);

    attacker.actions = 0;
    step(0.5f, 19);
    // 19 quiet steps take 9.5 s off the hold of 10 s. Halves are exact in binary floating point,
    // so the hold can be compared with ==.
    EXPECT_EQ(selector->getHostileHold(), 0.5f);
    EXPECT_EQ(playerState(), MusicPlayerState::Playing);
    // The hold runs out at exactly 0.
    step(0.5f);
    EXPECT_EQ(playerState(), MusicPlayerState::FadingOut);
    step(0.5f, 4);
    EXPECT_EQ(playing(), "action");
    step(0.5f);
    EXPECT_EQ(playing(), "background");
}

TEST_F(MusicSelectorTest, AnActionTrackThatEndsIsPlayedAgainUntilTheHoldIsZero)
{
    struct Case
    {
        int quietSteps;
        float holdLeft;
        const char* next;
    };
    // The step after the track's end lowers the hold before the next track is chosen. 18 quiet
    // steps leave 1.0, which that step makes 0.5, so action repeats; 19 leave 0.5, which becomes
    // 0, so background follows.
    const Case cases[] = {{18, 0.5f, "action"}, {19, 0.0f, "background"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.quietSteps);
        HostileCraftScene craft;
        cp::ControlUnit& attacker = startUnderAim(craft, true);
        step(0.5f);
        attacker.actions = 0;
        step(0.5f, c.quietSteps);
        endTrack();
        step(0.5f);
        EXPECT_EQ(selector->getHostileHold(), c.holdLeft);
        EXPECT_EQ(playing(), c.next);
        // The selector has to go before craft, which ends with this iteration.
        selector.reset();
    }
}

TEST_F(MusicSelectorTest, HostilesFadeTheBackgroundOutButNeverCutAPauseShort)
{
    HostileCraftScene craft;
    host.silence = 30.0;
    cp::ControlUnit& attacker = startUnderAim(craft, false);
    step(0.5f);
    ASSERT_EQ(playing(), "background");
    endTrack();
    step(0.5f);
    ASSERT_EQ(playing(), "silence");

    attacker.actions = cp::ControlUnit::fire;
    // Ten seconds under fire do not shorten the pause; the 20 s after them complete its 30 s, and
    // only then does action start.
    step(0.5f, 20);
    EXPECT_EQ(playing(), "silence");
    EXPECT_EQ(playerState(), MusicPlayerState::Playing);
    step(20.0f);
    EXPECT_EQ(playing(), "action");

    // From background, hostiles fade it out first.
    attacker.actions = 0;
    // Twenty steps use up the hold of 10 s and start the fade, and five more finish it and switch.
    // The 27 steps in these two lines leave two to spare.
    step(0.5f, 21);
    step(0.5f, 6);
    ASSERT_EQ(playing(), "background");
    attacker.actions = cp::ControlUnit::fire;
    step(0.5f);
    EXPECT_EQ(playerState(), MusicPlayerState::FadingOut);
    EXPECT_EQ(selector->getHostileHold(), 10.0f);
    step(0.5f, 5);
    EXPECT_EQ(playing(), "action");
}

TEST_F(MusicSelectorTest, TheShipViewerAndTheCreditsFadeTheMusicAndStartNothing)
{
    for (const int state : {3, 4})
    {
        SCOPED_TRACE(state);
        start(IMusicHost::mainMenuState);
        step(0.5f);
        host.stateId = state;
        // Ten steps are 5 s, well beyond the fade of 2 s. Afterwards there is no current track at
        // all, which differs from a pause.
        step(0.5f, 10);
        EXPECT_EQ(playing(), "");
        EXPECT_EQ(playerState(), MusicPlayerState::Idle);
        selector.reset();
    }
}

TEST_F(MusicSelectorTest, NothingIsHostileOutsideASessionOrBeforeItsSceneIsReady)
{
    HostileCraftScene craft;
    craft.addOwnCraft(glm::vec3(0.0f));
    craft.addForeignCraft(2, glm::vec3(0.0f), true);
    start(IMusicHost::sessionState);
    struct Case
    {
        Scene* scene;
        const IFaction* player;
        bool hostile;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {nullptr, &craft.player, false},
        {&craft.scene, nullptr, false},
        {&craft.scene, &craft.player, true},
    };
    // The craft stay the same and no update runs, so the host's two pointers alone decide the
    // answer: both must be set.
    for (const Case& c : cases)
    {
        host.scene = c.scene;
        host.player = c.player;
        EXPECT_EQ(selector->hostilesNearby(), c.hostile);
    }
}

TEST_F(MusicSelectorTest, AMissingTracklistPlaysNothingAndIsReportedOnce)
{
    // A file where the folder should be: it cannot be made, so the player
    // has no tracklist "menu".
    boost::filesystem::remove_all("data/music/menu");
    workingFolder.write("data/music/menu", "not a folder");
    // Capturing begins before the selector is made, so that a report from its constructor would be
    // counted too.
    const CoutCapture output;
    start(IMusicHost::mainMenuState);
    step(0.5f, 3);
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(selector->getCurrent(), "menu");
    const std::string text = output.str();
    const std::string line = "Music: tracklist menu is missing; nothing of it plays\n";
    // This has to be an ASSERT: without a match, npos + 1 wraps to 0, and the search for a second
    // copy below would succeed in finding none.
    ASSERT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << text;
}
