/*
 * The tests cover the name helpers: the two name checks with their error codes and messages,
 * random ids and words, and the difficulty names. The checks and the difficulty names are compared
 * with tables of cases. The random ids are recomputed from a second generator with the same seed,
 * while the random words are drawn often enough to see their whole tables.
 */
#include "Utilities/Names.h"
#include "Utilities/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

TEST(Names, ChecksGiveTheirCodes)
{
    struct Case
    {
        std::string name;
        int nameCode;
        int playerNameCode;
    };
    // Having no letter at all is reported before a bad first character or a short length, so "123"
    // and the empty name give 2. Player names also allow a space, '+', '#' and umlauts as single
    // Latin-1 bytes, but not their two-byte UTF-8 form. Literals are split after a hex escape
    // because a following 'c' or 'b' would count as another hex digit. The explicit length 4 keeps
    // the zero byte in the last name.
    const std::vector<Case> cases = {
        {"Abc", 0, 0},
        {"Ab", 3, 3},
        {"1abc", 4, 4},
        {"123", 2, 2},
        {"", 2, 2},
        {"abc!", 1, 1},
        {"Red Star", 1, 0},
        {"_ab", 4, 4},
        {"Zed-7_x", 0, 0},
        {"Ab+#", 1, 0},
        {"ab\xE4"
         "cd",
         1, 0},
        {"ab\xC3\xA4"
         "cd",
         1, 1},
        {"\xDC"
         "ber",
         1, 0},
        {std::string("ab\0c", 4), 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gut::checkName(c.name), c.nameCode) << c.name;
        EXPECT_EQ(gut::checkPlayerName(c.name), c.playerNameCode) << c.name;
    }
}

TEST(Names, ErrorMessagesExplainTheCodes)
{
    EXPECT_EQ(gut::getNameErrorMessage(0), "");
    EXPECT_EQ(gut::getNameErrorMessage(1), "Invalid name, name contains invalid characters!");
    EXPECT_EQ(gut::getNameErrorMessage(2), "Invalid name, name must contain at least one letter!");
    EXPECT_EQ(gut::getNameErrorMessage(3), "Invalid name, name must have at least 3 characters!");
    EXPECT_EQ(gut::getNameErrorMessage(4), "Invalid name, name must begin with a letter!");
    // Codes outside 1 to 4 give an empty text, just like 0.
    EXPECT_EQ(gut::getNameErrorMessage(5), "");
    EXPECT_EQ(gut::getNameErrorMessage(-1), "");
}

TEST(Names, RandomIdsMapTenDrawsToDigitsAndLetters)
{
    const std::string alphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Random random(Seed(17));
    // The same seed gives the same draws. The two generators stay in step over 100 ids only if
    // each id uses exactly ten draws. The cast to unsigned keeps the remainder from being
    // negative.
    Random raw(Seed(17));
    for (int i = 0; i < 100; ++i)
    {
        std::string expected;
        for (int k = 0; k < 10; ++k)
            expected += alphabet[static_cast<uint32_t>(raw.next()) % 62];
        EXPECT_EQ(gut::getRandomId(random), expected);
    }

    Random first(Seed(3));
    Random second(Seed(3));
    EXPECT_EQ(gut::getRandomId(first), gut::getRandomId(second));
}

TEST(Names, RandomWordsComeFromTheirTables)
{
    const std::set<std::string> greek = {"Alpha", "Beta",    "Gamma", "Delta", "Epsilon", "Phi",     "Kappa",
                                         "Omega", "Pi",      "Theta", "Zeta",  "Lambda",  "My",      "Ny",
                                         "Xi",    "Omicron", "Rho",   "Sigma", "Tau",     "Ypsilon", "Psi",
                                         "Chi",   "Heta",    "San",   "Koppa", "Sampi",   "Iota"};
    const std::set<std::string> words = {"Gemini", "Serenity", "Tesla",  "Faith", "Faithful",
                                         "Lurker", "Solstice", "Solace", "Nova",  "Terra"};
    std::set<std::string> seenGreek, seenWords;
    for (int i = 0; i < 2000; ++i)
    {
        seenGreek.insert(gut::getRandomGreekLetter());
        seenWords.insert(gut::getRandomNameWord());
    }
    // Comparing whole sets catches both a missing word and an unexpected one. If the 27 letters
    // are equally likely, the chance that 2000 draws miss one is below 1e-30.
    EXPECT_EQ(seenGreek, greek);
    EXPECT_EQ(seenWords, words);
}

TEST(Names, DifficultyNames)
{
    // Names exist from -3 to 3; the values just outside give an empty text.
    const std::vector<std::pair<int, std::string>> cases = {{-4, ""},       {-3, "Beginner"}, {-2, "Easy"},
                                                            {-1, "Normal"}, {0, "Veteran"},   {1, "Difficult"},
                                                            {2, "Hard"},    {3, "Insane"},    {4, ""}};
    for (const auto& [difficulty, name] : cases)
        EXPECT_EQ(gut::getDifficultyName(difficulty), name) << difficulty;
}
