// The settings folder of a fuzz target that loads and saves the player's
// files, emptied before each input. The folder lies in the data folder of
// the program's own (cmake/OwnDataFolder.cpp, linked into every fuzz target
// and seed program), so no input ever reaches the player's own files.
// libFuzzer may end without the exit handlers, which remove that folder:
// run-fuzzer.sh points the temporary folder into a folder of its own (on a
// memory file system where there is one) and removes it after the run.
#pragma once

#include "Persistence/FileHelpers.h"
#include "Persistence/SettingsFolder.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>

// Every file of the folder is removed before each input, so that what one
// input left (a file set aside, another file the load made) cannot change how
// the next one loads.
class FuzzSettingsFolder
{
public:
    // Empties the folder and writes the file of the given name into it.
    static boost::filesystem::path holdingOnly(const std::string& fileName, const std::string& bytes)
    {
        const boost::filesystem::path folder = gut::getSettingsFolder();
        for (const auto& entry : boost::filesystem::directory_iterator(folder))
            boost::filesystem::remove_all(entry.path());
        writeFile(folder / fileName, bytes);
        return folder / fileName;
    }

    // For a file that the game writes whole after it loaded it: the input is
    // loaded and saved (loadAndSave), then what that wrote is loaded and
    // saved once more, which must write the same text. The saves write every
    // value the file holds, in a form that reads back exactly, so equal texts
    // mean that the second load gave what the first gave. loadAndSave returns
    // false for a file the game refuses, which it sets aside unsaved: that
    // ends an input, but not one that the game saved itself.
    template <typename LoadAndSave>
    static void requireSavedAgainAsSaved(const std::string& fileName, const uint8_t* data, size_t size,
                                         LoadAndSave loadAndSave)
    {
        const boost::filesystem::path path =
            holdingOnly(fileName, std::string(reinterpret_cast<const char*>(data), size));
        if (!loadAndSave())
            return;
        const std::string first = readFileToString(path);
        holdingOnly(fileName, first);
        if (!loadAndSave())
            throw std::logic_error(fileName + ": the saved file was refused at the second load");
        requireSame(fileName, first, readFileToString(path));
    }

    // The finding of a round trip: both forms on standard error, then the
    // exception that ends the run.
    static void requireSame(const std::string& what, const std::string& first, const std::string& second)
    {
        if (first == second)
            return;
        std::cerr << "first load:\n" << first << "\nsecond load:\n" << second << "\n";
        throw std::logic_error(what + ": the second load differs from the first");
    }
};
