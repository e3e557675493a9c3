// Collects what is written to std::cout while it lives (the script log and
// console messages reach it there).
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class CoutCapture
{
public:
    CoutCapture() : previous(std::cout.rdbuf(text.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previous); }

    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string str() const { return text.str(); }

private:
    std::ostringstream text;
    std::streambuf* previous;
};
