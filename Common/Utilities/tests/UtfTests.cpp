/*
 * Checks toUtf8 and toUtf16 against exact bytes and units, first for valid text in both
 * directions, then for broken input. Broken input is dropped without a replacement character, and
 * the tables pin how much of the text goes with it.
 */
#include "Utilities/Utf.h"

#include <gtest/gtest.h>

namespace
{

// Takes int because values above 7F in braces would be a narrowing error where char is signed.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int value : values)
        text += char(value);
    return text;
}

} // namespace

TEST(Utf, SurrogatePairsBecomeFourBytesAndBack)
{
    EXPECT_EQ(toUtf8(u"\xD83D\xDE00"), bytes({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(toUtf16(bytes({0xF0, 0x9F, 0x98, 0x80})), u"\xD83D\xDE00");
}

TEST(Utf, EveryEncodingLengthRoundTrips)
{
    // 7F and 80, then 7FF and 800, lie on either side of the steps from one to two and from two to
    // three bytes.
    const std::u16string text = u"A\u00e9\u20ac\xD83D\xDE00\uFFFF\u007F\u0080\u07FF\u0800";
    const std::string utf8 = toUtf8(text);
    EXPECT_EQ(utf8, bytes({0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0xEF,
                           0xBF, 0xBF, 0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80}));
    EXPECT_EQ(toUtf16(utf8), text);
    EXPECT_EQ(toUtf8(u""), "");
    EXPECT_EQ(toUtf16(""), u"");
}

TEST(Utf, BrokenSurrogatesAreDropped)
{
    EXPECT_EQ(toUtf8(u"\xD83D\x0041"), ""); // the unit behind a high surrogate goes with it
    // A low surrogate without a high one drops only itself, so the "A" behind it stays.
    EXPECT_EQ(toUtf8(u"\xDE00\x0041"), "A");
    EXPECT_EQ(toUtf8(u"a\xD83D"), "a");
}

TEST(Utf, InvalidUtf8IsDroppedByFixedRules)
{
    // A byte that breaks a sequence is lost with it, and reading starts afresh behind it: after E2
    // the "(" goes and "A" stays, while after C3 the "A" itself goes. A byte that cannot lead
    // costs only itself, so "x" survives between FF and 80.
    const std::pair<std::string, std::u16string> cases[] = {
        {bytes({0xC0, 0xAF}), u""},             // bytes that cannot lead, skipped singly
        {bytes({0xE0, 0x80, 0xAF}), u""},       // overlong
        {bytes({0xED, 0xA0, 0x80}), u""},       // a surrogate
        {bytes({0xF4, 0x90, 0x80, 0x80}), u""}, // above 10FFFF
        {bytes({0xE2, 0x82}), u""},             // ends inside a sequence
        {bytes({0x41, 0xE2, 0x82}), u"A"},
        {bytes({0xE2, '(', 'A'}), u"A"}, // the breaking byte is consumed
        {bytes({0xC3, 'A'}), u""},
        {bytes({0xC3, 'A', 'B'}), u"B"},
        {bytes({0xFF, 'x', 0x80}), u"x"},
    };
    for (const auto& [text, units] : cases)
        EXPECT_EQ(toUtf16(text), units);
}
