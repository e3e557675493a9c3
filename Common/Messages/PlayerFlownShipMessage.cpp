/*
 * Sets the type of a value pair message; the default form passes zeros to the full constructor.
 */
#include "PlayerFlownShipMessage.h"

PlayerFlownShipMessage::PlayerFlownShipMessage() : PlayerFlownShipMessage(Coordinates(), 0, 0)
{
}

PlayerFlownShipMessage::PlayerFlownShipMessage(const Coordinates& sector, int32_t first, int32_t second)
    : ValuePairMessage(MessageType::MESSAGE_PLAYERFLOWNSHIP, sector, first, second)
{
}
