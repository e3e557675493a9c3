/*
 * Checks the rules a player keeps while the game changes it: balances, owned ships, known sectors,
 * mails and the colour palette. Balances stop at 0 and at the int32 limit, and infinite resources
 * turn payments and credits into nothing. Ships are found by exact name, mails and colours by
 * index, and a bad index is refused before anything changes. Derived players matter too: combined
 * payments, mail credits and the mail limit pass through virtual operations, which a recording
 * player makes visible.
 */
#include "Game/Player.h"

#include "Components/tests/PlanTesting.h"
#include "Game/Inventory/Inventory.h"
#include "Game/InventoryTurret.h"
#include "Game/TurretTemplate.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int32_t playerTestMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t playerTestMinInt = std::numeric_limits<int32_t>::min();

// The message of the std::runtime_error the call throws; "" when none.
std::string playerErrorOf(const std::function<void()>& call)
{
    try
    {
        // Exceptions of other types, such as std::invalid_argument, aren't caught here and make
        // the test fail.
        call();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

// Resources of any count, which only the stream form can make.
Resources playerTestResourcesOf(const std::vector<int32_t>& amounts)
{
    DataStream stream;
    // The count goes first and as 32 bits, as the stream form of the amounts expects. It decides
    // how many amounts the reader takes.
    stream << uint32_t(amounts.size());
    for (int32_t amount : amounts)
        stream << amount;
    Resources resources;
    resources.deserialize(stream);
    return resources;
}

// A player that counts the money and resource operations reaching it through
// the virtual slots, answers the infinite-resources question itself and may
// lower the mail limit.
class PlayerRecordingCalls : public Player
{
public:
    // Answers from its own field and ignores what setInfiniteResources stores, so a test can tell
    // whether Player asks through the virtual operation or looks at its own flag.
    bool hasInfiniteResources() const override { return infinite; }
    // Overriding some overloads hides the others of the same name, which is why the
    // using-declarations below bring back the forms for a material and for money with resources.
    void pay(int amount) override
    {
        // Noted before passing the call on, so the list keeps the order in which the operations
        // arrived.
        calls.push_back("pay " + std::to_string(amount));
        Player::pay(amount);
    }
    void pay(const Resources& cost) override
    {
        // Tier 0 alone is noted, which is enough to recognise the call.
        calls.push_back("pay resources " + std::to_string(cost[0]));
        Player::pay(cost);
    }
    void receive(int amount) override
    {
        calls.push_back("receive " + std::to_string(amount));
        Player::receive(amount);
    }
    void receive(const Resources& income) override
    {
        calls.push_back("receive resources " + std::to_string(income[0]));
        Player::receive(income);
    }
    using Player::pay;
    using Player::receive;
    int getMaxNumMails() const override { return mailLimit; }

    bool infinite = false;
    // Starts at the usual limit, so a test that doesn't lower it sees ordinary behaviour.
    int mailLimit = Player::maxNumMails;
    std::vector<std::string> calls;
};

// A player whose amounts a test may set past the clamp, as stored data can.
class PlayerWithStoredAmounts : public Player
{
public:
    using Player::resources;
};

// A mail carrying money, resources, two attached values and two items.
Mail playerTestMailWithAttachments()
{
    Mail mail;
    mail.header = "Salvage";
    mail.money = 250;
    // Two different amounts show whether a credit keeps the tiers apart.
    mail.resources = Resources{10, 20};
    mail.attachedValues = {4, 5};
    auto turret = std::make_shared<InventoryTurret>();
    turret->size = 2.0f;
    auto blueprint = std::make_shared<TurretTemplate>();
    blueprint->size = 3.0f;
    mail.items = {turret, blueprint};
    return mail;
}

uint32_t playerTestItemCount(const Inventory& inventory)
{
    uint32_t count = 0;
    // Adds up the amounts instead of counting positions, since one position can stand for several
    // items.
    for (uint32_t position = 0; position < inventory.size(); ++position)
        count += inventory.amount(position);
    return count;
}

} // namespace

TEST(Player, PaysAndReceivesMoneyAndResourcesNeverBelowZero)
{
    // The second tier: paying 2 of it turns {5, 5} into {5, 3}.
    const Material titanium(MaterialType::Titanium);
    // Money and resources are the balances expected after the action. Paying {1, 9, 0, 0, 0, 0,
    // -2} from {5, 5} gives 4, then 0 because 5 - 9 is below it, and 2 in the last tier because a
    // negative payment credits. Paying the lowest int is a credit of 2147483648, one more than an
    // int32 can hold, so the sum has to be formed in a wider type and ends at 2147483647.
    struct Case
    {
        const char* name;
        bool infinite;
        std::function<void(Player&)> act;
        int32_t money;
        Resources resources;
    };
    // Every player starts with 30 money and 5 of each of the first two tiers.
    const Case cases[] = {
        {"pay money", false, [](Player& p) { p.pay(12); }, 18, {5, 5}},
        {"overdraft ends at 0", false, [](Player& p) { p.pay(100); }, 0, {5, 5}},
        {"negative credit ends at 0", false, [](Player& p) { p.receive(-50); }, 0, {5, 5}},
        {"negative payment credits", false, [](Player& p) { p.pay(-7); }, 37, {5, 5}},
        {"receive money", false, [](Player& p) { p.receive(20); }, 50, {5, 5}},
        {"set money", false, [](Player& p) { p.setMoney(9); }, 9, {5, 5}},
        {"negative money stores 0", false, [](Player& p) { p.setMoney(-5); }, 0, {5, 5}},
        {"set resources", false, [](Player& p) { p.setResources({1, -3, 0, 0, 0, 0, 8}); }, 30, {1, 0, 0, 0, 0, 0, 8}},
        {"pay a material", false, [&](Player& p) { p.pay(titanium, 2); }, 30, {5, 3}},
        {"material overdraft", false, [&](Player& p) { p.pay(titanium, 9); }, 30, {5, 0}},
        {"receive a material", false, [&](Player& p) { p.receive(titanium, 4); }, 30, {5, 9}},
        {"pay resources", false, [](Player& p) { p.pay(Resources{1, 9, 0, 0, 0, 0, -2}); }, 30, {4, 0, 0, 0, 0, 0, 2}},
        {"receive resources", false, [](Player& p) { p.receive(Resources{1, -9, 3}); }, 30, {6, 0, 3}},
        {"pay both", false, [](Player& p) { p.pay(10, Resources{1, 1}); }, 20, {4, 4}},
        {"receive both", false, [](Player& p) { p.receive(10, Resources{1, 1}); }, 40, {6, 6}},
        {"infinite: pay", true, [](Player& p) { p.pay(1000); }, 30, {5, 5}},
        {"infinite: receive", true, [](Player& p) { p.receive(1000); }, 30, {5, 5}},
        {"infinite: pay a material", true, [&](Player& p) { p.pay(titanium, 5); }, 30, {5, 5}},
        {"infinite: receive a material", true, [&](Player& p) { p.receive(titanium, 5); }, 30, {5, 5}},
        {"infinite: pay resources", true, [](Player& p) { p.pay(Resources{5, 5}); }, 30, {5, 5}},
        {"infinite: receive resources", true, [](Player& p) { p.receive(Resources{5, 5}); }, 30, {5, 5}},
        {"infinite: pay both", true, [](Player& p) { p.pay(30, Resources{5}); }, 30, {5, 5}},
        {"infinite: receive both", true, [](Player& p) { p.receive(30, Resources{5}); }, 30, {5, 5}},
        {"infinite: set money still stores", true, [](Player& p) { p.setMoney(3); }, 3, {5, 5}},
        // Sums beyond the int32 range stop at its bound before the clamp.
        {"credit beyond the range", false, [](Player& p) { p.receive(playerTestMaxInt); }, playerTestMaxInt, {5, 5}},
        {"payment of the lowest int", false, [](Player& p) { p.pay(playerTestMinInt); }, playerTestMaxInt, {5, 5}},
        {"debit of the lowest int", false, [](Player& p) { p.receive(playerTestMinInt); }, 0, {5, 5}},
        {"material credit beyond the range", false, [&](Player& p) { p.receive(titanium, playerTestMaxInt); }, 30,
         {5, playerTestMaxInt}},
        {"material payment of the lowest int", false, [&](Player& p) { p.pay(titanium, playerTestMinInt); }, 30,
         {5, playerTestMaxInt}},
        {"resource credit beyond the range", false, [](Player& p) { p.receive(Resources{playerTestMaxInt}); }, 30,
         {playerTestMaxInt, 5}},
        {"resource payment of the lowest int", false, [](Player& p) { p.pay(Resources{playerTestMinInt}); }, 30,
         {playerTestMaxInt, 5}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Player player;
        player.setMoney(30);
        player.setResources({5, 5});
        // Switched on after the balances are set, so every case starts from the same 30 money and
        // {5, 5}.
        player.setInfiniteResources(test.infinite);
        test.act(player);
        EXPECT_EQ(player.getMoney(), test.money);
        EXPECT_EQ(player.getResources(), test.resources);
    }
}

TEST(Player, SettingMoneyClampsStoredNegativeResources)
{
    PlayerWithStoredAmounts player;
    // Written straight into the member, since setResources would store 0 for the negative amounts.
    player.resources = Resources{-3, 4, -1};
    // Setting money clamps both kinds of balance: the money becomes 0, and the resources -3 and -1
    // become 0 while 4 stays.
    player.setMoney(-5);
    EXPECT_EQ(player.getMoney(), 0);
    EXPECT_EQ(player.getResources(), (Resources{0, 4, 0}));
}

TEST(Player, LongerResourcesGrowTheAmountsLikeResourcesDo)
{
    Player player;
    // Eight amounts reach a player holding seven. The list grows by one, and the extra amount is
    // kept.
    player.receive(playerTestResourcesOf({1, 0, 0, 0, 0, 0, 0, 6}));
    EXPECT_EQ(player.getResources().getAmounts(), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 6}));
    // Nine amounts now, so the list grows again. The ninth would be 0 - 4 and stops at 0, while
    // the others pay nothing and keep their values.
    player.pay(playerTestResourcesOf({0, 0, 0, 0, 0, 0, 0, 0, 4}));
    EXPECT_EQ(player.getResources().getAmounts(), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 6, 0}));
}

