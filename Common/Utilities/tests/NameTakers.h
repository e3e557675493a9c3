// What may take a name between the search that found it free and the making
// of the file (NewFile.h): a file, a link to another file, a link that leads
// nowhere (to "nowhere" beside the name, which must not come to be), a FIFO
// and a folder. Each is made at the name; victim is the file that the link to
// another file leads to, which must keep its bytes.
#pragma once

#include "TemporaryFolder.h"

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

struct NameTaker
{
    const char* description;
    std::function<void(const boost::filesystem::path& name, const boost::filesystem::path& victim)> make;
};

inline const std::vector<NameTaker>& nameTakers()
{
    using Path = boost::filesystem::path;
    static const std::vector<NameTaker> takers = {
        {"a file", [](const Path& name, const Path&) { std::ofstream(name.string()) << "the player's"; }},
        {"a link to another file",
         [](const Path& name, const Path& victim) { boost::filesystem::create_symlink(victim, name); }},
        {"a link that leads nowhere",
         [](const Path& name, const Path&) { boost::filesystem::create_symlink("nowhere", name); }},
        {"a FIFO", [](const Path& name, const Path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }},
        {"a folder", [](const Path& name, const Path&) { boost::filesystem::create_directory(name); }},
    };
    return takers;
}

// A name in a folder of its own, taken by one of the takers above, and what
// was there before the code under test came: making the file anew must leave
// all of it as it was.
class TakenName
{
public:
    TakenName(const NameTaker& taker, const std::string& leaf, const std::string& victimsBytes)
        : name(folder / leaf), victim(folder / "victim"), victimsBytes(victimsBytes)
    {
        std::ofstream(victim.string()) << victimsBytes;
        taker.make(name, victim);
        typeBefore = boost::filesystem::symlink_status(name).type();
        if (typeBefore == boost::filesystem::regular_file)
            bytesBefore = readWholeFile(name);
    }

    void expectLeftAlone() const
    {
        EXPECT_EQ(boost::filesystem::symlink_status(name).type(), typeBefore);
        if (typeBefore == boost::filesystem::regular_file)
        {
            EXPECT_EQ(readWholeFile(name), bytesBefore);
        }
        EXPECT_EQ(readWholeFile(victim), victimsBytes);
        EXPECT_FALSE(boost::filesystem::exists(folder / "nowhere"));
    }

    const TemporaryFolder folder;
    const boost::filesystem::path name;

private:
    const boost::filesystem::path victim;
    const std::string victimsBytes;
    boost::filesystem::file_type typeBefore = boost::filesystem::status_error;
    std::string bytesBefore;
};
