/*
 * Only fixes the message type; the pair's values pass to ValuePairMessage, and the default
 * constructor delegates with zeros.
 */
#include "AssignTurretGroupMessage.h"

AssignTurretGroupMessage::AssignTurretGroupMessage() : AssignTurretGroupMessage(Coordinates(), 0, 0)
{
}

AssignTurretGroupMessage::AssignTurretGroupMessage(const Coordinates& sector, int32_t first, int32_t second)
    : ValuePairMessage(MessageType::MESSAGE_ASSIGNTURRETGROUP, sector, first, second)
{
}
