// One line on the io trace channel, for the file activity of this subsystem.
// Any thread may call it; the log serialises the writes.
#pragma once

#include <string>

void logIo(const std::string& line);
