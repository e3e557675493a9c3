/*
 * Ties script error reports to their message type and leaves storing, writing and reading the text
 * to the base class.
 */
#include "ScriptErrorMessage.h"

ScriptErrorMessage::ScriptErrorMessage() : ScriptErrorMessage(std::string())
{
}

ScriptErrorMessage::ScriptErrorMessage(const std::string& text)
    : ErrorReportMessage(MessageType::MESSAGE_SCRIPTERROR, text)
{
}
