// The ways of cutting a text into pieces. All functions are pure (apart from
// the list that the list form of split fills) and may run on any thread.
#pragma once

#include <list>
#include <set>
#include <string>
#include <vector>

// Cuts at every single byte that occurs in separators. Empty pieces are kept,
// so there is always one piece more than separator bytes: "" gives one empty
// piece, "a,,b" at "," gives "a", "", "b". Empty separators give the whole text.
std::vector<std::string> split(const std::string& text, const std::string& separators);
// The same over UTF-16 units; a separator byte from 80 to FF never matches a unit.
std::vector<std::u16string> split(const std::u16string& text, const std::string& separators);
// The same; the list is emptied first and then receives the pieces.
void split(const std::string& text, const std::string& separators, std::list<std::string>& pieces);

// Cuts at every whole occurrence of separator, left to right, empty pieces
// kept: ",a,,b," at "," gives "", "a", "", "b", "". An empty separator gives
// the text as the single piece.
std::vector<std::string> splitBySeparator(std::string text, const std::string& separator);

// Maximal runs of bytes inside and outside the set: "file12b007" over the
// digits gives "file", "12", "b", "007". An empty text gives no pieces.
std::vector<std::string> splitRuns(const std::string& text, const std::set<char>& set);
// The set is made of the bytes of characters.
std::vector<std::string> splitRuns(const std::string& text, const std::string& characters);

// Blank-separated pieces; a double-quoted group is one piece, blanks and all,
// and a pair of quotes gives an empty piece. There is no escape character.
// A text that ends inside quotes gives no pieces at all.
std::vector<std::string> splitQuoted(const std::string& text);

namespace ut
{

// Pieces for word wrap: each word keeps the tabs, blanks and line feeds that
// follow it, a line feed ends its piece at once, and white space in front of
// the first word (or after a line feed) forms a piece of its own.
// "hello world" gives "hello ", "world"; "" gives one empty piece.
std::vector<std::string> splitWords(const std::string& text);

} // namespace ut