TEST(Player, CanPayComparesMoneyAndTheSevenMaterials)
{
    // The third tier, which is why the resource cases below put their 4 in the third place.
    const Material devoriv(MaterialType::Devoriv);
    struct Case
    {
        const char* name;
        bool infinite;
        // The question is put to a const player, so asking can't change the balances.
        std::function<bool(const Player&)> ask;
        bool expected;
    };
    // The player has 30 money and 4 Devoriv.
    const Case cases[] = {
        {"all the money", false, [](const Player& p) { return p.canPay(30); }, true},
        {"more than the money", false, [](const Player& p) { return p.canPay(31); }, false},
        {"the whole material", false, [&](const Player& p) { return p.canPay(devoriv, 4); }, true},
        {"more of the material", false, [&](const Player& p) { return p.canPay(devoriv, 5); }, false},
        {"resources", false, [](const Player& p) { return p.canPay(Resources{0, 0, 4}); }, true},
        {"more resources", false, [](const Player& p) { return p.canPay(Resources{0, 1, 4}); }, false},
        // An eighth entry is no material: only tiers 0 to 6 count.
        {"an eighth entry", false,
         [](const Player& p) { return p.canPay(playerTestResourcesOf({0, 0, 4, 0, 0, 0, 0, 99})); }, true},
        {"both", false, [](const Player& p) { return p.canPay(30, Resources{0, 0, 4}); }, true},
        {"both, money short", false, [](const Player& p) { return p.canPay(31, Resources{0, 0, 4}); }, false},
        {"both, resources short", false, [](const Player& p) { return p.canPay(30, Resources{0, 0, 5}); }, false},
        {"infinite: money", true, [](const Player& p) { return p.canPay(1000); }, true},
        {"infinite: material", true, [&](const Player& p) { return p.canPay(devoriv, 1000); }, true},
        {"infinite: resources", true, [](const Player& p) { return p.canPay(Resources{1000}); }, true},
        {"infinite: both", true, [](const Player& p) { return p.canPay(1000, Resources{1000}); }, true},
    };
    // A balance equal to the price is enough, and one more is too much. For combined prices both
    // parts must be covered. With infinite resources the answer is yes whatever the balances are.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Player player;
        player.setMoney(30);
        player.setResources({0, 0, 4});
        player.setInfiniteResources(test.infinite);
        EXPECT_EQ(test.ask(player), test.expected);
    }
}

