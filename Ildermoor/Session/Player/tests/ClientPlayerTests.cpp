// The local player of a session on the test program's client: its notices,
// its crew, its states and its craft.

#include "Components/ControlUnit.h"
#include "Components/Crew.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Game/FactionInfo.h"
#include "Game/Mail.h"
#include "Game/ShipInfo.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Hud/ChatWindow.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Session/Player/PlayerFlyingState.h"
#include "Ildermoor/Session/tests/SessionTesting.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Utilities/Matrix.h"

#include <SDL2/SDL_keycode.h>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using PlayerNotice = HudNotice;
using PlayerNoticeKind = HudNoticeKind;

// "kind amount other material text" of each notice.
std::vector<std::string> playerNoticeTexts(const std::vector<PlayerNotice>& notices)
{
    // Indexed by the numeric value of the notice's kind, so the order has to follow HudNoticeKind,
    // and a kind past the eighth entry would read beyond the array.
    static const char* const kindNames[] = {"text", "money", "resource", "relations", "color", "crew", "cargo",
                                                "inventory"};
    std::vector<std::string> texts;
    for (const PlayerNotice& notice : notices)
    {
        std::string text = std::string(kindNames[int(notice.kind)]) + " " + std::to_string(notice.amount);
        // The tier, like the former relation below, is appended just for the kind that carries it,
        // so other notices compare as kind and amount alone: "money -600".
        if (notice.kind == PlayerNoticeKind::Resource)
            text += " tier " + std::to_string(notice.material.tier);
        if (notice.kind == PlayerNoticeKind::Relations)
            text += " from " + std::to_string(notice.other) + " " + notice.text;
        texts.push_back(text);
    }
    return texts;
}

} // namespace

// Applies each change to the same player and compares the notices on the HUD as texts, together
// with the balance that is left.
TEST(ClientPlayer, TurnsChangesOfMoneyResourcesAndRelationsIntoNotices)
{
    struct Case
    {
        const char* name;
        std::function<void(ClientPlayer&, Session&)> change;
        std::vector<std::string> notices;
        // The balance expected after the change, starting from 1000.
        int money;
    };
    // The loop starts each case with 1000 money and no resources: setting 400 announces 400 - 1000
    // = -600. With infinite resources, receive announces its amount but leaves the balance at
    // 1000.
    const std::vector<Case> cases = {
        {"the same money", [](ClientPlayer& p, Session&) { p.setMoney(p.getMoney()); }, {}, 1000},
        {"less money", [](ClientPlayer& p, Session&) { p.setMoney(400); }, {"money -600"}, 400},
        {"received with infinite resources", [](ClientPlayer& p, Session&) { p.receive(100); }, {"money 100"}, 1000},
        {"one material received",
         [](ClientPlayer& p, Session&) { p.receive(Material(3), 7); },
         {"resource 7 tier 3"},
         1000},
        {"resources received",
         [](ClientPlayer& p, Session&) {
             // The position in the list is the tier: the 5 at index 1 and the 2 at index 6 give
             // one notice each, the zero amounts none.
             p.receive(Resources({0, 5, 0, 0, 0, 0, 2}));
         },
         {"resource 5 tier 1", "resource 2 tier 6"},
         1000},
        {"money and resources received",
         [](ClientPlayer& p, Session&) {
             p.receive(30, Resources({1, 0, 0, 0, 0, 0, 0}));
         },
         {"money 30", "resource 1 tier 0"},
         1000},
        {"resources set",
         [](ClientPlayer& p, Session&) {
             // The player holds nothing before this call, so the gain and the new amount are the
             // same number, 10 for tier 0 and 4 for tier 2.
             p.setResources(Resources({10, 0, 4, 0, 0, 0, 0}));
         },
         {"resource 10 tier 0", "resource 4 tier 2"},
         1000},
        {"a relation to a faction known by the session",
         [](ClientPlayer& p, Session& s)
         {
             FactionInfo traders;
             traders.setIndex(6);
             traders.setName("Traders");
             s.addFactionInfo(traders);
             // Two calls, one expected notice: it carries the new value -500 as its amount and the
             // former 2000 in other, not the difference of -2500.
             p.setRelation(6, 2000);
             p.setRelation(6, -500);
         },
         {"relations -500 from 2000 Traders"},
         1000},
        {"a relation to a faction the session does not know",
         [](ClientPlayer& p, Session&)
         {
             // No FactionInfo with index 8 was added to the session, so there is no name to show
             // and neither call gives a notice.
             p.setRelation(8, 2000);
             p.setRelation(8, -500);
         },
         {},
         1000},
        {"a mail", [](ClientPlayer& p, Session&) { EXPECT_EQ(p.addMail(Mail()), 0); }, {}, 1000},
    };
    // One session serves all the cases, so whatever a case changes has to be put back at the top
    // of the loop.
    SessionOnTestClient session;
    ClientPlayer& player = *session->getPlayer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        player.setMoney(1000);
        player.setResources(Resources());
        // Has to follow the two setters: going back from 400 to 1000, for instance, makes a money
        // notice of its own, which would be counted for the next case.
        session->getHud()->getNotificationDisplayer()->removeNonTextNotifications();
        c.change(player, *session);
        EXPECT_EQ(playerNoticeTexts(session.notifications()), c.notices);
        EXPECT_EQ(player.getMoney(), c.money);
        // Checked after the mail case too: addMail returned 0 there and kept nothing.
        EXPECT_EQ(player.getNumMails(), 0);
    }
}

