// The report of an error of the system (ErrorReportMessage.h has the byte layout: type 21, then the text).
#pragma once

#include "ErrorReportMessage.h"

class SystemErrorMessage final : public ErrorReportMessage
{
public:
    // An empty text.
    SystemErrorMessage();
    explicit SystemErrorMessage(const std::string& text);
};
