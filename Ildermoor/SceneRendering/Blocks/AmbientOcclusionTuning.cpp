/*
 * Reads two graphics settings and returns a usable value for each, putting a fixed one in place of
 * a setting out of range. Each getter copies the setting into a local once, so the check, the
 * report and the result agree on one value. The atomics hold the last value replaced, and exchange
 * lets a single thread report a new one.
 */
#include "AmbientOcclusionTuning.h"

#include "TesselatedGameVertexData.h"

#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Utilities/ConsoleLog.h"

#include <atomic>
#include <bit>
#include <ostream>
#include <sstream>
#include <string>

namespace
{

// The last value replaced, so that a value is reported only when it first
// appears; trivially destructible, so jobs still running at exit may read them.
std::atomic<uint32_t> lastReplacedTesselationSize{std::bit_cast<uint32_t>(1.0f)};
// Zero is within the limit and is never replaced, so the first excessive count differs from it and
// is reported.
std::atomic<unsigned> lastReplacedWorkerThreads{0};

template <typename Value>
void reportReplacement(const char* key, Value value, const std::string& why, const std::string& replacement)
{
    std::ostringstream line;
    line << "Graphics." << key << "=" << value << " in client.ini " << why << ", taking " << replacement;
    consoleLog << line.str() << std::endl;
}

} // namespace

float tesselationSizeFromTuning()
{
    const float size = GraphicsTuning::instance().TesselationSize;
    if (TesselatedGameVertexData::isUsableCellSize(size))
        return size;
    // The bits are compared because NaN is unequal to itself: as a float it would be reported on
    // every call.
    const auto bits = std::bit_cast<uint32_t>(size);
    if (lastReplacedTesselationSize.exchange(bits) != bits)
        reportReplacement("TesselationSize", size, "is not a finite number above 0", "1");
    return 1.0f;
}

int32_t aoWorkerThreadsFromTuning()
{
    const unsigned threads = GraphicsTuning::instance().AOWorkerThreads;
    if (threads <= unsigned(maxAOWorkerThreads))
        return int32_t(threads);
    if (lastReplacedWorkerThreads.exchange(threads) != threads)
        reportReplacement("AOWorkerThreads", threads, "is above " + std::to_string(maxAOWorkerThreads),
                          std::to_string(maxAOWorkerThreads));
    return maxAOWorkerThreads;
}