// Covers the two sources of crewmen, first those of profession 0 and then a profession with more
// members than it needs, and last the setting that turns the assignment off.
TEST(ClientPlayer, FormsOneRequestPerProfessionFromFreeCrewmen)
{
    SessionOnTestClient session;
    session->update(0.016f, false);
    Entity& craft = *session->getCraft();
    // 150 cubic units of hull need two mechanics.
    craft.get<cp::Plan>().setPlan(
        createSingleBlockPlan(glm::vec3(0.0f), glm::vec3(5.0f, 5.0f, 6.0f), 1, Material(0), Color(0xffffffff), {}));
    cp::Crew& crew = craft.get<cp::Crew>();
    // The block of 5 x 5 x 6 = 150 makes profession 4 need two members; the amounts expected below
    // rest on this.
    ASSERT_EQ(crew.getRequiredMembers(4), 2u);
    crew.clear();
    crew.setMaxSize(20);
    // Three crewmen of profession 0 for two open places: the request must name the shortage, 2,
    // and not the three at hand.
    crew.addMembers(3, 0);

    session->getPlayer()->assignCrew();
    // The reference is kept for the later calls. It has to show the newest result of assignCrew,
    // so old requests may not pile up: the size stays 1 and ends at 0.
    const std::vector<ChangeCrewMessage>& requests = session->getPlayer()->getCrewRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].profession, 4);
    EXPECT_EQ(requests[0].amount, 2);
    EXPECT_EQ(requests[0].entityIndex, craft.getIndex());
    // Formed only: the crew is as it was.
    EXPECT_EQ(crew.getMembers(4), 0u);

    // Without spare crewmen a surplus profession gives its members.
    crew.clear();
    // All three now belong to profession 2 and nobody is free.
    crew.addMembers(3, 2);
    session->getPlayer()->assignCrew();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].profession, 2);
    // A negative amount takes members out of a profession: two of the three, as many as profession
    // 4 lacks.
    EXPECT_EQ(requests[0].amount, -2);

    UserSettings& settings = *testClient().getSettings();
    settings.autoAssignCrews = false;
    session->getPlayer()->assignCrew();
    EXPECT_TRUE(requests.empty());
    // The settings belong to the shared test client and outlive this session, so later tests need
    // the value back.
    settings.autoAssignCrews = true;
}

