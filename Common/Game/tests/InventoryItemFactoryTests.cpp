/*
 * Checks that inventory items can be made from a kind number and restored from a stream that
 * stores this number ahead of the item. Items go through shared_ptr<IInventoryItem>, so the tests
 * compare typeid to see which class was really made. The failure tests cover unknown kinds and
 * streams that end too early.
 */
#include "Game/InventoryItemFactory.h"

#include "Components/tests/TurretTesting.h"
#include "Game/InventoryTurret.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>
#include <typeinfo>

TEST(InventoryItemFactory, MakesADefaultItemOfEachKnownKind)
{
    const std::shared_ptr<IInventoryItem> turret = createInventoryItem(0);
    EXPECT_EQ(typeid(*turret), typeid(InventoryTurret));
    const std::shared_ptr<IInventoryItem> blueprint = createInventoryItem(1);
    EXPECT_EQ(typeid(*blueprint), typeid(TurretTemplate));
    EXPECT_TRUE(blueprint->equals(TurretTemplate()));

    EXPECT_EQ(errorOf([] { createInventoryItem(3); }), "unknown inventory item type: 3");
    EXPECT_EQ(errorOf([] { createInventoryItem(-1); }), "unknown inventory item type: -1");
}

TEST(InventoryItemFactory, ReadsAnyItemBehindItsKind)
{
    // Values set away from the defaults show that the contents are read back, not just an item of
    // the right class.
    InventoryTurret turret;
    turret.size = 2.5f;
    turret.getWeapons().addWeapon(armedWeapon());
    TurretTemplate blueprint;
    blueprint.turningSpeed = 0.25f;

    DataStream stream;
    stream << std::shared_ptr<IInventoryItem>(turret.clone()) << std::shared_ptr<IInventoryItem>(blueprint.clone());
    // The turret was written first and its kind is 0, so the stream must begin with that number.
    EXPECT_EQ(bytesOf(stream)[0], 0x00);

    // The function and the operator are used in turn on one stream, so the first must stop exactly
    // where the second item begins.
    const std::shared_ptr<IInventoryItem> first = readInventoryItem(stream);
    std::shared_ptr<IInventoryItem> second;
    stream >> second;
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    ASSERT_EQ(typeid(*first), typeid(InventoryTurret));
    EXPECT_TRUE(first->equals(turret));
    ASSERT_EQ(typeid(*second), typeid(TurretTemplate));
    EXPECT_EQ(static_cast<TurretTemplate&>(*second).turningSpeed, 0.25f);
}

TEST(InventoryItemFactory, AnUnknownKindIsLeftUnreadInTheStream)
{
    DataStream stream = streamOf({0xAA, 0x03, 0x00, 0x01, 0x02});
    // Starting behind a filler byte tells a return to the item's start from a return to the
    // stream's start.
    stream.readPosition = 1;
    EXPECT_EQ(errorOf([&] { readInventoryItem(stream); }), "unknown inventory item type: 3");
    EXPECT_EQ(stream.readPosition, 1);

    std::shared_ptr<IInventoryItem> kept = createInventoryItem(1);
    const IInventoryItem* before = kept.get();
    // The position is still 1, so the operator meets the same unknown kind and must throw before
    // it replaces the pointer.
    EXPECT_THROW(stream >> kept, std::runtime_error);
    EXPECT_EQ(kept.get(), before);
}

TEST(InventoryItemFactory, AStreamThatEndsInsideAnItemFails)
{
    DataStream full;
    full << std::shared_ptr<IInventoryItem>(InventoryTurret().clone());
    const std::vector<uint8_t> bytes = bytesOf(full);
    // Tries each proper prefix, from no bytes to all but the last, so no shortened item may pass
    // as complete.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream cut = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        EXPECT_THROW(readInventoryItem(cut), std::out_of_range);
    }
}
