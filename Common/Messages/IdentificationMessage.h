// A sender names itself and the version it runs.
//
// Byte layout, after the type (int32 1):
//   text               uint32 length + bytes
//   major              int32
//   minor              int32
//   patch              int32
// With the text "abc": 4 + 4 + 3 + 12 = 23 bytes.
//
// The numbers are kept in a Version; its tag and build are not on the stream,
// so reading leaves them as they were (empty in a default message), and a copy
// carries the whole Version. A failed read leaves the fields read before it;
// a half-read message is dropped, never applied. Threads: the main thread
// only; no lock.
#pragma once

#include "Persistence/Version.h"
#include "Scene/Message.h"

#include <cstdint>
#include <string>

class IdentificationMessage final : public Message
{
public:
    // An empty text, version 0.0.0 without tag and build.
    IdentificationMessage();
    // The version gets the three numbers, an empty tag and an empty build.
    IdentificationMessage(const std::string& text, int32_t major, int32_t minor, int32_t patch);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    std::string text;
    Version version;
};
