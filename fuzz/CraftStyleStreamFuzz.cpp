// Reads arbitrary bytes as the stream form of a craft style, the way a
// damaged or hostile message reaches the game, validates what loaded as the
// style file loader does, and grows a small plan from every style that
// passes, as the script functions do. A damaged stream is refused with an
// exception; a valid style grows its plan or fails with an exception (a
// broken block, an impossible orientation). A crash, a leak, a hang or an
// allocation beyond the fuzzer's limit is a finding: no weight, count or size
// read from the stream may decide how much memory is taken.

#include "Generation/CraftStyle.h"
#include "Generation/PlanGenerator.h"
#include "Persistence/DataStream.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/Seed.h"

#include <boost/filesystem/operations.hpp>
#include <cstdint>
#include <exception>
#include <sstream>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A broken block dumps its style into the settings folder: the fuzzer's
    // own temporary folder takes it.
    setSettingsFolder(boost::filesystem::temp_directory_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStream stream;
    stream.write(data, static_cast<uint32_t>(size));
    stream.resetPositions();
    CraftStyle style;
    try
    {
        style.deserialize(stream);
    }
    catch (const std::exception&)
    {
        // A damaged stream is refused; that is all it may do.
        return 0;
    }
    std::ostringstream report;
    if (style.validate(report) != 0)
        return 0;
    try
    {
        PlanGenerator generator(style);
        static_cast<void>(generator.generate(Seed(uint64_t(1)), 1000.0f, 30, true));
    }
    catch (const std::exception&)
    {
        // A style may still describe blocks that cannot be built.
    }
    return 0;
}
