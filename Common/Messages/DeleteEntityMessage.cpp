/*
 * Fixes ValuePairMessage to the delete-entity type; the default form passes sector (0, 0) and two
 * zeros.
 */
#include "DeleteEntityMessage.h"

DeleteEntityMessage::DeleteEntityMessage() : DeleteEntityMessage(Coordinates(), 0, 0)
{
}

DeleteEntityMessage::DeleteEntityMessage(const Coordinates& sector, int32_t first, int32_t second)
    : ValuePairMessage(MessageType::MESSAGE_DELETEENTITY, sector, first, second)
{
}
