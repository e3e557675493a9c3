/*
 * Carries a craft index and a turret index behind the sector header.
 */
#include "RemoveTurretMessage.h"

#include "Persistence/ValueEncoding.h"

RemoveTurretMessage::RemoveTurretMessage() : SectorDependentMessage(MessageType::MESSAGE_REMOVETURRET)
{
}

RemoveTurretMessage::RemoveTurretMessage(const Coordinates& sector, int32_t craftIndex, int32_t turretIndex)
    : SectorDependentMessage(MessageType::MESSAGE_REMOVETURRET, sector), craftIndex(craftIndex),
      turretIndex(turretIndex)
{
}

void RemoveTurretMessage::serialize(IOutDataStream& stream) const
{
    SectorDependentMessage::serialize(stream);
    stream << craftIndex;
    stream << turretIndex;
}

void RemoveTurretMessage::deserialize(IInDataStream& stream)
{
    SectorDependentMessage::deserialize(stream);
    // Both indices are plain int32 values, so reading them in the wrong order would raise no error
    // but swap craft and turret.
    stream >> craftIndex;
    stream >> turretIndex;
}