TEST(Player, RefusesAMaterialOutsideTheSevenTiers)
{
    Player player;
    Material unknown;
    // Tiers run from 0 to 6, so 7 is the first one outside.
    unknown.tier = 7;
    EXPECT_THROW(player.pay(unknown, 1), std::invalid_argument);
    EXPECT_THROW(player.receive(unknown, 1), std::invalid_argument);
    // The cast discards the result on purpose, as the exception is what counts.
    EXPECT_THROW((void)player.canPay(unknown, 1), std::invalid_argument);
    // The refusal comes before any amount is touched or the list is made longer.
    EXPECT_EQ(player.getResources(), Resources());
}

TEST(Player, DerivedPlayerSeesCombinedPaymentsAndItsOwnInfiniteAnswer)
{
    PlayerRecordingCalls player;
    player.setMoney(100);
    player.setResources({50});
    // The combined form hands its parts to the two virtual operations, money first. An override of
    // those two therefore sees combined payments without overriding the combined form.
    player.pay(10, Resources{5});
    player.receive(20, Resources{7});
    EXPECT_EQ(player.calls, (std::vector<std::string>{"pay 10", "pay resources 5", "receive 20", "receive resources 7"}));
    // 100 - 10 + 20 is 110, and for the resources 50 - 5 + 7 is 52. Each part was applied once.
    EXPECT_EQ(player.getMoney(), 110);
    EXPECT_EQ(player.getResources(), (Resources{52}));

    // Player's own flag stays off. The answers and the unchanged balances below thus depend on the
    // overridden hasInfiniteResources being asked, for the material overloads as well.
    player.infinite = true;
    EXPECT_TRUE(player.canPay(1000));
    EXPECT_TRUE(player.canPay(Material(), 1000));
    EXPECT_TRUE(player.canPay(Resources{1000}));
    EXPECT_TRUE(player.canPay(1000, Resources{1000}));
    player.pay(1000);
    player.receive(1000, Resources{1000});
    player.pay(Material(), 1000);
    EXPECT_EQ(player.getMoney(), 110);
    EXPECT_EQ(player.getResources(), (Resources{52}));
}

