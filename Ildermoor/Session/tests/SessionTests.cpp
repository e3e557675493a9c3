// The session on the test program's client: its start, its craft, its
// factions, its messages and input, its frame and its loading phase.

#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Components/StationDescriptor.h"
#include "Components/Weapons.h"
#include "Game/FactionInfo.h"
#include "Game/Inventory/Inventory.h"
#include "Game/InventoryTurret.h"
#include "Game/Weapon.h"
#include "Game/WeaponType.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/ChatWindow.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/PlayerFlyingState.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Messages/ChatMessage.h"
#include "Persistence/ColorNameFile.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "SessionTesting.h"
#include "Utilities/tests/CoutCapture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using SessionNotice = HudNotice;
using SessionNoticeKind = HudNoticeKind;

// The key goes down (or up) at the start of a frame of the client's Input.
void sessionInputFrameWithKey(int key, bool down)
{
    // Feeds the client's Input with an SDL event. SessionOnTestClient::gameKey is the other way in
    // and reaches GameInput instead, so the two are not interchangeable.
    Input& input = *testClient().getInput();
    input.beginFrame();
    // Zeroed first, since only the event type and the key symbol are filled in.
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    input.processEvent(event);
}

// Keeps a user setting of the test client for one scope.
template <typename T> class ScopedSessionSetting
{
public:
    // The old value is copied before the body overwrites it. In the body the name means the
    // parameter, which refers to the same object as the member.
    ScopedSessionSetting(T& setting, T value) : setting(setting), saved(setting) { setting = value; }
    // Runs on leaving the scope in whatever way, so a failed assertion restores the setting too.
    ~ScopedSessionSetting() { setting = saved; }
    // A copy would write the saved value back a second time, possibly over a later change.
    ScopedSessionSetting(const ScopedSessionSetting&) = delete;
    ScopedSessionSetting& operator=(const ScopedSessionSetting&) = delete;

private:
    // The setting must outlive this object, because the destructor writes to it.
    T& setting;
    T saved;
};

} // namespace

TEST(Session, StartsInSector1515WithAOneBlockCraftOfTheChosenKind)
{
    for (const bool station : {false, true})
    {
        SCOPED_TRACE(station ? "station" : "ship");
        SessionOnTestClient session(station);
        ASSERT_NE(session->getScene(), nullptr);
        EXPECT_EQ(session->getScene()->getSector(), Coordinates(15, 15));
        EXPECT_TRUE(session->isSceneReady());
        EXPECT_TRUE(session->getScene()->isClient());
        // The constructor makes the scene but no craft; the first update makes that.
        EXPECT_EQ(session->getCraft(), nullptr);

        session->update(0.016f, false);
        Entity* craft = session->getCraft();
        ASSERT_NE(craft, nullptr);
        EXPECT_EQ(session->getScene()->getEntities().size(), 1u);
        // The expected type comes from a default descriptor, so the test repeats no type number of
        // its own.
        const int expectedType = station ? StationDescriptor().get<cp::EntityType>().getEntityType()
                                         : ShipDescriptor().get<cp::EntityType>().getEntityType();
        EXPECT_EQ(craft->get<cp::EntityType>().getEntityType(), expectedType);

        const BlockPlan& plan = craft->get<cp::Plan>().getBlockPlan();
        ASSERT_EQ(plan.size(), 1u);
        // Type 1 is hull. Together with the size of 1 this shows that the hull block is the whole
        // plan, and it makes front() below valid.
        ASSERT_EQ(plan.getBlocksByType(1).size(), 1u);
        const Block::Block& hull = plan.getBlocksByType(1).front()->block;
        EXPECT_EQ(hull.material.tier, int(MaterialType::Titanium));
        EXPECT_EQ(hull.box.size, glm::vec3(1.0f));
        EXPECT_EQ(hull.box.position, glm::vec3(0.0f));
        EXPECT_EQ(hull.color.toInt(), 0xffffffffu);
        EXPECT_EQ(craft->get<cp::Owner>().getFactionIndex(), Session::playerFactionIndex);
        EXPECT_NE(craft->tryGet<cp::ClientControlUnit>(), nullptr);
        // A crew is optional here; when the craft has one, it must be exactly the crew the craft
        // requires.
        if (const cp::Crew* crew = craft->tryGet<cp::Crew>())
        {
            EXPECT_TRUE(*crew == crew->getRequiredCrew());
        }

        // The craft asks for building mode at once.
        auto* flying = dynamic_cast<PlayerFlyingState*>(&session->getPlayer()->getState());
        // Stops here if the player is in another state, as the next line goes through the pointer.
        ASSERT_NE(flying, nullptr);
        EXPECT_EQ(flying->nextState(), PlayerState::building);
    }
}