// Nothing books the payment, so a ship's payday must end once it is
// announced, or the same ship would be paid every period.
TEST(ClientPlayer, AnnouncesAPaydayOnceForEachShipItCanPay)
{
    SessionOnTestClient session;
    ClientPlayer& player = *session->getPlayer();
    UserSettings& settings = *testClient().getSettings();
    settings.autoPayCrews = true;
    player.setInfiniteResources(false);
    player.setMoney(500);
    // Alpha and Beta cost 300 each and Gamma 100, so 500 covers any one of them but not the first
    // two together.
    for (const auto& [name, payment] : {std::pair{"Alpha", 300}, {"Beta", 300}, {"Gamma", 100}})
    {
        player.makeUniqueShipName(name, ShipInfo());
        player.setShipCrewPayment(name, payment);
        // One second past the interval makes the payday due.
        player.setShipTimeSincePayday(name, float(cp::Crew::paydayInterval) + 1.0f);
    }
    // Gamma is affordable but no longer due, so it must stay out of the chat.
    player.setShipTimeSincePayday("Gamma", 10.0f);

    // Two ships are due and each costs less than the balance, yet one call announces just one of
    // them.
    player.payCrew();
    // Newest first.
    const std::list<ChatWindow::BufferedChatMessage>& chat = session->getHud()->getChatWindow()->getAllMessages();
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat.front().text(), "The crew of your ship 'Alpha' was paid.");
    EXPECT_EQ(chat.front().sender(), "System");
    EXPECT_EQ(chat.front().getKind(), 0);
    EXPECT_EQ(player.getShipTimeSincePayday("Alpha"), 0.0f);
    EXPECT_GT(player.getShipTimeSincePayday("Beta"), float(cp::Crew::paydayInterval));
    EXPECT_EQ(player.getMoney(), 500);

    // Alpha's time is back at 0, so this call comes to Beta, and the third finds no ship that is
    // due.
    player.payCrew();
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat.front().text(), "The crew of your ship 'Beta' was paid.");
    player.payCrew();
    EXPECT_EQ(chat.size(), 2u);

    settings.autoPayCrews = false;
    // Gamma is now due and affordable, which leaves the switched-off setting as the one reason for
    // the chat to stay at two messages.
    player.setShipTimeSincePayday("Gamma", float(cp::Crew::paydayInterval) + 1.0f);
    player.payCrew();
    EXPECT_EQ(chat.size(), 2u);
}

// A request is stored at once but acted on in the next update, which is why each check of the
// state kind follows an update.
TEST(ClientPlayer, SwitchesStatesOnlyInItsUpdateFromTheCurrentCamera)
{
    SessionOnTestClient session;
    session->update(0.016f, false);
    ClientPlayer& player = *session->getPlayer();
    ASSERT_EQ(player.getStateKind(), PlayerState::flying);

    // None of the kinds 0 to 2. The request itself is accepted; the update that tries to carry it
    // out throws.
    player.requestState(3);
    try
    {
        player.update(0.016f);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Clientplayer is in an unknown state");
    }

    // The craft's building request of the first frame is carried out on the
    // craft; a request of flying ends it.
    player.update(0.016f);
    ASSERT_EQ(player.getStateKind(), PlayerState::building);
    // Anything but stay would make the new state ask for another switch straight away.
    EXPECT_EQ(player.getState().nextState(), PlayerState::stay);
    player.requestState(PlayerState::flying);
    player.update(0.016f);
    ASSERT_EQ(player.getStateKind(), PlayerState::flying);

    // A request of flying makes a fresh flying state from the same camera,
    // with the chase camera again.
    SessionOnTestClient::gameKey(SDLK_KP_5, true);
    // Polls the press and turns the free camera on.
    player.update(0.016f);
    SessionOnTestClient::gameKey(SDLK_KP_5, false);
    auto* flying = dynamic_cast<PlayerFlyingState*>(&player.getState());
    ASSERT_NE(flying, nullptr);
    ASSERT_TRUE(flying->isFreeCamera());
    // Ends the input frame. Otherwise the press would still count in the next update, and the old
    // state would toggle its free camera off again before its last step.
    GameInput::instance().update();
    // Copied by value, since the camera belongs to the state that the next update replaces.
    const GameCamera before = *player.getCamera();
    player.requestState(PlayerState::flying);
    // Zero seconds, so that no velocity carries the camera away in the old state's last step.
    player.update(0.0f);
    auto* fresh = dynamic_cast<PlayerFlyingState*>(&player.getState());
    ASSERT_NE(fresh, nullptr);
    // Compares addresses only: the player deletes the states it replaces, so flying must not be
    // dereferenced any more.
    EXPECT_NE(fresh, flying);
    EXPECT_FALSE(fresh->isFreeCamera());
    // The old state's last free-camera step (of 0 s) re-aims the camera,
    // which may move it by rounding.
    EXPECT_LT(glm::distance(player.getCamera()->getPosition(), before.getPosition()), 1e-4f);
    EXPECT_LT(glm::distance(player.getCamera()->getTarget(), before.getTarget()), 1e-4f);
    EXPECT_EQ(player.getCamera()->getFarPlane(), PlayerState::farPlane);
}