TEST(Player, OwnsShipsUnderUniqueNames)
{
    Player player;
    // The name given here is lost, since makeUniqueShipName writes the name it has chosen into the
    // stored summary.
    ShipInfo info("Ignored", Coordinates(3, 4), 12.0f, chainPlan(2));
    // An empty request falls back to "Craft". A taken name gets a number starting at 0, counted up
    // until it is free, so the third request finds "Craft" and "Craft 0" taken and becomes "Craft
    // 1".
    EXPECT_EQ(player.makeUniqueShipName("", info), "Craft");
    EXPECT_EQ(player.makeUniqueShipName("", info), "Craft 0");
    EXPECT_EQ(player.makeUniqueShipName("Craft", info), "Craft 1");
    EXPECT_EQ(player.makeUniqueShipName("Hauler", info), "Hauler");
    EXPECT_EQ(player.getOwnedShipNames(), (std::vector<std::string>{"Craft", "Craft 0", "Craft 1", "Hauler"}));
    for (const auto& [key, stored] : player.getOwnedShips())
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(stored.name, key);
        EXPECT_EQ(stored.coordinates, Coordinates(3, 4));
        EXPECT_EQ(player.getShipName(key), key);
    }

    // The whole summary, name field included, replaces the stored one; the
    // names come from the name fields in key order.
    ShipInfo replaced;
    replaced.name = "Renamed inside";
    // The key stays "Craft 0" although the field says otherwise, so the new name appears in second
    // place.
    player.setShipInfo("Craft 0", replaced);
    // A name that isn't owned is ignored and not added, so the count stays at 4.
    player.setShipInfo("Nobody", replaced);
    EXPECT_EQ(player.getOwnedShipNames(), (std::vector<std::string>{"Craft", "Renamed inside", "Craft 1", "Hauler"}));
    EXPECT_EQ(player.getNumOwnedShips(), 4);

    player.removeOwnedShip("Craft 1");
    // Removing an unknown name does nothing, and the count drops by just the one real ship.
    player.removeOwnedShip("Nobody");
    EXPECT_FALSE(player.ownsShip("Craft 1"));
    EXPECT_EQ(player.getNumOwnedShips(), 3);
}

