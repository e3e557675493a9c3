// The lines that the gl trace channel (and the console) write while it lives,
// read back from a log file of its own; afterwards no log file is open.
#pragma once

#include "Utilities/Logger.h"
#include "Utilities/TraceType.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GLTraceLog
{
public:
    GLTraceLog() { Logger::getInstance().openLogFile(folder / "gl.log", {int32_t(TraceType::GL)}); }

    ~GLTraceLog()
    {
        Logger::getInstance().openLogFile(folder / "quiet.log", {});
        Logger::getInstance().closeLogFile();
    }

    GLTraceLog(const GLTraceLog&) = delete;
    GLTraceLog& operator=(const GLTraceLog&) = delete;

    std::string text() const
    {
        Logger::getInstance().flush();
        return readWholeFile(folder / "gl.log");
    }

    // How many lines end with the text (each line starts with a time stamp).
    size_t countLines(const std::string& line) const
    {
        const std::string log = text();
        size_t count = 0;
        for (size_t at = log.find(line + "\n"); at != std::string::npos; at = log.find(line + "\n", at + 1))
            ++count;
        return count;
    }

private:
    TemporaryFolder folder;
};
