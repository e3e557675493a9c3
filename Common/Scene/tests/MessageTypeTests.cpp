/*
 * Checks what a MessageType prints to a stream: its name, or nothing when the number has none.
 */
#include "Scene/MessageType.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

TEST(MessageType, PrintsItsNameAndNothingForANumberWithoutOne)
{
    struct Case
    {
        int32_t number;
        std::string printed;
    };
    // The casts below also produce numbers that name no type. Of the negative ones tried, -1 has a
    // name and -2 has none.
    const Case cases[] = {
        {12, "MESSAGE_CHAT"},
        {-1, "MESSAGE_NOTYPE"},
        {1, "MESSAGE_IDENTIFICATION"},
        {13, "MESSAGE_EXISTANCEINDICATORS"},
        {16, "MESSAGE_REMOVEBLOCK"},
        {20, "MESSAGE_CHANGEBLOCK"},
        {31, "MESSAGE_INVOKESCRIPT"},
        {33, "MESSAGE_ADDBLOCKTEMPLATE"},
        {35, "MESSAGE_PLAYERDATA"},
        {41, "MESSAGE_SCENESCRIPT"},
        // Unused numbers and those beyond the table.
        {7, ""},
        {32, ""},
        {34, ""},
        {0, ""},
        {-2, ""},
        {42, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        std::ostringstream text;
        // The brackets turn an empty print into "[]", so stray characters would show.
        text << "[" << MessageType(c.number) << "]";
        EXPECT_EQ(text.str(), "[" + c.printed + "]");
    }
}

TEST(MessageType, EveryNumberFromOneToFortyOneButThreeHasAName)
{
    for (int32_t number = 1; number <= 41; ++number)
    {
        std::ostringstream text;
        text << MessageType(number);
        const bool unused = number == 7 || number == 32 || number == 34;
        EXPECT_EQ(text.str().empty(), unused) << number;
        if (!unused)
        {
            // A search from position 0 backwards can match only there, so this tests for the
            // prefix.
            EXPECT_EQ(text.str().rfind("MESSAGE_", 0), 0u) << number;
        }
    }
}