TEST(Player, ShipFieldsChangeOnlyForOwnedShips)
{
    Player player;
    player.makeUniqueShipName("A", ShipInfo());
    player.setShipSector("A", Coordinates(-2, 7));
    player.setShipTimeSincePayday("A", 41.5f);
    // Given as an int but kept in a float field, as the summary read back below shows.
    player.setShipCrewPayment("A", 7);
    player.setShipCargo("A", "12 Ore");
    player.setShipEntityType("A", 3);
    const BlockPlan plan = chainPlan(3);
    player.setShipPlan("A", plan);

    ShipInfo stored;
    ASSERT_TRUE(player.getShipInfo("A", stored));
    EXPECT_EQ(stored.crewPayment, 7.0f);
    EXPECT_EQ(player.getShipSector("A"), Coordinates(-2, 7));
    EXPECT_EQ(player.getShipTimeSincePayday("A"), 41.5f);
    EXPECT_EQ(player.getShipCrewPayment("A"), 7);
    EXPECT_EQ(player.getShipCargo("A"), "12 Ore");
    EXPECT_EQ(player.getShipEntityType("A"), 3);
    // The summary's own plan, a copy of the one handed in.
    const std::shared_ptr<BlockPlan> shared = player.getShipPlan("A");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->size(), plan.size());
    EXPECT_NE(shared.get(), &plan);
    // Asking twice gives the same object, so a change made through one pointer is seen through the
    // other.
    EXPECT_EQ(player.getShipPlan("A"), shared);

    // "A " differs from the owned "A" by its trailing space: names must match exactly. For a name
    // that isn't owned the setters do nothing, and the getters answer with empty values, zeros or
    // a null plan.
    for (const char* name : {"B", "A "})
    {
        SCOPED_TRACE(name);
        player.setShipSector(name, Coordinates(1, 1));
        player.setShipTimeSincePayday(name, 1.0f);
        player.setShipCrewPayment(name, 7);
        player.setShipCargo(name, "x");
        player.setShipEntityType(name, 2);
        player.setShipPlan(name, plan);
        EXPECT_FALSE(player.ownsShip(name));
        EXPECT_FALSE(player.getShipInfo(name, stored));
        EXPECT_EQ(player.getShipSector(name), Coordinates());
        EXPECT_EQ(player.getShipPlan(name), nullptr);
        EXPECT_EQ(player.getShipName(name), "");
        EXPECT_EQ(player.getShipTimeSincePayday(name), 0.0f);
        EXPECT_EQ(player.getShipCrewPayment(name), 0);
        EXPECT_EQ(player.getShipCargo(name), "");
        EXPECT_EQ(player.getShipEntityType(name), 0);
    }
    // None of the setters created a ship for the unknown names.
    EXPECT_EQ(player.getNumOwnedShips(), 1);
}

