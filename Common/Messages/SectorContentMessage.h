// The whole content of a sector as nested messages: one CreateEntityMessage
// per entity, then the scene's SceneScriptMessage.
//
// Byte layout, after the sector header (type int32 14, sector x, y int16 each):
//   count      int32 (signed)
//   messages   each in its own full stream form, type first
// An empty message is 12 bytes.
//
// Reading appends to the messages held (nothing is cleared first); a count
// below 1 reads nothing more. Each nested message is read through
// MessageFactory::create, which needs a DataStream to peek at its type: any
// other stream throws std::invalid_argument. Sector contents nested in one
// another more than 8 deep (counting the outermost) throw std::runtime_error
// "sector content nested deeper than 8 levels", so crafted bytes cannot
// exhaust the stack; nothing this game builds nests them at all. On any
// error (that one, a wrong or unknown type, a stream that ends early) the
// nested messages completed before it stay; a half-read message is dropped,
// never applied.
//
// The nested messages are shared; a copy holds copies of them made by
// MessageFactory::copy, in order. Threads: the main thread only; no lock.
#pragma once

#include "Scene/SectorDependentMessage.h"

#include <memory>
#include <vector>

class Scene;

class SectorContentMessage final : public SectorDependentMessage
{
public:
    static constexpr int maximumNesting = 8;

    // Sector (0, 0), no messages.
    SectorContentMessage();
    // The sector given; a CreateEntityMessage (the scene's own sector, the
    // entity, flag false) per entity in the scene's set order, then the
    // scene's SceneScriptMessage.
    SectorContentMessage(const Coordinates& sector, const Scene& scene);
    SectorContentMessage(const SectorContentMessage& other);
    SectorContentMessage& operator=(const SectorContentMessage&) = delete;
    ~SectorContentMessage() override;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    std::vector<std::shared_ptr<Message>> messages;
};
