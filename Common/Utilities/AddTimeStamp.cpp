/*
 * Puts a buffer in front of a stream's own that passes characters on under the log lock and starts
 * each line with the time.
 */
#include "AddTimeStamp.h"

#include "Clock.h"
#include "LogLock.h"

AddTimeStamp::AddTimeStamp(std::ostream& owner) : owner(owner), wrapped(owner.rdbuf())
{
    owner.rdbuf(this);
}

AddTimeStamp::~AddTimeStamp()
{
    owner.rdbuf(wrapped);
}

AddTimeStamp::int_type AddTimeStamp::overflow(int_type c)
{
    std::lock_guard lock(getLogMutex());

    if (traits_type::eq_int_type(c, traits_type::eof()))
        return wrapped->pubsync() == -1 ? traits_type::eof() : 0;

    if (atLineStart)
    {
        // Writes straight to the wrapped buffer; going through owner would come back into this
        // function.
        std::ostream stamp(wrapped);
        stamp << getTimeString() << "| ";
        if (!stamp)
            return traits_type::eof();
    }

    // The stamp waits for the next character, so a final line feed leaves no bare time behind.
    atLineStart = traits_type::eq_int_type(c, traits_type::to_int_type('\n'));
    return wrapped->sputc(traits_type::to_char_type(c));
}

int AddTimeStamp::sync()
{
    std::lock_guard lock(getLogMutex());
    return wrapped->pubsync();
}