TEST(Session, ThePlayerStartsWithTheColoursAnd49StacksOfRareTurrets)
{
    SessionOnTestClient session;
    ClientPlayer& player = *session->getPlayer();
    EXPECT_EQ(player.getIndex(), 5);
    EXPECT_EQ(player.getName(), "Tester");
    EXPECT_TRUE(player.hasInfiniteResources());
    // Compared with the file's own count, so adding a colour to the file does not break the test.
    EXPECT_EQ(player.getNumColors(), int(loadColorNames("data/rgb.txt").size()));
    EXPECT_TRUE(session.notifications().empty());

    // The weapon types in the order in which they repeat within each material tier. Seven tiers of
    // seven types make the 49 stacks.
    const std::vector<int> weaponTypes = {5, 3, 4, 6, 0, 1, 10};
    const Inventory& inventory = *player.getInventory();
    ASSERT_EQ(inventory.size(), 49u);
    for (uint32_t position = 0; position < inventory.size(); ++position)
    {
        SCOPED_TRACE(position);
        // Position 16, for example, gives tier 16 / 7 = 2 and weapon type weaponTypes[16 % 7] =
        // weaponTypes[2] = 4.
        const int tier = int(position / 7);
        const auto turret = inventory.get<InventoryTurret>(position);
        ASSERT_NE(turret, nullptr);
        EXPECT_EQ(inventory.amount(position), 100u);
        EXPECT_EQ(int(turret->getRarity().value), 2);
        // Guards front() on the next line against a turret without weapons.
        ASSERT_FALSE(turret->getWeapons().getWeapons().empty());
        const Weapon& weapon = turret->getWeapons().getWeapons().front();
        EXPECT_EQ(weapon.material.tier, tier);
        EXPECT_EQ(weapon.name, weaponTypeInfo(WeaponType(weaponTypes[position % 7])).name);
    }
}

TEST(Session, AnUnreadableColourFileIsOneLogLineAndNoColours)
{
    // Set up before the call, so that the line it logs ends up in the capture.
    CoutCapture console;
    EXPECT_TRUE(Session::readStartingColors("data/no such colours.txt").empty());
    EXPECT_NE(console.str().find("The session starts without building colours"), std::string::npos);
    // The counterpart with a readable file: an empty result above therefore comes from the missing
    // file.
    EXPECT_FALSE(Session::readStartingColors("data/rgb.txt").empty());
}

