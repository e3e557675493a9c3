// The settings of the galaxy being played, one record per process. Its galaxy
// seed is the root of every sector seed; nothing in this program changes the
// record after it is made, so sectors derive from the galaxy seed 0.
// intSetting, flagSetting and factorSetting are carried for the galaxy's
// owner and read by nothing here; they keep their defaults and their place in
// the stream form.
//
// Stream form: intSetting int32, flagSetting 1 byte, factorSetting float32,
// seedText (uint32 length and bytes), galaxySeed 8 bytes: 21 bytes for the
// default record. A failed read leaves the record unchanged.
//
// Threads: serverSettings() makes the record once, even when first called
// from several threads at a time; the record itself is not locked.
#pragma once

#include "Persistence/Serializable.h"
#include "Utilities/Seed.h"

#include <cstdint>
#include <string>

class ServerSettings : public Serializable
{
public:
    int32_t intSetting = -1;
    bool flagSetting = false;
    float factorSetting = 1.0f;
    // The text galaxySeed was made from.
    std::string seedText;
    Seed galaxySeed{uint64_t(0)};

    // Stores the text and makes the galaxy seed from it (its 64-bit hash).
    void setSeedText(const std::string& text);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    bool operator==(const ServerSettings& other) const;
};

// The process-wide record, made with the defaults on first use.
ServerSettings& serverSettings();
