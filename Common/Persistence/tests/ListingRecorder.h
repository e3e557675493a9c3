// Counts the listings of folders made by the code under test: the test
// program puts its own opendir in front of the C library's (boost.filesystem's
// directory iterator opens a folder with it). While a recorder is active,
// each opendir counts for the path it was given. Without one opendir behaves
// as usual.
#pragma once

#include <boost/filesystem/path.hpp>
#include <map>

class ListingRecorder
{
public:
    ListingRecorder();
    ~ListingRecorder();

    ListingRecorder(const ListingRecorder&) = delete;
    ListingRecorder& operator=(const ListingRecorder&) = delete;

    // How often the folder was opened for listing, by the path as given.
    int listingsOf(const boost::filesystem::path& folder) const;

    // Called by the test program's opendir.
    static void observe(const char* folder);

private:
    std::map<boost::filesystem::path, int> listings;
};