TEST(Session, AnswersRelationsAndFactionsWithThePlayerAtTheCentre)
{
    SessionOnTestClient session;
    ClientPlayer* player = session->getPlayer();
    EXPECT_EQ(session->getRelation(5, 5), 100000);
    // Set once on the player and then read in both directions: the order of the two indices does
    // not matter as long as one is the player's.
    player->setRelation(7, -300);
    EXPECT_EQ(session->getRelation(5, 7), -300);
    EXPECT_EQ(session->getRelation(7, 5), -300);
    // Caught by hand instead of with EXPECT_THROW, because the text of the exception is checked as
    // well.
    try
    {
        session->getRelation(3, 4);
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "can only read relations of factions with the player");
    }

    EXPECT_EQ(session->getFaction(5), player);
    EXPECT_EQ(session->getPlayer(5), player);
    EXPECT_EQ(session->findFaction("Tester"), player);
    EXPECT_TRUE(session->isPlayer(5));
    // Asks with the faction object instead of its index.
    EXPECT_TRUE(session->isPlayer(static_cast<const IFaction&>(*player)));
    EXPECT_FALSE(session->isPlayer(6));
    EXPECT_EQ(session->getFaction(6), nullptr);
    EXPECT_EQ(session->getPlayer(6), nullptr);
    EXPECT_EQ(session->findFaction("Nobody"), nullptr);

    FactionInfo info;
    info.setIndex(6);
    info.setName("Traders");
    FactionInfo out;
    // Index 6 is unknown until addFactionInfo is called, so the same question is asked before and
    // after.
    EXPECT_FALSE(session->getFactionInfo(6, out));
    session->addFactionInfo(info);
    ASSERT_TRUE(session->getFactionInfo(6, out));
    EXPECT_EQ(out.getName(), "Traders");
    ASSERT_NE(session->getFaction(6), nullptr);
    EXPECT_EQ(session->getFaction(6)->getName(), "Traders");
    // A faction that is no player is neither a player nor found by name.
    EXPECT_EQ(session->getPlayer(6), nullptr);
    EXPECT_EQ(session->findFaction("Traders"), nullptr);
}

