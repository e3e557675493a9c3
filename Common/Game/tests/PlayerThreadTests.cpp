#include "Game/Inventory/Inventory.h"
#include "Game/InventoryTurret.h"
#include "Game/Mail.h"
#include "Game/Player.h"
#include "Game/ShipInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{

constexpr int playerThreadRounds = 200;

// Credits, a mail with money and one turret taken in, and the mail dropped.
void creditPlayerOnThread(Player& player)
{
    Mail mail;
    mail.money = 1;
    mail.items = {std::make_shared<InventoryTurret>()};
    for (int round = 0; round < playerThreadRounds; ++round)
    {
        player.receive(3);
        const int index = player.addMail(mail);
        player.receiveMailAttachments(index);
        player.removeMail(index);
    }
}

// Payments, ships, colours, lock-free reads and turrets put straight into the
// inventory, which takes only the inventory's lock.
void spendPlayerOnThread(Player& player)
{
    const InventoryTurret turret;
    for (int round = 0; round < playerThreadRounds; ++round)
    {
        player.pay(1);
        player.makeUniqueShipName("Hauler", ShipInfo());
        player.addColor(Color(uint32_t(round % 4)));
        (void)player.getMoney();
        (void)player.hasInfiniteResources();
        player.getInventory()->add(turret);
    }
}

} // namespace

// Two threads change one player at once; every credit, payment, ship and
// item of both must arrive.
TEST(PlayerThreads, CreditAndSpendOnOnePlayer)
{
    Player player;
    player.setMoney(playerThreadRounds);
    std::thread credit([&] { creditPlayerOnThread(player); });
    std::thread spend([&] { spendPlayerOnThread(player); });
    credit.join();
    spend.join();

    EXPECT_EQ(player.getMoney(), 4 * playerThreadRounds);
    EXPECT_EQ(player.getNumMails(), 0);
    EXPECT_EQ(player.getNumOwnedShips(), playerThreadRounds);
    EXPECT_EQ(player.getNumColors(), 4);
    uint32_t turrets = 0;
    for (uint32_t position = 0; position < player.getInventory()->size(); ++position)
        turrets += player.getInventory()->amount(position);
    EXPECT_EQ(turrets, uint32_t(2 * playerThreadRounds));
}