TEST(ClientPlayer, TheCurrentCraftIndexNeitherStopsTheCraftNorMovesTheCamera)
{
    SessionOnTestClient session;
    session->update(0.016f, false);
    ClientPlayer& player = *session->getPlayer();
    Entity& craft = *session->getCraft();
    cp::ControlUnit& unit = craft.get<cp::ControlUnit>();
    // Marks on the control unit that stopping the craft would reset to 0.
    unit.setActions(1);
    unit.setControlValue(0.5f);
    player.getCamera()->lookAt(glm::vec3(3.0f, 4.0f, 5.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));

    player.setCraft(craft.getIndex());
    EXPECT_EQ(unit.actions, 1);
    EXPECT_EQ(unit.controlValue, 0.5f);
    EXPECT_EQ(player.getCamera()->getPosition(), glm::vec3(3.0f, 4.0f, 5.0f));

    // Another index stops the old craft; the new one turns the camera along it.
    player.setCraft(-1);
    EXPECT_EQ(unit.actions, 0);
    EXPECT_EQ(unit.controlValue, 0.0f);
    EXPECT_EQ(player.getCraft(), nullptr);
    // Coming back from no craft is a change of index as well, so the eye leaves (3, 4, 5) for the
    // origin.
    player.setCraft(craft.getIndex());
    EXPECT_EQ(player.getCamera()->getPosition(), glm::vec3(0.0f));
}

TEST(PlayerFlyingState, BuildModeOnADroneShowsTheRefusalAndStaysFlying)
{
    SessionOnTestClient session;
    session->update(0.016f, false);
    EntityDescriptor drone;
    session->getCraft()->makeDescriptor(drone);
    // The descriptor is that of the session's own craft with just the type exchanged, so the
    // refusal can only come from the type.
    drone.replaceComponent(cp::EntityType(2, nullptr));
    ClientPlayer& player = *session->getPlayer();
    player.setCraft(session->getScene()->createEntity(drone)->getIndex());
    // Has the player flying when the key arrives, whatever the first frame asked for.
    player.requestState(PlayerState::flying);
    session->update(0.016f, false);
    session->getHud()->getNotificationDisplayer()->removeNonTextNotifications();
    // The count left after the removal is the base, so the list need not be empty.
    const size_t notices = session.notifications().size();

    // The press has to last through the player's own update, which polls it; exactly one further
    // notice shows that it counted once.
    SessionOnTestClient::gameKey(SDLK_b, true);
    player.update(0.016f);
    SessionOnTestClient::gameKey(SDLK_b, false);
    ASSERT_EQ(session.notifications().size(), notices + 1);
    EXPECT_EQ(session.notifications().back().text, "You can't edit your drone. Found a ship first!");
    EXPECT_EQ(player.getState().nextState(), PlayerState::stay);
    EXPECT_EQ(player.getStateKind(), PlayerState::flying);

    // Flying handles no input event.
    KeyboardInputEvent key(SDLK_b, 1);
    EXPECT_FALSE(player.receive(key));
}
