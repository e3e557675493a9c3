/*
 * Carries a crew change whose mode is chosen by how the message is built: the constructors leave
 * it 0, assign sets it to 1, and deserialize takes whatever the stream holds.
 */
#include "ChangeCrewMessage.h"

#include "Persistence/ValueEncoding.h"

ChangeCrewMessage::ChangeCrewMessage() : SectorDependentMessage(MessageType::MESSAGE_CHANGECREW)
{
}

ChangeCrewMessage::ChangeCrewMessage(const Coordinates& sector, int32_t entityIndex, int32_t profession, int32_t amount)
    : SectorDependentMessage(MessageType::MESSAGE_CHANGECREW, sector), entityIndex(entityIndex), profession(profession),
      amount(amount)
{
}

ChangeCrewMessage ChangeCrewMessage::assign(const Coordinates& sector, int32_t entityIndex, int32_t profession,
                                            int32_t amount)
{
    ChangeCrewMessage message(sector, entityIndex, profession, amount);
    // Set after construction because no constructor takes a mode.
    message.mode = 1;
    return message;
}

void ChangeCrewMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    // Written ahead of the entity index; the reader depends on this, as all four values are int32
    // and a mismatch would go unnoticed.
    stream << mode;
    stream << entityIndex;
    stream << profession;
    stream << amount;
}

void ChangeCrewMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    stream >> mode;
    stream >> entityIndex;
    stream >> profession;
    stream >> amount;
}