TEST(Player, CrewPaymentReadsAnyStoredFloatAsAnInt)
{
    struct Case
    {
        float stored;
        int expected;
    };
    // In C++, converting a NaN or a float outside the int range is undefined, so the getter has to
    // deal with these before it casts. Fractions are cut towards zero, NaN becomes 0, and values
    // too large or too small stop at the nearest limit.
    const Case cases[] = {
        {7.9f, 7},
        {-7.9f, -7},
        {std::nanf(""), 0},
        {1e20f, playerTestMaxInt},
        {-1e20f, playerTestMinInt},
        {std::numeric_limits<float>::infinity(), playerTestMaxInt},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stored);
        Player player;
        ShipInfo info;
        // Placed in the summary itself, because the setter for the payment is used with whole
        // numbers.
        info.crewPayment = test.stored;
        player.makeUniqueShipName("A", info);
        EXPECT_EQ(player.getShipCrewPayment("A"), test.expected);
    }
}

TEST(Player, RenamesOwnedShipsToFreeNamesOnly)
{
    Player player;
    player.makeUniqueShipName("A", ShipInfo("A", Coordinates(5, 5), 3.0f, chainPlan(1)));
    player.makeUniqueShipName("B", ShipInfo());

    // The new name is checked against all owned ships, the one being renamed included, so a rename
    // to the same name fails too.
    EXPECT_EQ(playerErrorOf([&] { player.renameShip("A", "A"); }), "Entity already exists!");
    EXPECT_EQ(playerErrorOf([&] { player.renameShip("A", "B"); }), "Entity already exists!");
    EXPECT_EQ(player.getOwnedShipNames(), (std::vector<std::string>{"A", "B"}));

    // Renaming a ship that isn't owned passes silently and must not create an entry under the new
    // name.
    player.renameShip("Nobody", "C");
    EXPECT_FALSE(player.ownsShip("C"));

    // Both the key and the name field change. Sector and crew payment move along with the summary.
    player.renameShip("A", "C");
    EXPECT_FALSE(player.ownsShip("A"));
    EXPECT_EQ(player.getShipName("C"), "C");
    EXPECT_EQ(player.getShipSector("C"), Coordinates(5, 5));
    EXPECT_EQ(player.getShipCrewPayment("C"), 3);
}

TEST(Player, KeepsKnownSectorsByTheirCoordinates)
{
    Player player;
    player.setKnownSector(SectorView(Coordinates(4, 1), 1, 0, 0, 0, 2));
    player.setKnownSector(SectorView(Coordinates(-3, 9), 2, 0, 0, 0, 2));
    player.setKnownSector(SectorView(Coordinates(4, -1), 3, 0, 0, 0, 2));
    // Updating replaces a view that is already known. For (0, 0), which isn't known, it does
    // nothing, whereas setKnownSector adds.
    player.updateKnownSector(SectorView(Coordinates(4, 1), 9, 9, 9, 9, 7));
    player.updateKnownSector(SectorView(Coordinates(0, 0), 5, 0, 0, 0, 2));

    EXPECT_FALSE(player.knowsSector(Coordinates(0, 0)));
    SectorView view;
    EXPECT_FALSE(player.getKnownSector(Coordinates(0, 0), view));
    ASSERT_TRUE(player.getKnownSector(Coordinates(4, 1), view));
    // The whole view was replaced, not just single numbers in it.
    EXPECT_EQ(view, SectorView(Coordinates(4, 1), 9, 9, 9, 9, 7));

    std::vector<Coordinates> order;
    for (const SectorView& known : player.getKnownSectors())
        order.push_back(known.coordinates);
    // Sorted by x and then by y: -3 comes before 4, and at x 4 the y of -1 comes before 1. The
    // sectors were added in another order.
    EXPECT_EQ(order, (std::vector<Coordinates>{{-3, 9}, {4, -1}, {4, 1}}));

    player.forgetSector(Coordinates(-3, 9));
    // Forgetting a sector that isn't known is harmless: two of the three views remain.
    player.forgetSector(Coordinates(8, 8));
    EXPECT_FALSE(player.knowsSector(Coordinates(-3, 9)));
    EXPECT_EQ(player.getKnownSectors().size(), 2u);

    player.setCurrentSector(Coordinates(6, -6));
    EXPECT_EQ(player.getCurrentSector(), Coordinates(6, -6));
}

