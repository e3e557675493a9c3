/*
 * Compares file times and checks that outputs exist. Their contents are not read, so a file
 * changed by hand still counts as fresh.
 */
#include "Freshness.h"

#include "Manifest.h"

std::filesystem::path Freshness::stampOf(const std::filesystem::path& outputRoot)
{
    return outputRoot / "data" / ".assets-generated";
}

bool Freshness::isFresh(const Manifest& manifest, const std::filesystem::path& outputRoot,
                        const std::filesystem::path& generator, const std::filesystem::path& manifestFile)
{
    // With an error code a missing stamp means "not fresh" instead of an exception.
    std::error_code error;
    const auto stampTime = std::filesystem::last_write_time(stampOf(outputRoot), error);
    if (error)
        return false;
    for (const std::filesystem::path& input : {generator, manifestFile})
    {
        const auto inputTime = std::filesystem::last_write_time(input, error);
        // Equal times pass; an input that cannot be read does not.
        if (error || inputTime > stampTime)
            return false;
    }
    for (const AssetEntry& entry : manifest.entries())
        if (!std::filesystem::exists(outputRoot / entry.path, error))
            return false;
    return true;
}
