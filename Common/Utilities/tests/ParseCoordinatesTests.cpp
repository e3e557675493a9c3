/*
 * Covers the reading of a coordinate pair from text typed by a user. The tests go through the
 * helper parsed, which turns the success flag and output argument of parseCoordinates into an
 * optional and checks on the way that a refusal leaves the output alone.
 */
#include "Utilities/ParseCoordinates.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace
{

std::optional<Coordinates> parsed(const std::string& text)
{
    // 77:77 appears in none of the texts, so any write on failure would show.
    Coordinates out(77, 77);
    if (!gut::parseCoordinates(text, out))
    {
        EXPECT_EQ(out, Coordinates(77, 77)) << "changed on failure: " << text;
        return std::nullopt;
    }
    return out;
}

} // namespace

TEST(ParseCoordinates, ReadsTheFormsUsersType)
{
    struct Case
    {
        std::string text;
        std::optional<Coordinates> expected;
    };
    // The point in "(1.5)" separates two numbers and is no decimal point. Results are limited to
    // -499 to 500, so 1000 becomes 500 and -600 becomes -499, but a number as long as 99999999999
    // is refused rather than limited. Brackets have to match.
    const Case cases[] = {
        {"12:7", Coordinates(12, 7)},
        {"-5,10", Coordinates(-5, 10)},
        {"  12 : 7  ", Coordinates(12, 7)},
        {"[3;4]", Coordinates(3, 4)},
        {"{8_9}", Coordinates(8, 9)},
        {"(1.5)", Coordinates(1, 5)},
        {" ( -20 , +30 ) ", Coordinates(-20, 30)},
        {"1:2:3", Coordinates(1, 2)},
        {"4:5 sector", Coordinates(4, 5)},
        {"1000:0", Coordinates(500, 0)},
        {"-1000:-600", Coordinates(-499, -499)},
        {"a:b", std::nullopt},
        {"5", std::nullopt},
        {"", std::nullopt},
        {"[1:2)", std::nullopt},
        {"3:", std::nullopt},
        {"99999999999:1", std::nullopt},
        {"\t1:2", Coordinates(1, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.text), c.expected) << c.text;
}

TEST(ParseCoordinates, RefusesLongChatTextsWithoutLookingAtThem)
{
    // Starts with a valid pair, so only the length can be the reason for the refusal.
    const std::string megabyte = "1:2" + std::string(1024 * 1024, ' ');
    EXPECT_EQ(parsed(megabyte), std::nullopt);

    // The 3 subtracted is the length of "1:2", which makes the text exactly as long as allowed;
    // one more space tips it over.
    const std::string atTheLimit = "1:2" + std::string(gut::maximumCoordinateTextLength - 3, ' ');
    EXPECT_EQ(parsed(atTheLimit), Coordinates(1, 2));
    EXPECT_EQ(parsed(atTheLimit + " "), std::nullopt);

    // Texts within the limit that make the patterns try hard still end with an answer.
    for (const std::string& hard : {std::string(256, ':'), std::string(128, '[') + std::string(128, ':'),
                                    std::string(255, ' ') + "x", std::string(256, '1')})
        EXPECT_EQ(parsed(hard), std::nullopt) << hard;
}