TEST(Player, HoldsAtMostFiftyMails)
{
    Player player;
    EXPECT_EQ(player.getMaxNumMails(), 50);
    // addMail returns the position of the new mail, so the fifty calls give 0 to 49.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(player.addMail(Mail()), i);
    Mail extra;
    extra.header = "51st";
    EXPECT_EQ(playerErrorOf([&] { player.addMail(extra); }), "Maximum limit of mails reached");
    EXPECT_EQ(player.getNumMails(), 50);
    player.removeMail(0);
    // Removing one mail makes room again. The new one goes to the end, at position 49.
    EXPECT_EQ(player.addMail(extra), 49);

    // The limit is asked through the virtual operation.
    PlayerRecordingCalls limited;
    // One mail fits and the second is refused, which shows that addMail uses the overridden limit
    // and not the constant.
    limited.mailLimit = 1;
    limited.addMail(Mail());
    EXPECT_EQ(playerErrorOf([&] { limited.addMail(Mail()); }), "Maximum limit of mails reached");
}

TEST(Player, MailAndColourIndicesOutOfRangeAreRefused)
{
    Player player;
    Mail first;
    first.header = "first";
    player.addMail(first);
    player.addColor(Color(0xff102030u));

    // With one mail and one colour held, 1 is the first index past the end. The negative ones
    // would turn into huge positions if they were converted to an unsigned type before the check.
    const std::vector<int> badIndices = {1, -1, 50, playerTestMinInt};
    for (int index : badIndices)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(playerErrorOf([&] { player.removeMail(index); }), "Invalid index");
        EXPECT_EQ(playerErrorOf([&] { player.receiveMailAttachments(index); }), "Invalid index");
        EXPECT_EQ(playerErrorOf([&] { player.setMailRead(index); }), "Invalid index");
        EXPECT_EQ(playerErrorOf([&] { player.setMail(Mail(), index); }), "Invalid index");
        EXPECT_EQ(playerErrorOf([&] { (void)player.getColor(index); }), "Invalid index");
        Mail out;
        out.header = "untouched";
        // Unlike the others, getMail reports a bad index by returning false and leaves the
        // caller's mail as it was.
        EXPECT_FALSE(player.getMail(index, out));
        EXPECT_EQ(out.header, "untouched");
    }
    EXPECT_EQ(player.getNumMails(), 1);
    EXPECT_EQ(player.getMails()[0].header, "first");
    // With an empty palette even index 0 is out of range.
    EXPECT_EQ(playerErrorOf([] { (void)Player().getColor(0); }), "Invalid index");
}

TEST(Player, EditsMailsInPlace)
{
    Player player;
    Mail first;
    first.header = "first";
    Mail second;
    second.header = "second";
    player.addMail(first);
    player.addMail(second);

    player.setMailRead(1);
    Mail out;
    ASSERT_TRUE(player.getMail(1, out));
    EXPECT_TRUE(out.read);

    Mail replacement = playerTestMailWithAttachments();
    replacement.sender = "Dock";
    // Replaces the whole mail at that position, attachments included, and doesn't go through the
    // mail limit as adding would.
    player.setMail(replacement, 0);
    ASSERT_TRUE(player.getMail(0, out));
    EXPECT_EQ(out.sender, "Dock");
    EXPECT_EQ(out.money, 250);
    EXPECT_EQ(out.items.size(), 2u);

    // The mails behind the removed one move up, so "second" goes from index 1 to 0. Indices held
    // from before a removal are no longer valid.
    player.removeMail(0);
    ASSERT_EQ(player.getNumMails(), 1);
    EXPECT_EQ(player.getMails()[0].header, "second");
}

