// Names that players and the game give to things: the check of a typed name
// with the sentence that explains a refusal, random identifiers, random words
// for generated names, and the display names of the difficulty levels.
//
// A name is a byte string and is checked byte by byte; the player-name check
// accepts seven Latin-1 letters as single bytes (their UTF-8 forms fail).
// The functions that draw without a generator argument use the calling
// thread's generator.
#pragma once

#include <string>
#include <string_view>

class Random;

namespace gut
{

// Codes of the name checks: 0 means the name is allowed.
constexpr int nameValid = 0;
constexpr int nameHasInvalidCharacters = 1;
constexpr int nameHasNoLetter = 2;
constexpr int nameTooShort = 3;
constexpr int nameStartsWithoutLetter = 4;

// Letters, digits, '-' and '_'; the first byte must be an ASCII letter.
int checkName(std::string_view name);
// As checkName, and further the Latin-1 bytes of ä ö ü ß Ä Ö Ü (letters),
// '+', blank and '#'.
int checkPlayerName(std::string_view name);
// The sentence that explains a refusal; empty for 0 and for unknown codes.
std::string getNameErrorMessage(int code);

// Ten characters drawn from the digits and the ASCII letters.
std::string getRandomId(Random& random);
// One of the Greek letter names (Gamma and Sigma twice as often as the others).
std::string getRandomGreekLetter();
// One of the words for generated names.
std::string getRandomNameWord();

// "Beginner" for -3 up to "Insane" for 3; empty for other levels.
std::string getDifficultyName(int difficulty);

} // namespace gut
