/*
 * Checks the settings record in three respects: its exact bytes in a stream, the link between seed
 * text and galaxy seed, and the one record shared by the process. Most tests work on local records
 * and stream helpers, while the shared record is only read, because its test expects it to be at
 * its defaults.
 */
#include "Game/ServerSettings.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Persistence/tests/StreamTesting.h"

#include <gtest/gtest.h>

TEST(ServerSettings, DefaultRecordStreamsAs21Bytes)
{
    DataStream stream;
    stream << ServerSettings();
    const std::vector<uint8_t> expected = {
        0xFF, 0xFF, 0xFF, 0xFF,             // int setting -1
        0x00,                               // flag setting
        0x00, 0x00, 0x80, 0x3F,             // factor setting 1.0
        0x00, 0x00, 0x00, 0x00,             // empty seed text
        0,    0,    0,    0,    0, 0, 0, 0, // galaxy seed 0
    };
    EXPECT_EQ(bytesOf(stream), expected);
}

TEST(ServerSettings, ProcessRecordKeepsGalaxySeedZero)
{
    ServerSettings& settings = serverSettings();
    // Both calls must return the same object, not equal copies.
    EXPECT_EQ(&settings, &serverSettings());
    EXPECT_EQ(settings.galaxySeed.value, 0u);
    EXPECT_EQ(settings, ServerSettings());

    // Other records, made, seeded and read from streams, leave it alone.
    ServerSettings other;
    // This record gets a seed of its own, so a setter or stream operator that wrote to the shared
    // record would show up in the checks below.
    other.setSeedText("elsewhere");
    DataStream stream;
    stream << other;
    ServerSettings read;
    stream >> read;

    EXPECT_EQ(serverSettings().galaxySeed.value, 0u);
    EXPECT_EQ(serverSettings().seedText, "");
}

TEST(ServerSettings, SeedTextMakesTheGalaxySeed)
{
    ServerSettings first;
    first.setSeedText("Andromeda");
    ServerSettings second;
    second.setSeedText("Andromeda");
    EXPECT_EQ(first.seedText, "Andromeda");
    // Setting the text also sets the seed, and the result must equal a Seed built directly from
    // the same characters.
    EXPECT_EQ(first.galaxySeed, Seed(std::string_view("Andromeda")));
    EXPECT_EQ(first.galaxySeed, second.galaxySeed);
    EXPECT_NE(first.galaxySeed.value, 0u);

    second.setSeedText("Triangulum");
    EXPECT_NE(second.galaxySeed, first.galaxySeed);
}

TEST(ServerSettings, RoundTripsEveryField)
{
    ServerSettings written;
    written.intSetting = 123456;
    written.flagSetting = true;
    // -2.25 has an exact binary form, so comparing the floats for equality is sound.
    written.factorSetting = -2.25f;
    written.setSeedText("seed text");

    DataStream stream;
    stream << written;
    // The terms follow the stream order: int, flag, factor, text length, the 9 characters of the
    // text, and the 8-byte seed, 30 bytes in all.
    EXPECT_EQ(stream.getBuffer().size(), 4u + 1 + 4 + 4 + 9 + 8);
    ServerSettings read;
    stream >> read;
    EXPECT_EQ(read, written);
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}

TEST(ServerSettings, ShortStreamLeavesTheRecordUnchanged)
{
    ServerSettings written;
    written.intSetting = 7;
    // The full record takes 4 + 1 + 4 + 4 + 3 + 8 = 24 bytes. Even at length 23, where only the
    // last seed byte is lacking, the target must keep its defaults.
    written.setSeedText("abc");
    DataStream full;
    full << written;
    const std::vector<uint8_t> bytes = bytesOf(full);
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        DataStream stream = streamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        ServerSettings settings;
        EXPECT_NE(accessErrorOf([&] { stream >> settings; }), "");
        EXPECT_EQ(settings, ServerSettings());
    }
}
