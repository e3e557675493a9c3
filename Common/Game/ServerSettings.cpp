/*
 * Reads and writes the settings record and hands out the single process-wide instance. Reading
 * fills a separate record in the order serialize writes and replaces the live one only after the
 * last field.
 */
#include "ServerSettings.h"

#include "Persistence/SeedEncoding.h"
#include "Persistence/ValueEncoding.h"

#include <utility>

void ServerSettings::setSeedText(const std::string& text)
{
    seedText = text;
    // Only this method derives the seed from the text; deserialize takes both as stored.
    galaxySeed = Seed(std::string_view(text));
}

void ServerSettings::serialize(IOutDataStream& stream) const
{
    stream << intSetting << flagSetting << factorSetting << seedText << galaxySeed;
}

void ServerSettings::deserialize(IInDataStream& stream)
{
    ServerSettings read;
    stream >> read.intSetting >> read.flagSetting >> read.factorSetting >> read.seedText >> read.galaxySeed;
    *this = std::move(read);
}

bool ServerSettings::operator==(const ServerSettings& other) const
{
    return intSetting == other.intSetting && flagSetting == other.flagSetting && factorSetting == other.factorSetting &&
           seedText == other.seedText && galaxySeed == other.galaxySeed;
}

ServerSettings& serverSettings()
{
    static ServerSettings settings;
    return settings;
}
