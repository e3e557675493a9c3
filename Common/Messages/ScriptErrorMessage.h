// The report of an error in a script (ErrorReportMessage.h has the byte layout: type 18, then the text).
#pragma once

#include "ErrorReportMessage.h"

class ScriptErrorMessage final : public ErrorReportMessage
{
public:
    // An empty text.
    ScriptErrorMessage();
    explicit ScriptErrorMessage(const std::string& text);
};