TEST(Session, RoutesMessagesByKindToNotificationsOrTheChat)
{
    SessionOnTestClient session;
    session->addServerMessage("x");
    ASSERT_EQ(session.notifications().size(), 1u);
    // A copy, because notifications() returns a new vector that is gone at the end of the
    // statement; a reference to its front would dangle.
    const SessionNotice notice = session.notifications().front();
    EXPECT_EQ(notice.kind, SessionNoticeKind::Text);
    EXPECT_EQ(notice.text, "x");
    EXPECT_EQ(notice.color.toInt(), 0xffff5555u);
    EXPECT_EQ(notice.icon, "data/textures/icons/cancel.png");

    struct Case
    {
        int kind;
        bool chat;
        unsigned color;
        const char* icon;
    };
    // Kinds 2 and 3 become notifications, while 0, -1 and 4 go to the chat. The colour and icon of
    // a chat row are not compared.
    const std::vector<Case> cases = {
        {0, true, 0, ""},
        {-1, true, 0, ""},
        {4, true, 0, ""},
        {2, false, 0xffffff55u, "data/textures/icons/hazard-sign.png"},
        {3, false, 0xff55ffffu, "data/textures/icons/info.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const ChatWindow& chat = *session->getHud()->getChatWindow();
        // Both lists keep growing from case to case, so each case compares with the counts taken
        // just before its message.
        const size_t chatLines = chat.getAllMessages().size();
        const size_t notices = session.notifications().size();
        session->addMessage(ChatMessage("line " + std::to_string(c.kind), "Someone", "", c.kind));
        // Exactly one of the two lists grows by one entry.
        EXPECT_EQ(chat.getAllMessages().size(), chatLines + (c.chat ? 1 : 0));
        ASSERT_EQ(session.notifications().size(), notices + (c.chat ? 0 : 1));
        if (!c.chat)
        {
            EXPECT_EQ(session.notifications().back().color.toInt(), c.color);
            EXPECT_EQ(session.notifications().back().icon, c.icon);
        }
    }
    // The menu's status operations become notifications too.
    session->getHud()->showWarning("careful");
    EXPECT_EQ(session.notifications().back().text, "careful");
    EXPECT_EQ(session.notifications().back().color.toInt(), 0xffffff55u);
}

// The chat window stands visible from the start; the session shows it again
// on a button bound to "Chat Window" that the HUD did not take.
TEST(Session, TheChatKeyOpensTheChatWindowAndABoundButtonOnlyShowsIt)
{
    SessionOnTestClient session;
    GameInput& input = GameInput::instance();
    // The bindings belong to the whole process, so the old one is copied here and written back at
    // the end of the test.
    const GameInput::KeyBinding saved = input.getKeyBinding(GameInput::ChatWindow);
    // Mouse button 2 becomes the secondary binding; the key stays bound and is used further down.
    input.setSecondaryKey(GameInput::ChatWindow, 2, GameInput::mouse);
    ChatWindow& chat = *session->getHud()->getChatWindow();
    ASSERT_FALSE(chat.hidden);
    chat.hide();

    // Button 1 is not bound to the chat window, so the session leaves the event to others.
    MouseInputEvent other(1, 1, 10.0f, 10.0f);
    EXPECT_FALSE(session->receive(other));
    // The bound button, but released: only pressing it counts.
    MouseInputEvent released(2, 0, 10.0f, 10.0f);
    EXPECT_FALSE(session->receive(released));
    EXPECT_TRUE(chat.hidden);
    MouseInputEvent pressed(2, 1, 10.0f, 10.0f);
    EXPECT_TRUE(session->receive(pressed));
    EXPECT_FALSE(chat.hidden);
    // Visible and open are two things: the button brings the window back, but its input line stays
    // closed.
    EXPECT_FALSE(chat.isOpen());

    // The key reaches the HUD first, where the chat window opens its input
    // line and from then on takes every event.
    KeyboardInputEvent enter(SDLK_RETURN, 1);
    EXPECT_TRUE(session->receive(enter));
    EXPECT_TRUE(chat.isOpen());
    EXPECT_EQ(session->getHud()->getPriorityElement(), &chat);
    KeyboardInputEvent escape(SDLK_ESCAPE, 1);
    EXPECT_TRUE(session->receive(escape));
    EXPECT_FALSE(chat.isOpen());
    // Closing the input line must also give up the priority, or the chat window would go on taking
    // the events.
    EXPECT_EQ(session->getHud()->getPriorityElement(), nullptr);
    input.getKeyBinding(GameInput::ChatWindow) = saved;
}

TEST(Session, F8TurnsTheHudOverAlsoWhilePausedAndTheFlagOutlivesTheSession)
{
    // The flag is static and outlives the test, so its old value is kept and restored in the last
    // line.
    const bool before = Session::hudVisible();
    {
        SessionOnTestClient session;
        session->update(0.016f, true);
        sessionInputFrameWithKey(SDLK_F8, true);
        // The key is read in render and not in update, which is why it works while the session is
        // paused.
        session->render();
        EXPECT_EQ(Session::hudVisible(), !before);
        // Held, it does not turn over again.
        testClient().getInput()->beginFrame();
        // A new frame without a key event: F8 is still down but no longer newly pressed.
        session->render();
        EXPECT_EQ(Session::hudVisible(), !before);
        // Lets go of the key, since the client and its Input are shared with other tests.
        sessionInputFrameWithKey(SDLK_F8, false);
    }
    EXPECT_EQ(Session::hudVisible(), !before);
    Session::hudVisible() = before;
}

TEST(Session, WhilePausedTheSceneAndPlayerRunButNotTheHudOrTheStatesUi)
{
    SessionOnTestClient session;
    session->update(0.016f, false);
    const double sceneTime = session->getScene()->getTime();
    // The HUD's update clears the per-frame hint text; paused, it stays.
    session->getHud()->setTooltip("hint");
    session->update(0.016f, true);
    // Pausing does not stop the scene's clock.
    EXPECT_GT(session->getScene()->getTime(), sceneTime);
    EXPECT_EQ(session->getHud()->getHintText(), "hint");
    // The counterpart without the pause: now the hint is cleared, so it was the pause that kept it
    // above.
    session->update(0.016f, false);
    EXPECT_EQ(session->getHud()->getHintText(), "");
}

TEST(Session, ALoadingPhaseConsumesKeysAndEndsWithSpaceOrAtOnce)
{
    SessionOnTestClient session;
    session->update(0.016f, false);
    // Both rounds use the same session, so the second also shows that loading can start again
    // after it has ended.
    for (const bool pressSpace : {true, false})
    {
        SCOPED_TRACE(pressSpace ? "press space" : "at once");
        const ScopedSessionSetting<bool> setting(testClient().getSettings()->pressSpaceInLoadingScreen, pressSpace);
        session->setLoading(true);
        // Something to clear: the list must be empty again once loading is over.
        session->getHud()->getNotificationDisplayer()->addMoneyNotification(5);
        // A key other than space is taken, so nothing else gets it, but it does not end the phase.
        KeyboardInputEvent other(SDLK_a, 1);
        EXPECT_TRUE(session->receive(other));
        EXPECT_TRUE(session->isLoading());
        // Records a frame time, so that the check for an empty list at the end means something.
        testClient().runPass();
        ASSERT_FALSE(testClient().getFrameTimes().values.empty());
        if (pressSpace)
        {
            // With the setting on, rendering alone must not end the phase; it waits for the space
            // key.
            session->render();
            EXPECT_TRUE(session->isLoading());
            KeyboardInputEvent space(SDLK_SPACE, 1);
            EXPECT_TRUE(session->receive(space));
        }
        else
            session->render();
        // Both ways out lead here: the phase is over and the notices and frame times collected
        // during it are gone.
        EXPECT_FALSE(session->isLoading());
        EXPECT_TRUE(session.notifications().empty());
        EXPECT_TRUE(testClient().getFrameTimes().values.empty());
    }
}

// What the session does without a scene is left open; it skips the scene's work.
TEST(Session, WithoutASceneTheFrameSkipsTheScenesWork)
{
    SessionOnTestClient session;
    session->update(0.016f, false);
    // Drops the scene together with its craft, so pointers into either must not be kept across
    // this call.
    session->startLoading();
    EXPECT_EQ(session->getScene(), nullptr);
    EXPECT_TRUE(session->isLoading());
    EXPECT_FALSE(session->isSceneReady());
    EXPECT_EQ(session->getCraft(), nullptr);
    EXPECT_EQ(session->getPlayer()->getCraftIndex(), -1);
    // These calls have no checks of their own; the test passes if they cope with the missing scene
    // and make no craft. The second render comes after loading was switched off and so covers the
    // other path.
    session->update(0.016f, false);
    session->ensureCraft();
    session->render();
    session->setLoading(false);
    session->render();
    EXPECT_EQ(session->getCraft(), nullptr);

    session->createScene(Coordinates(2, 3));
    EXPECT_TRUE(session->isSceneReady());
    // As at the start of a session, the new scene gets its craft in the next update.
    session->update(0.016f, false);
    ASSERT_NE(session->getCraft(), nullptr);
    EXPECT_EQ(session->getScene()->getSector(), Coordinates(2, 3));
}

TEST(ClientScene, NumbersEntitiesFromOneProcessWideCounter)
{
    SessionOnTestClient second;
    second->update(0.016f, false);
    const int firstIndex = second->getCraft()->getIndex();
    // No fixed number can be expected, since sessions of earlier tests have raised the counter.
    EXPECT_GE(firstIndex, 1);
    // A new scene goes on counting.
    second->createScene(Coordinates(1, 1));
    second->update(0.016f, false);
    // If the first craft had index 7, the new scene's craft gets 8 and the next entity would get
    // 9.
    EXPECT_EQ(second->getCraft()->getIndex(), firstIndex + 1);
    EXPECT_EQ(ClientScene::nextEntityIndex(), firstIndex + 2);

    // Both interfaces of the scene answer from the session.
    ClientScene& scene = *second->getScene();
    // The scene must hand out the very objects the session holds, not copies, hence the comparison
    // of pointers.
    EXPECT_EQ(scene.getCraft(), second->getCraft());
    EXPECT_EQ(scene.getPlayer(), second->getPlayer());
    EXPECT_EQ(scene.getPlayerCamera(), second->getPlayer()->getCamera());
    EXPECT_NE(scene.getLighting(), nullptr);
    EXPECT_NE(scene.getStructuralIntegrityEffect(), nullptr);
}