TEST(Player, MailsKeepTheirOwnItemClones)
{
    Player player;
    const Mail sent = playerTestMailWithAttachments();
    player.addMail(sent);
    Mail out;
    ASSERT_TRUE(player.getMail(0, out));
    const Mail listed = player.getMails()[0];
    ASSERT_EQ(out.items.size(), 2u);
    for (size_t i = 0; i < sent.items.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Comparing the pointers compares addresses: the mail read back holds other item objects
        // than the one sent, and a second reading through getMails holds others again. Changing an
        // item in a mail obtained this way thus leaves the next reading alone.
        EXPECT_NE(out.items[i], sent.items[i]);
        EXPECT_NE(listed.items[i], out.items[i]);
        EXPECT_EQ(out.items[i]->getItemType(), sent.items[i]->getItemType());
    }
}

TEST(Player, ReceivesMailAttachmentsOnce)
{
    for (bool infinite : {false, true})
    {
        SCOPED_TRACE(infinite);
        Player player;
        player.setMoney(5);
        player.setInfiniteResources(infinite);
        player.addMail(playerTestMailWithAttachments());
        player.receiveMailAttachments(0);
        // The second call finds the attachments already taken. Were they left in the mail, the
        // money would reach 505 instead of 255 and the inventory would hold four items.
        player.receiveMailAttachments(0);

        EXPECT_EQ(player.getMoney(), infinite ? 5 : 255);
        EXPECT_EQ(player.getResources(), infinite ? Resources() : (Resources{10, 20}));
        // The items are handed over with infinite resources too. Just the money and resource
        // credits have no effect then.
        EXPECT_EQ(playerTestItemCount(*player.getInventory()), 2u);
        Mail after;
        ASSERT_TRUE(player.getMail(0, after));
        EXPECT_EQ(after.header, "Salvage");
        // Money, resources and items are cleared from the mail even when the credit changed
        // nothing, while the header and the attached values stay.
        EXPECT_EQ(after.money, 0);
        EXPECT_EQ(after.resources, Resources());
        EXPECT_TRUE(after.items.empty());
        EXPECT_EQ(after.attachedValues, (std::vector<int32_t>{4, 5}));
    }
}

TEST(Player, MailCreditGoesThroughTheVirtualReceive)
{
    PlayerRecordingCalls player;
    player.addMail(playerTestMailWithAttachments());
    player.receiveMailAttachments(0);
    // Money is credited before resources, through the same virtual operations as any other income.
    // The 10 is the first of the two amounts in the mail.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"receive 250", "receive resources 10"}));
    EXPECT_EQ(player.getMoney(), 250);
}

TEST(Player, PaletteHoldsEachColourOnce)
{
    Player player;
    EXPECT_EQ(player.addColor(Color(0xff000010u)), 0);
    EXPECT_EQ(player.addColor(Color(0xff000020u)), 1);
    // Alpha counts: all four bytes must be equal.
    EXPECT_EQ(player.addColor(Color(0x80000010u)), 2);
    // A colour already held isn't added again: the call returns its existing position 1, and the
    // count stays at 3.
    EXPECT_EQ(player.addColor(Color(0xff000020u)), 1);
    EXPECT_EQ(player.getNumColors(), 3);
    EXPECT_EQ(player.getColor(2), Color(0x80000010u));
    EXPECT_EQ(player.getColors().size(), 3u);
}

TEST(Player, IsAPlayerFaction)
{
    Player player;
    // Asked through the interface, so the answers come from the overrides a caller would reach
    // without knowing the class. A new player has no infinite resources and owns nothing.
    const IFaction& faction = player;
    EXPECT_TRUE(faction.isPlayer());
    EXPECT_FALSE(faction.hasInfiniteResources());
    EXPECT_EQ(faction.getResources(), Resources());
    EXPECT_EQ(player.getCurrentSector(), Coordinates());
}
