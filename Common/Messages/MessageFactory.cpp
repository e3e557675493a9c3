/*
 * Makes message objects from a type number, from a stream or from another message. A table built
 * at compile time holds, for each known type number, one function that default-constructs the
 * class and one that copies it. The three factory methods find their entry through the same
 * lookup, which yields null for an unknown number, and then throw std::runtime_error instead of
 * returning null. Creating from a stream peeks at the type, makes an empty message of that class
 * and lets it read itself.
 */
#include "MessageFactory.h"

#include "AddBlockTemplateMessage.h"
#include "AssignTurretGroupMessage.h"
#include "BreakObjectMessage.h"
#include "BuildTurretMessage.h"
#include "ChangeBlockMessage.h"
#include "ChangeCrewMessage.h"
#include "ChangeSectorMessage.h"
#include "ChatMessage.h"
#include "CollisionMessage.h"
#include "CreateEntityMessage.h"
#include "DeleteEntityMessage.h"
#include "DumpCargoMessage.h"
#include "EnergyConsumerPriorityMessage.h"
#include "ExistanceIndicatorsMessage.h"
#include "ForgetSectorMessage.h"
#include "IdentificationMessage.h"
#include "InstallSystemMessage.h"
#include "InvokeScriptMessage.h"
#include "ManagementMessage.h"
#include "MemorizeSectorMessage.h"
#include "Persistence/DataStream.h"
#include "Persistence/ValueEncoding.h"
#include "PlayerDataMessage.h"
#include "PlayerFlownShipMessage.h"
#include "PlayerInfoMessage.h"
#include "PlayerScriptMessage.h"
#include "ReinitScriptsMessage.h"
#include "RemoveBlockMessage.h"
#include "RemoveTurretMessage.h"
#include "RepairShipMessage.h"
#include "SceneScriptMessage.h"
#include "ScriptErrorMessage.h"
#include "SectorContentMessage.h"
#include "ServerInfoMessage.h"
#include "ServerStatsMessage.h"
#include "SetBlockPlanMessage.h"
#include "ShipInfoMessage.h"
#include "SystemErrorMessage.h"
#include "UpdateComponentMessage.h"
#include "UpdatePlayerEntityMessage.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{

// How the factories make one class: default-constructed, or copied from a
// message known to be of that class.
struct MessageClassMaker
{
    // Null marks a number without a class; the lookup tests this pointer alone, so create and copy
    // must be set together.
    std::shared_ptr<Message> (*create)() = nullptr;
    std::shared_ptr<Message> (*copy)(const Message&) = nullptr;
};

// T needs a public default constructor and a public copy constructor. The lambdas capture nothing,
// so they convert to plain function pointers and the table can be a compile-time constant.
template <typename T> constexpr MessageClassMaker messageClassMaker()
{
    return {[]() -> std::shared_ptr<Message> { return std::make_shared<T>(); },
            [](const Message& message) -> std::shared_ptr<Message>
            { return std::make_shared<T>(static_cast<const T&>(message)); }};
}

// Sets the table's size as well as the upper bound of the lookup. A maker added for 42 without
// raising it would not compile, because the index is checked when the constant is evaluated.
constexpr int32_t highestMessageType = 41;

