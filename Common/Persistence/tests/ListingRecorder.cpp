/*
 * Counts folder openings by standing in for opendir: the replacement reports the path to the
 * active recorder, then calls the real function. Constructing a recorder makes it the active one
 * and destroying one leaves none active, so their lifetimes must not overlap.
 */
#include "ListingRecorder.h"

#include <dirent.h>
#include <dlfcn.h>

namespace
{

ListingRecorder* activeListingRecorder = nullptr;

} // namespace

ListingRecorder::ListingRecorder()
{
    activeListingRecorder = this;
}

ListingRecorder::~ListingRecorder()
{
    activeListingRecorder = nullptr;
}

int ListingRecorder::listingsOf(const boost::filesystem::path& folder) const
{
    const auto found = listings.find(folder);
    return found == listings.end() ? 0 : found->second;
}

void ListingRecorder::observe(const char* folder)
{
    if (activeListingRecorder != nullptr)
        ++activeListingRecorder->listings[folder];
}

// Defined in the program itself, so it comes before the C library's.
extern "C" DIR* opendir(const char* folder)
{
    using OpenDir = DIR* (*)(const char*);
    // RTLD_NEXT looks past the program's own opendir, which would otherwise call itself.
    static const auto realOpenDir = reinterpret_cast<OpenDir>(dlsym(RTLD_NEXT, "opendir"));

    ListingRecorder::observe(folder);
    return realOpenDir(folder);
}
