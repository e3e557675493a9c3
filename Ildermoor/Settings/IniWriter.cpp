#include "IniWriter.h"

void IniWriter::operator()(const std::string& key, IniColorChannel<const uint8_t> channel)
{
    tree.put(key, static_cast<unsigned>(channel.value));
}
