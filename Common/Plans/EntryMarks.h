// Marks that tell whether a query has met an entry before: set queries of the
// BSP tree, whose entries may be listed in several cells, report each once.
//
// Threads: every thread has marks of its own (forQuery), so queries of one
// tree on different threads do not meet. A query begun while another runs on
// the same thread ends the other's marks: that one then sees entries again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class EntryMarks
{
public:
    // The calling thread's marks, none set, for entries 0 to count - 1.
    static EntryMarks& forQuery(std::size_t count);

    // True the first time the entry is marked during the query.
    bool mark(int entry)
    {
        uint32_t& stamp = stamps[std::size_t(entry)];
        if (stamp == query)
            return false;
        stamp = query;
        return true;
    }

private:
    // An entry is marked when its stamp equals the number of the query, so
    // a new query clears every mark at once.
    std::vector<uint32_t> stamps;
    uint32_t query = 0;
};
