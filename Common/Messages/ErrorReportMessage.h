// The shared form of the two error reports (ScriptErrorMessage,
// SystemErrorMessage): a text and nothing else.
//
// Byte layout, after the type (int32):
//   text               uint32 length + bytes
// With an empty text: 4 + 4 = 8 bytes.
//
// A stream that ends early keeps what it held of the text; a half-read message
// is dropped, never shown. Threads: the main thread only; no lock.
#pragma once

#include "Scene/Message.h"

#include <string>

class ErrorReportMessage : public Message
{
public:
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    std::string text;

protected:
    ErrorReportMessage(MessageType type, const std::string& text);
    ErrorReportMessage(const ErrorReportMessage&) = default;
    ErrorReportMessage& operator=(const ErrorReportMessage&) = default;
};
