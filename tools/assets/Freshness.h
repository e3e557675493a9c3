// Whether the generated files are up to date, so that set-up runs the
// generator only when needed. A run removes the stamp file first and writes
// it last: a run that stopped half-way leaves none, and the next set-up
// generates again.
#pragma once

#include <filesystem>

class Manifest;

class Freshness
{
public:
    // The stamp below the output folder.
    static std::filesystem::path stampOf(const std::filesystem::path& outputRoot);

    // True when the stamp and every file of the manifest exist and the stamp is
    // no older than the generator program or the manifest file.
    static bool isFresh(const Manifest& manifest, const std::filesystem::path& outputRoot,
                        const std::filesystem::path& generator, const std::filesystem::path& manifestFile);
};
