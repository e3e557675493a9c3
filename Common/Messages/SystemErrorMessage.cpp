/*
 * Ties system error reports to their message type and leaves storing, writing and reading the text
 * to the base class.
 */
#include "SystemErrorMessage.h"

SystemErrorMessage::SystemErrorMessage() : SystemErrorMessage(std::string())
{
}

SystemErrorMessage::SystemErrorMessage(const std::string& text)
    : ErrorReportMessage(MessageType::MESSAGE_SYSTEMERROR, text)
{
}
