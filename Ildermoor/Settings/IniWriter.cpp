/*
 * Reduces texts, colour channels and counts to plain values before they enter the tree.
 */
#include "IniWriter.h"

#include "IniText.h"
#include "Utilities/ConsoleLog.h"

void IniWriter::operator()(const std::string& key, const std::string& member)
{
    tree.put(key, quoteIniText(member));
}

void IniWriter::operator()(const std::string& key, IniColorChannel<const uint8_t> channel)
{
    // Without the cast a uint8_t is streamed as a character, so 65 would be written as "A".
    tree.put(key, static_cast<unsigned>(channel.value));
}

void IniWriter::operator()(const std::string& key, IniCount<const int> count)
{
    tree.put(key, count.value);
}

void IniWriter::reportLeftOut(const std::string& key, double value) const
{
    consoleLog << "Not writing " << key << "=" << value << ": not a finite number" << std::endl;
}
