/*
 * Pins down the byte layout of a mail, its copy behaviour, and what counts as an attachment or as
 * content. Most tests send a mail through serialize into a DataStream and compare the bytes, or
 * read bytes back with deserialize. The byte form also serves as a whole-mail comparison, since it
 * covers every field including the items. Reading has to be all or nothing: it replaces every
 * field on success and leaves the target as it was when the stream is bad.
 */
#include "Game/Mail.h"

#include "Game/InventoryTurret.h"
#include "Game/TurretTemplate.h"
#include "Persistence/ContainerEncoding.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

std::vector<uint8_t> mailStreamBytes(const Mail& mail)
{
    DataStream stream;
    mail.serialize(stream);
    return bytesOf(stream);
}

// Reads a mail from the bytes; the stream must be used up.
Mail mailFromBytes(const std::vector<uint8_t>& bytes)
{
    DataStream stream = streamOf(bytes);
    Mail mail;
    mail.deserialize(stream);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    // Bytes left over would mean that reader and writer disagree about the layout.
    EXPECT_EQ(stream.getBytesLeft(), 0u);
    return mail;
}

// A turret (kind 0) of size 2 and a template (kind 1) of size 3.
Mail mailWithTwoTurrets()
{
    Mail mail;
    mail.sender = "Dock master";
    mail.header = "Spare parts";
    // Kinds and sizes both differ, so items that come back swapped or as the wrong type are
    // noticed.
    auto turret = std::make_shared<InventoryTurret>();
    turret->size = 2.0f;
    auto blueprint = std::make_shared<TurretTemplate>();
    blueprint->size = 3.0f;
    mail.items = {turret, blueprint};
    return mail;
}

} // namespace

TEST(Mail, DefaultMailIsEmptyAndStreamsTo61Bytes)
{
    const Mail mail;
    EXPECT_FALSE(mail.hasAttachments());
    EXPECT_TRUE(mail.isEmpty());

    // An empty text is a four-byte length of 0, so four texts take 16 bytes and money 4. With the
    // count and 28 bytes of resources that is 52, and the last 9 bytes make 61.
    std::vector<uint8_t> expected(16 + 4, 0x00);               // four empty texts, money 0
    expected.insert(expected.end(), {0x07, 0x00, 0x00, 0x00}); // seven resource amounts
    expected.insert(expected.end(), 28, 0x00);
    expected.insert(expected.end(), 4 + 4 + 1, 0x00); // no attached values, no items, not read
    EXPECT_EQ(mailStreamBytes(mail), expected);
    EXPECT_EQ(expected.size(), 61u);
}

TEST(Mail, StreamsEveryFieldInOrder)
{
    Mail mail;
    mail.sender = "Al";
    mail.receiver = "Bo";
    mail.header = "Hi";
    mail.money = -5;
    // 300 is 0x012C and so appears as 2C 01 00 00, low byte first. Values at both ends of the
    // seven amounts show that their order is kept.
    mail.resources = Resources{1, 0, 0, 0, 0, 0, 300};
    mail.attachedValues = {-2};
    mail.read = true;

    const std::vector<uint8_t> expected = {
        0x02, 0x00, 0x00, 0x00, 'A',  'l',              // sender
        0x02, 0x00, 0x00, 0x00, 'B',  'o',              // receiver
        0x02, 0x00, 0x00, 0x00, 'H',  'i',              // header
        0x00, 0x00, 0x00, 0x00,                         // text
        0xFB, 0xFF, 0xFF, 0xFF,                         // money -5
        0x07, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // resources: count, Iron 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //   tiers 1 to 5 0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
        0x00, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, //   tier 6 300
        0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, // attached values: count, -2
        0x00, 0x00, 0x00, 0x00,                         // items
        0x01,                                           // read
    };
    EXPECT_EQ(mailStreamBytes(mail), expected);

    const Mail read = mailFromBytes(expected);
    EXPECT_EQ(read.sender, "Al");
    EXPECT_EQ(read.receiver, "Bo");
    EXPECT_EQ(read.header, "Hi");
    EXPECT_EQ(read.text, "");
    EXPECT_EQ(read.money, -5);
    EXPECT_EQ(read.resources, (Resources{1, 0, 0, 0, 0, 0, 300}));
    EXPECT_EQ(read.attachedValues, std::vector<int32_t>{-2});
    EXPECT_TRUE(read.items.empty());
    EXPECT_TRUE(read.read);
}

