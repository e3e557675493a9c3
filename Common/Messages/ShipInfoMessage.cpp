/*
 * Builds and streams changes to a ship's record. Except for the default and whole-record
 * constructors, every way of building one goes through the private constructor, which sets the
 * kind and name, and then fills in just the fields that kind carries. Writing and reading don't
 * branch on the kind, so they must only agree on the field order.
 */
#include "ShipInfoMessage.h"

#include "Persistence/ValueEncoding.h"

ShipInfoMessage::ShipInfoMessage() : Message(MessageType::MESSAGE_SHIPINFO)
{
}

ShipInfoMessage::ShipInfoMessage(int32_t updateKind, const std::string& shipName)
    : Message(MessageType::MESSAGE_SHIPINFO), updateKind(updateKind), shipName(shipName)
{
}

// Sets no kind, so updateKind keeps its initial 0, the whole record.
ShipInfoMessage::ShipInfoMessage(const std::string& shipName, const ShipInfo& info)
    : Message(MessageType::MESSAGE_SHIPINFO), shipName(shipName), info(info)
{
}

ShipInfoMessage::ShipInfoMessage(const std::string& shipName, const BlockPlan& plan) : ShipInfoMessage(2, shipName)
{
    // Assigned in the body because a constructor that delegates to another can't initialise
    // members as well.
    info.name = shipName;
    info.setPlan(plan);
}

ShipInfoMessage::ShipInfoMessage(const std::string& shipName, const Coordinates& sector)
    : ShipInfoMessage(3, shipName)
{
    info.name = shipName;
    info.coordinates = sector;
}

ShipInfoMessage::ShipInfoMessage(const std::string& shipName) : ShipInfoMessage(8, shipName)
{
}

// A named function, as is the one for the time since payday: both take a name and a float, so as
// constructors they would have the same signature.
ShipInfoMessage ShipInfoMessage::makeCrewPayment(const std::string& shipName, float crewPayment)
{
    ShipInfoMessage message(1, shipName);
    message.info.crewPayment = crewPayment;
    return message;
}

ShipInfoMessage ShipInfoMessage::makeTimeSincePayday(const std::string& shipName, float timeSincePayday)
{
    ShipInfoMessage message(4, shipName);
    message.info.timeSincePayday = timeSincePayday;
    return message;
}

ShipInfoMessage ShipInfoMessage::makeCargo(const std::string& shipName, const std::string& cargo)
{
    ShipInfoMessage message(6, shipName);
    message.info.cargo = cargo;
    return message;
}

ShipInfoMessage ShipInfoMessage::makeEntityType(const std::string& shipName, int entityType)
{
    ShipInfoMessage message(7, shipName);
    message.info.entityType = entityType;
    return message;
}

void ShipInfoMessage::serialize(IOutDataStream& stream) const
{
    Message::serialize(stream);
    stream << updateKind;
    stream << shipName;
    stream << info;
}

void ShipInfoMessage::deserialize(IInDataStream& stream)
{
    Message::deserialize(stream);
    stream >> updateKind;
    stream >> shipName;
    stream >> info;
}