// Indexed by the type number; the numbers without a class have no maker.
constexpr std::array<MessageClassMaker, highestMessageType + 1> messageClassMakers = [] {
    // The braces leave both pointers null in every entry, so the numbers not assigned below (0, 7,
    // 32 and 34) count as unknown.
    std::array<MessageClassMaker, highestMessageType + 1> makers{};
    // Each index must be the type number that the class's own constructor sets. With a wrong one,
    // a message made from a stream would meet a type that its reader does not accept.
    makers[1] = messageClassMaker<IdentificationMessage>();
    makers[2] = messageClassMaker<CreateEntityMessage>();
    makers[3] = messageClassMaker<UpdateComponentMessage>();
    makers[4] = messageClassMaker<SetBlockPlanMessage>();
    makers[5] = messageClassMaker<PlayerFlownShipMessage>();
    makers[6] = messageClassMaker<PlayerInfoMessage>();
    makers[8] = messageClassMaker<DeleteEntityMessage>();
    makers[9] = messageClassMaker<ReinitScriptsMessage>();
    makers[10] = messageClassMaker<BreakObjectMessage>();
    makers[11] = messageClassMaker<ChangeSectorMessage>();
    makers[12] = messageClassMaker<ChatMessage>();
    makers[13] = messageClassMaker<ExistanceIndicatorsMessage>();
    makers[14] = messageClassMaker<SectorContentMessage>();
    makers[15] = messageClassMaker<UpdatePlayerEntityMessage>();
    makers[16] = messageClassMaker<RemoveBlockMessage>();
    makers[17] = messageClassMaker<ServerInfoMessage>();
    makers[18] = messageClassMaker<ScriptErrorMessage>();
    makers[19] = messageClassMaker<CollisionMessage>();
    makers[20] = messageClassMaker<ChangeBlockMessage>();
    makers[21] = messageClassMaker<SystemErrorMessage>();
    makers[22] = messageClassMaker<ForgetSectorMessage>();
    makers[23] = messageClassMaker<MemorizeSectorMessage>();
    makers[24] = messageClassMaker<RepairShipMessage>();
    makers[25] = messageClassMaker<BuildTurretMessage>();
    makers[26] = messageClassMaker<RemoveTurretMessage>();
    makers[27] = messageClassMaker<EnergyConsumerPriorityMessage>();
    makers[28] = messageClassMaker<InstallSystemMessage>();
    makers[29] = messageClassMaker<AssignTurretGroupMessage>();
    makers[30] = messageClassMaker<DumpCargoMessage>();
    makers[31] = messageClassMaker<InvokeScriptMessage>();
    makers[33] = messageClassMaker<AddBlockTemplateMessage>();
    makers[35] = messageClassMaker<PlayerDataMessage>();
    makers[36] = messageClassMaker<ShipInfoMessage>();
    makers[37] = messageClassMaker<ChangeCrewMessage>();
    makers[38] = messageClassMaker<ManagementMessage>();
    makers[39] = messageClassMaker<ServerStatsMessage>();
    makers[40] = messageClassMaker<PlayerScriptMessage>();
    makers[41] = messageClassMaker<SceneScriptMessage>();
    return makers;
}();

// Null for a number without a class.
const MessageClassMaker* messageClassMakerOf(MessageType type)
{
    const int32_t number = int32_t(type);
    // The range is tested before the table is indexed: -1 and 42 stop at the first two tests,
    // while 7 is in range and stops at its null create.
    if (number < 0 || number > highestMessageType || messageClassMakers[std::size_t(number)].create == nullptr)
        return nullptr;
    // Points into the constant table, so the pointer stays valid for the whole run and nobody
    // frees it.
    return &messageClassMakers[std::size_t(number)];
}

[[noreturn]] void refuseMessageType(const char* factory, MessageType type)
{
    // The factory's prefix tells the two callers apart: a failed copy starts with "Copy Message
    // Factory: ", a failed create with "Message Factory: ".
    std::ostringstream text;
    text << factory << "Message type " << type << " is unknown.";
    throw std::runtime_error(text.str());
}

} // namespace

std::shared_ptr<Message> MessageFactory::create(MessageType type)
{
    const MessageClassMaker* maker = messageClassMakerOf(type);
    if (maker == nullptr)
        refuseMessageType("Message Factory: ", type);
    return maker->create();
}

std::shared_ptr<Message> MessageFactory::create(DataStream& stream)
{
    // The type is read again, and checked, by the message's own reader.
    const int32_t start = stream.readPosition;
    int32_t number = 0;
    stream >> number;
    // Goes back over the four bytes just read. This comes before create, so when an unknown type
    // throws, the stream still stands at the start of that message.
    stream.readPosition = start;
    std::shared_ptr<Message> message = create(MessageType(number));
    // When this throws, the half-read message is destroyed on the way out and the caller gets
    // none; the read position is not put back.
    message->deserialize(stream);
    return message;
}

std::shared_ptr<Message> MessageFactory::copy(const Message& message)
{
    // The copy function casts to the class found by this number without a check, so a message's
    // type must match its real class.
    const MessageClassMaker* maker = messageClassMakerOf(message.getType());
    if (maker == nullptr)
        refuseMessageType("Copy Message Factory: ", message.getType());
    // How deep the copy goes is up to the class's copy constructor: a ForgetSectorMessage gets a
    // sector of its own, an InvokeScriptMessage shares its arguments stream with the source.
    return maker->copy(message);
}