TEST(Mail, AttachmentsAndEmptiness)
{
    struct Case
    {
        const char* name;
        std::function<void(Mail&)> change;
        bool hasAttachments;
        bool isEmpty;
    };
    // Money, resources, attached values and items are attachments, and any of them makes a mail
    // non-empty. Header and text make it non-empty without being attachments, while sender,
    // receiver and the read mark count for neither. Money of -5 and an attached value of 0 show
    // that the sign and the content of a value don't matter, just that money isn't 0 and the list
    // isn't empty.
    const Case cases[] = {
        {"default", [](Mail&) {}, false, true},
        {"sender and receiver only",
         [](Mail& mail)
         {
             mail.sender = "Alpha";
             mail.receiver = "Beta";
         },
         false, true},
        {"read only", [](Mail& mail) { mail.read = true; }, false, true},
        {"header", [](Mail& mail) { mail.header = "Hello"; }, false, false},
        {"text", [](Mail& mail) { mail.text = "Body"; }, false, false},
        {"money -5", [](Mail& mail) { mail.money = -5; }, true, false},
        {"one resource amount", [](Mail& mail) { mail.resources[6] = 1; }, true, false},
        {"three zero resource amounts", // another count is not seven zeros
         [](Mail& mail)
         {
             // The stream form carries its own count, so it can give the resources three amounts
             // in place of the usual seven.
             DataStream stream;
             stream << std::vector<int32_t>{0, 0, 0};
             mail.resources.deserialize(stream);
         },
         true, false},
        {"one attached value 0", [](Mail& mail) { mail.attachedValues = {0}; }, true, false},
        {"one item", [](Mail& mail) { mail.items.push_back(std::make_shared<InventoryTurret>()); }, true, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Mail mail;
        test.change(mail);
        EXPECT_EQ(mail.hasAttachments(), test.hasAttachments);
        EXPECT_EQ(mail.isEmpty(), test.isEmpty);
    }
}

TEST(Mail, CopiesShareTheItemObjectsUntilOneReplacesItsList)
{
    const Mail source = mailWithTwoTurrets();
    Mail copy(source);
    Mail assigned;
    assigned = source;
    // Covers the copy constructor and the assignment alike. Comparing addresses proves that the
    // items were shared, not cloned.
    for (const Mail* mail : {&copy, &assigned})
    {
        ASSERT_EQ(mail->items.size(), 2u);
        EXPECT_EQ(mail->items[0].get(), source.items[0].get());
        EXPECT_EQ(mail->items[1].get(), source.items[1].get());
        EXPECT_EQ(mail->sender, "Dock master");
        EXPECT_EQ(mail->header, "Spare parts");
    }
    // The list belongs to each mail even though the items in it are shared, so clearing one leaves
    // the other at two.
    copy.items.clear();
    EXPECT_EQ(source.items.size(), 2u);
}

TEST(Mail, ItemsAndAttachedValuesRoundTripIntoNewObjects)
{
    Mail mail = mailWithTwoTurrets();
    mail.attachedValues = {7};
    const std::vector<uint8_t> bytes = mailStreamBytes(mail);

    const Mail read = mailFromBytes(bytes);
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items[0]->getItemType(), 0);
    EXPECT_EQ(read.items[1]->getItemType(), 1);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        // Different addresses but equal content: reading builds new items of the kind named in the
        // stream.
        EXPECT_NE(read.items[i].get(), mail.items[i].get());
        EXPECT_TRUE(read.items[i]->equals(*mail.items[i]));
    }
    EXPECT_EQ(read.attachedValues, std::vector<int32_t>{7});
    EXPECT_TRUE(read.hasAttachments());
    // Writing the mail again catches a difference in any field not compared above.
    EXPECT_EQ(mailStreamBytes(read), bytes);
}

