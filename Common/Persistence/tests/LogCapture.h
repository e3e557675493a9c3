// Points the process log at a file of the test's own, with the given trace
// channels enabled, and reads its lines back without their time stamps.
#pragma once

#include "Utilities/Logger.h"

#include <boost/filesystem/path.hpp>
#include <fstream>
#include <string>
#include <vector>

class LogCapture
{
public:
    explicit LogCapture(boost::filesystem::path file, const std::vector<std::string>& channels = {"io"})
        : file(std::move(file))
    {
        Logger::getInstance().initialize(this->file, channels);
    }

    ~LogCapture() { Logger::getInstance().closeLogFile(); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const
    {
        Logger::getInstance().flush();
        std::ifstream stream(file.string());
        std::vector<std::string> result;
        for (std::string line; std::getline(stream, line);)
        {
            const size_t stampEnd = line.find("| ");
            result.push_back(stampEnd == std::string::npos ? line : line.substr(stampEnd + 2));
        }
        return result;
    }

private:
    boost::filesystem::path file;
};
