/*
 * Gathers a sector's entities and script list into a list of complete messages and writes them one
 * after another behind a count. Reading hands the stream back to the factory once per message, and
 * the factory may meet another sector content, so deserialize can re-enter itself. A counter kept
 * per thread bounds that recursion.
 */
#include "SectorContentMessage.h"

#include "CreateEntityMessage.h"
#include "MessageFactory.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "Scene/Scene.h"
#include "SceneScriptMessage.h"

#include <stdexcept>

namespace
{

// How many sector contents are being read on this thread, one inside another.
thread_local int sectorContentReadDepth = 0;

// Counts one level of reading for as long as the object lives. It can't be copied, because a copy
// would lower the depth a second time when destroyed.
class SectorContentNesting
{
public:
    // The check precedes the increment because a constructor that throws runs no destructor, so a
    // level counted first would never be taken off. With eight readers active the depth is 8, and
    // the ninth throws with the depth still at 8.
    SectorContentNesting()
    {
        if (sectorContentReadDepth >= SectorContentMessage::maximumNesting)
            throw std::runtime_error("sector content nested deeper than 8 levels");
        ++sectorContentReadDepth;
    }
    ~SectorContentNesting() { --sectorContentReadDepth; }
    SectorContentNesting(const SectorContentNesting&) = delete;
    SectorContentNesting& operator=(const SectorContentNesting&) = delete;
};

} // namespace

SectorContentMessage::SectorContentMessage() : SectorDependentMessage(MessageType::MESSAGE_SECTORCONTENT)
{
}

SectorContentMessage::SectorContentMessage(const Coordinates& sector, const Scene& scene)
    : SectorDependentMessage(MessageType::MESSAGE_SECTORCONTENT, sector)
{
    for (const Entity* entity : scene.getEntities())
        messages.push_back(std::make_shared<CreateEntityMessage>(scene.getSector(), *entity, false));
    messages.push_back(std::make_shared<SceneScriptMessage>(scene));
}

SectorContentMessage::SectorContentMessage(const SectorContentMessage& other) : SectorDependentMessage(other)
{
    messages.reserve(other.messages.size());
    // Copying the vector alone would share the nested messages with the other object, so each one
    // is duplicated.
    for (const std::shared_ptr<Message>& message : other.messages)
        messages.push_back(MessageFactory::copy(*message));
}

SectorContentMessage::~SectorContentMessage() = default;

void SectorContentMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << int32_t(messages.size());
    for (const std::shared_ptr<Message>& message : messages)
        message->serialize(stream);
}

void SectorContentMessage::deserialize(IInDataStream& stream)
{
    // Must stay a named local: it holds the level until the function returns or throws, while a
    // temporary would release it at once.
    const SectorContentNesting nesting;
    SectorDependentMessage::deserialize(stream);
    int32_t count = 0;
    stream >> count;
    if (count < 1)
        return;
    auto* dataStream = dynamic_cast<DataStream*>(&stream);
    if (dataStream == nullptr)
        throw std::invalid_argument("sector content can only be read from a DataStream");
    // Every nested message takes at least its 4-byte type, so a damaged count
    // runs into the end of the stream after as many messages as its bytes hold.
    for (int32_t i = 0; i < count; ++i)
        messages.push_back(MessageFactory::create(*dataStream));
}
