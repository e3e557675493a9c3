// A shell opener for tests (setShellOpener) that writes the number of its
// arguments and each argument on a line of its own, so a test sees exactly
// what openInShell gave it. The default opener is back when it goes.
#pragma once

#include "Utilities/ProcessLauncher.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <boost/filesystem.hpp>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

class RecordingOpener
{
public:
    RecordingOpener()
    {
        const boost::filesystem::path script = folder / "opener";
        std::ofstream(script.string()) << "#!/bin/sh\n{ echo $#; for a in \"$@\"; do echo \"$a\"; done; } > \""
                                       << record.string() << ".tmp\"\nmv \"" << record.string() << ".tmp\" \""
                                       << record.string() << "\"\n";
        boost::filesystem::permissions(script, boost::filesystem::owner_all);
        setShellOpener(script.string());
    }
    ~RecordingOpener() { setShellOpener("xdg-open"); }

    // What the opener recorded, or empty text when it did not run within a few seconds.
    std::string waitForRecord() const
    {
        for (int i = 0; i < 500 && !boost::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return readWholeFile(record);
    }

    bool ran() const { return boost::filesystem::exists(record); }

    TemporaryFolder folder;
    boost::filesystem::path record = folder / "record";
};
