/*
 * Checks two light views of a faction, a general one and one for players, which answer for index,
 * player flag, name and home sector and throw "not implemented" for the other questions asked
 * here. Each test builds a view from a Player or a Faction, or fills one by hand, and compares the
 * identity through one shared helper. The stream tests fix the exact bytes of a view and read them
 * back, both whole and cut short.
 */
#include "Game/FactionInfo.h"
#include "Game/PlayerInfo.h"

#include "Game/Faction.h"
#include "Game/Mail.h"
#include "Game/Player.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Utilities/Random.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The one thing a player view leaves to the classes derived from it.
class PlayerInfoWithShipTypes : public PlayerInfo
{
public:
    PlayerInfoWithShipTypes() = default;
    explicit PlayerInfoWithShipTypes(const IFaction& faction) : PlayerInfo(faction) {}

    void setShipEntityType(const std::string&, int) override {}
    // Gives a fixed answer just to make the class concrete; no test here reads it.
    int getShipEntityType(const std::string&) const override { return 1; }
};

// Takes the base type, so a player view goes through the same comparison. The checks are EXPECTs:
// one wrong field is reported and the others are still compared.
void expectFactionInfoFields(const FactionInfo& view, int index, bool player, const std::string& name,
                             const Coordinates& home)
{
    EXPECT_EQ(view.getIndex(), index);
    EXPECT_EQ(view.isPlayer(), player);
    EXPECT_EQ(view.getName(), name);
    EXPECT_EQ(view.getHomeSectorCoordinates(), home);
}

} // namespace

TEST(FactionInfo, ViewOfAPlayerKnowsOnlyItsIdentity)
{
    Player player;
    player.setIndex(7);
    player.setName("Ilse");
    player.setHomeSectorCoordinates(Coordinates(-12, 40));
    // Money is set so that there is something to leave out: the view must throw when asked for it,
    // not answer 500 or 0.
    player.setMoney(500);

    const FactionInfo view(player);
    expectFactionInfoFields(view, 7, true, "Ilse", Coordinates(-12, 40));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { view.getMoney(); }), "not implemented");

    Faction faction;
    faction.setIndex(3);
    expectFactionInfoFields(FactionInfo(faction), 3, false, "", Coordinates());
    // A view made from nothing has index 0, while the faction above passes on its own 3.
    expectFactionInfoFields(FactionInfo(), 0, false, "", Coordinates());
}

TEST(FactionInfo, RefusesEveryQuestionBeyondIdentityAndStaysAsItWas)
{
    FactionInfo view;
    view.setIndex(4);
    view.setName("Orsk");
    // Through a const reference the call picks the const overload of getInventory, which has to
    // refuse as well.
    const FactionInfo& constView = view;
    Resources resources;
    Random random(Seed(uint64_t(1)));
    CraftStyle style;
    const Material iron(0);
    // Each call sits in its own lambda, so one throw does not keep the next from being tried. The
    // lambdas hold references to the locals above, which must outlive the list.
    const std::vector<std::function<void()>> refused = {
        [&] { view.setHomeSectorCoordinates(Coordinates(5, 5)); },
        [&] { view.getInventory(); },
        [&] { constView.getInventory(); },
        [&] { view.hasInfiniteResources(); },
        [&] { view.setInfiniteResources(true); },
        [&] { view.setMoney(1); },
        [&] { view.setResources(resources); },
        [&] { view.getMoney(); },
        [&] { view.getResources(); },
        [&] { view.canPay(1); },
        [&] { view.canPay(iron, 1); },
        [&] { view.canPay(resources); },
        [&] { view.canPay(1, resources); },
        [&] { view.pay(1); },
        [&] { view.pay(iron, 1); },
        [&] { view.pay(resources); },
        [&] { view.pay(1, resources); },
        [&] { view.receive(1); },
        [&] { view.receive(iron, 1); },
        [&] { view.receive(resources); },
        [&] { view.receive(1, resources); },
        [&] { view.getRelation(4); },
        [&] { view.setRelation(2, 10); },
        [&] { view.knowsFaction(4); },
        [&] { view.getColor1(); },
        [&] { view.getColor2(); },
        [&] { view.getColor3(); },
        [&] { view.getShipStyle("a", style); },
        [&] { view.getStationStyle("a", style); },
        [&] { view.getStationStyleNames(); },
        [&] { view.getShipStyleNames(); },
        [&] { view.addStationStyle("a", style); },
        [&] { view.addShipStyle("a", style); },
        [&] { view.createStationStyle("a"); },
        [&] { view.createShipStyle("a"); },
        [&] { view.createStationStyle("a", random); },
        [&] { view.createShipStyle("a", random); },
        [&] { view.addRandomArmedTurret(random, 10.0f, 1); },
        [&] { view.addRandomMiningTurret(random, 10.0f, 1); },
        [&] { view.reservedHook1(); },
        [&] { view.reservedHook2(); },
        [&] { view.reservedHook3(); },
        [&] { view.reservedHook4(); },
        [&] { view.reservedHook5(); },
        [&] { view.reservedHook6(); },
    };
    for (size_t i = 0; i < refused.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(errorOf<std::runtime_error>(refused[i]), "not implemented");
    }
    // The first refused call tried to move the home sector to (5, 5). Finding the default there
    // shows that the setter threw before it changed anything.
    expectFactionInfoFields(view, 4, false, "Orsk", Coordinates());
}

