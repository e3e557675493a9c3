// Stream buffer that stamps every line of the log file with the local time.
//
// It has no put area, so each character reaches overflow() on its own; the
// time is taken when the first character of a line arrives. Writers on any
// thread are serialised through the log lock (LogLock.h).
#pragma once

#include <ostream>
#include <streambuf>

class AddTimeStamp : public std::streambuf
{
public:
    // Puts itself in front of the owner's current buffer.
    explicit AddTimeStamp(std::ostream& owner);
    // Gives the owner its wrapped buffer back.
    ~AddTimeStamp() override;

    AddTimeStamp(const AddTimeStamp&) = delete;
    AddTimeStamp& operator=(const AddTimeStamp&) = delete;

    // The next character starts a new line (used when the log file is reopened).
    void startNewLine() { atLineStart = true; }
    // Stamps what goes to another buffer from now on (the log file reopened,
    // or the console in its place); the owner keeps this layer.
    void setWrapped(std::streambuf* target) { wrapped = target; }

protected:
    int_type overflow(int_type c) override;
    // Forwards flushes to the file so the last lines before a crash are on disk.
    int sync() override;

private:
    std::ostream& owner;
    std::streambuf* wrapped;
    bool atLineStart = true;
};
