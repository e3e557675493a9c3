#include "IniReader.h"

void IniReader::operator()(const std::string& key, IniColorChannel<uint8_t> channel) const
{
    const std::optional<unsigned> value = get<unsigned>(key);
    channel.value = value ? static_cast<uint8_t>(*value & 0xffu) : channel.fallback;
}
