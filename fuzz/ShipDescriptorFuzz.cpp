// Reads arbitrary bytes as an entity record into a new ship descriptor, the
// way a damaged save or a hostile create-entity message reaches the game,
// and writes what loaded and reads it back into another ship. A damaged
// record is refused with an exception (the stream's std::out_of_range, the
// std::runtime_error of an unknown component type, or the error of a
// component's own reader); what loaded must write and read back. A crash, a
// leak or a hang is a finding.

#include "Components/ShipDescriptor.h"
#include "Persistence/DataStream.h"

#include <cstdint>
#include <exception>
#include <stdexcept>

namespace
{

void writeAndReadAgain(const ShipDescriptor& loaded)
{
    DataStream written;
    loaded.serialize(written);
    written.resetPositions();
    ShipDescriptor reread;
    reread.deserialize(written);
    if (reread.getComponents().size() != loaded.getComponents().size() || reread.index != loaded.index)
        throw std::logic_error("a written ship did not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataStream stream;
    stream.write(data, static_cast<uint32_t>(size));
    stream.resetPositions();
    ShipDescriptor ship;
    try
    {
        ship.deserialize(stream);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    writeAndReadAgain(ship);
    return 0;
}
