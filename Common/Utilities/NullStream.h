// An output stream without a buffer: permanently bad, every insertion is a no-op.
// Disabled trace channels hand this out so that their writes cost nothing.
#pragma once

#include <ostream>

class nullstream : public std::ostream
{
public:
    nullstream() : std::ostream(nullptr) {}
    virtual ~nullstream() = default;
};