TEST(FactionInfo, StreamFormHoldsIndexFlagNameAndHomeSector)
{
    Player player;
    // Negative values for the index and for x make the sign visible in the stored bytes.
    player.setIndex(-2);
    player.setName("Ab");
    player.setHomeSectorCoordinates(Coordinates(-499, 500));
    const FactionInfo view(player);

    DataStream stream;
    stream << view;
    // Numbers are stored low byte first. Index -2 gives FE FF FF FF, the flag is 1, the name
    // length 2 takes four bytes before 'A' 'b', then x = -499 is 0xFE0D and y = 500 is 0x01F4, two
    // bytes each: 4 + 1 + 4 + 2 + 4 = 15 bytes.
    EXPECT_EQ(bytesOf(stream), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 1, 2, 0, 0, 0, 'A', 'b', //
                                                     0x0D, 0xFE, 0xF4, 0x01}));

    FactionInfo read;
    stream >> read;
    expectFactionInfoFields(read, -2, true, "Ab", Coordinates(-499, 500));

    DataStream defaultStream;
    defaultStream << FactionInfo();
    // Without name characters, 4 + 1 + 4 + 0 + 4 = 13 bytes remain.
    EXPECT_EQ(bytesOf(defaultStream).size(), 13u);

    // A stream that ends early leaves the view as it was.
    for (size_t length = 0; length < 15; ++length)
    {
        SCOPED_TRACE(length);
        std::vector<uint8_t> bytes = bytesOf(stream);
        bytes.resize(length);
        DataStream shorter = streamOf(bytes);
        FactionInfo target;
        // The marker name shows a partial read. With 14 of the 15 bytes the index, flag and name
        // "Ab" are all complete, yet none may reach the target, so the fields have to be assigned
        // after the last byte is read.
        target.setName("kept");
        EXPECT_NE(errorOf<std::out_of_range>([&] { shorter >> target; }), "");
        expectFactionInfoFields(target, 0, false, "kept", Coordinates());
    }
}

TEST(PlayerInfo, IsAPlayerWhoseOwnQuestionsAreRefused)
{
    Faction faction;
    faction.setIndex(9);
    faction.setName("Vey");
    PlayerInfoWithShipTypes view(faction);
    // The source is a plain faction, yet the view reports a player: the flag comes from the kind
    // of view, not from the faction it was built from.
    expectFactionInfoFields(view, 9, true, "Vey", Coordinates());
    EXPECT_TRUE(PlayerInfoWithShipTypes().isPlayer());

    // The questions are asked through the player interface, so the refusals are those a caller
    // holding an IPlayer would meet.
    IPlayer& asPlayer = view;
    Mail mail;
    const std::vector<std::function<void()>> refused = {
        [&] { asPlayer.getNumMails(); },       [&] { asPlayer.addMail(mail); },
        [&] { asPlayer.getCurrentSector(); },  [&] { asPlayer.getNumOwnedShips(); },
        [&] { asPlayer.getOwnedShipNames(); }, [&] { asPlayer.renameShip("a", "b"); },
        [&] { asPlayer.getNumColors(); },      [&] { asPlayer.getColor(0); },
        [&] { asPlayer.getMoney(); },
    };
    for (size_t i = 0; i < refused.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(errorOf<std::runtime_error>(refused[i]), "not implemented");
    }

    DataStream stream;
    stream << view;
    // A player view is written in the same form as a general one, so a FactionInfo can read it and
    // keeps the player flag from the stream.
    FactionInfo read;
    stream >> read;
    expectFactionInfoFields(read, 9, true, "Vey", Coordinates());
}
