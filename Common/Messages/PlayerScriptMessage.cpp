/*
 * Sets the type number and leaves the payload to ScriptMessage.
 */
#include "PlayerScriptMessage.h"

PlayerScriptMessage::PlayerScriptMessage() : ScriptMessage(MessageType::MESSAGE_PLAYERSCRIPT)
{
}
