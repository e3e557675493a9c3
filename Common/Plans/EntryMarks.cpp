/*
 * Opens a query by raising the thread's query number, which outdates earlier stamps.
 */
#include "EntryMarks.h"

#include <algorithm>

EntryMarks& EntryMarks::forQuery(std::size_t count)
{
    thread_local EntryMarks marks;
    if (marks.stamps.size() < count)
        marks.stamps.resize(count, 0);
    if (++marks.query == 0)
    {
        // After 2^32 queries the numbers come round again.
        std::fill(marks.stamps.begin(), marks.stamps.end(), 0);
        // Fresh stamps hold 0, so 0 must not serve as a query number.
        marks.query = 1;
    }
    return marks;
}