TEST(Mail, ReadingReplacesEveryFieldAndList)
{
    Mail target = mailWithTwoTurrets();
    target.receiver = "Someone";
    target.text = "Old text";
    target.money = 99;
    target.resources[2] = 4;
    target.attachedValues = {1, 2, 3};
    target.read = true;

    DataStream stream;
    // The default mail holds 0 for each list count, so a reader that appended to the old lists, or
    // skipped empty fields, would leave old data in the target.
    Mail().serialize(stream);
    target.deserialize(stream);
    EXPECT_EQ(mailStreamBytes(target), mailStreamBytes(Mail()));
}

TEST(Mail, BadStreamsFailAndLeaveTheMailUnchanged)
{
    Mail full = mailWithTwoTurrets();
    full.attachedValues = {7, 8};
    full.read = true;
    const std::vector<uint8_t> bytes = mailStreamBytes(full);

    // Up to the attached value count: four empty texts, money and resources.
    const std::vector<uint8_t> defaultBytes = mailStreamBytes(Mail());
    // 16 bytes of text lengths, 4 of money, 4 of resource count and 28 of amounts make 52. What
    // follows from there is the attached value count.
    const std::vector<uint8_t> untilAttachedValues(defaultBytes.begin(), defaultBytes.begin() + 52);
    auto followedBy = [&](std::vector<uint8_t> tail)
    {
        std::vector<uint8_t> joined = untilAttachedValues;
        joined.insert(joined.end(), tail.begin(), tail.end());
        return joined;
    };

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string error; // "" for std::out_of_range
    };
    // In the kind 3 tails the first four zeros mean no attached values, then comes one item, then
    // its sixteen-bit kind. The kind is refused whether or not more bytes follow. The two huge
    // counts must end as a read past the end, not as an attempt to make room for 4294967295
    // entries.
    const Case cases[] = {
        {"cut after the resources", untilAttachedValues, ""},
        {"an item of kind 3", followedBy({0, 0, 0, 0, 1, 0, 0, 0, 0x03, 0x00}), "unknown inventory item type: 3"},
        {"an item of kind 3 with more bytes", followedBy({0, 0, 0, 0, 1, 0, 0, 0, 0x03, 0x00, 0, 0, 0, 0, 0}),
         "unknown inventory item type: 3"},
        {"4294967295 attached values in 8 bytes", followedBy({0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0}), ""},
        {"4294967295 items in 8 bytes", followedBy({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}), ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        DataStream stream = streamOf(test.bytes);
        Mail target = full;
        if (test.error.empty())
            EXPECT_NE(accessErrorOf([&] { target.deserialize(stream); }), "");
        else
            EXPECT_EQ(errorOf<std::runtime_error>([&] { target.deserialize(stream); }), test.error);
        // The bad streams begin with empty texts and zero money, so a reader that assigned fields
        // as it went would already have blanked the sender "Dock master".
        EXPECT_EQ(mailStreamBytes(target), bytes);
        // The target was copied from the full mail and shares its items. The same address shows
        // that the failed read didn't even swap an item for an equal one.
        EXPECT_EQ(target.items[0].get(), full.items[0].get());
    }

    // Every cut of a whole mail, items included, runs into the end of the stream.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        // The lengths stop one short of the whole mail, since the complete bytes would be read
        // without error.
        DataStream stream = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        Mail target;
        EXPECT_NE(accessErrorOf([&] { target.deserialize(stream); }), "");
        // A cut late in the stream has already passed the header "Spare parts". Had it been stored
        // on the way, the mail would no longer be empty.
        EXPECT_TRUE(target.isEmpty());
    }
}
