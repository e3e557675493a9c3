#include "MessageTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/tests/StreamTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using testing::ElementsAre;

TEST(SectorDependentMessage, TheHeaderIsTheTypeAndTheSectorInEightBytes)
{
    DataStream stream;
    ChangeBlockTestMessage(Coordinates(3, -12)).serialize(stream);
    EXPECT_THAT(bytesOf(stream), ElementsAre(0x14, 0x00, 0x00, 0x00, 0x03, 0x00, 0xF4, 0xFF));

    // The class's own fields follow the header.
    DataStream withEntity;
    RemoveBlockTestMessage(Coordinates(-499, 500), 17).serialize(withEntity);
    EXPECT_THAT(bytesOf(withEntity),
                ElementsAre(0x10, 0x00, 0x00, 0x00, 0x0D, 0xFE, 0xF4, 0x01, 0x11, 0x00, 0x00, 0x00));
    RemoveBlockTestMessage read;
    read.deserialize(withEntity);
    EXPECT_EQ(read.sector, Coordinates(-499, 500));
    EXPECT_EQ(read.entity, 17);
    EXPECT_EQ(withEntity.getBytesLeft(), 0u);
}

TEST(SectorDependentMessage, TheDefaultSectorIsTheOriginAndReadingClamps)
{
    EXPECT_EQ(ChangeBlockTestMessage().sector, Coordinates(0, 0));

    // 600 and -600.
    DataStream stream = streamOf({0x14, 0x00, 0x00, 0x00, 0x58, 0x02, 0xA8, 0xFD});
    ChangeBlockTestMessage read(Coordinates(1, 1));
    read.deserialize(stream);
    EXPECT_EQ(read.sector, Coordinates(500, -499));
}

TEST(SectorDependentMessage, AStreamOfAnotherTypeLeavesTheSectorUnread)
{
    DataStream stream;
    RemoveBlockTestMessage(Coordinates(3, -12), 5).serialize(stream);
    ChangeBlockTestMessage message(Coordinates(8, 9));
    EXPECT_EQ(errorOf<std::runtime_error>([&] { message.deserialize(stream); }),
              "Message with type MESSAGE_CHANGEBLOCK was supposed to load from stream for message type 16.");
    EXPECT_EQ(stream.readPosition, 4);
    EXPECT_EQ(message.sector, Coordinates(8, 9));
}
