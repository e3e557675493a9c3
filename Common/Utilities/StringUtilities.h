// Case conversion, trimming, searching and replacing in byte strings.
//
// Texts hold UTF-8 by convention, but every function here works on single
// bytes: only the ASCII letters change case, and the white space is the
// ASCII set 09-0D and blank. Bytes 80-FF are never letters nor white space.
// All functions are pure and may run on any thread.
#pragma once

#include <string>

std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);
// Only the first byte lower-cased.
std::string lowerFirst(const std::string& text);
// Everything lower-cased, then the first byte upper-cased: "hELLO wORLD" gives "Hello world".
std::string capitalize(const std::string& text);

// Leading and trailing white space removed.
std::string trim(const std::string& text);
// Keeps the first byte of every run of white space and drops the rest of the run; does not trim.
std::string collapseWhitespace(std::string text);

// An empty part always occurs.
bool contains(const std::string& text, const std::string& part);
bool contains(const std::string& text, char byte);
bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);

// Replaces every occurrence of from, scanning left to right without overlaps;
// the inserted text is never scanned again ("aaa", "aa", "b" gives "ba").
// An empty text or an empty from gives the text unchanged.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to);
std::string concat(const std::string& a, const std::string& b);
