// Loads arbitrary bytes as the stream form of a block plan, the way a damaged
// or hostile message reaches the game, and then uses what loaded as its
// readers would: writes it again, reads that back and asks which blocks a
// removal of the root would take. Every input must either load or fail with
// an exception; crashes, leaks and hangs are the fuzzer's findings.

#include "Persistence/DataStream.h"
#include "Plans/BlockPlan.h"

#include <cstdint>
#include <exception>
#include <stdexcept>

namespace
{

void useLoaded(const BlockPlan& plan)
{
    DataStream written;
    plan.serialize(written);
    written.resetPositions();
    BlockPlan reread;
    reread.deserialize(written);
    if (reread.size() != plan.size())
        throw std::logic_error("a written plan did not read back");
    if (plan.getRoot() != nullptr)
        static_cast<void>(plan.getRemovedBlocks(plan.getRoot()->index));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStream stream;
    stream.write(data, static_cast<uint32_t>(size));
    stream.resetPositions();
    BlockPlan plan;
    try
    {
        plan.deserialize(stream);
    }
    catch (const std::exception&)
    {
        // A damaged stream is refused; that is all it may do.
        return 0;
    }
    // What loaded must be usable without errors.
    useLoaded(plan);
    return 0;
}
