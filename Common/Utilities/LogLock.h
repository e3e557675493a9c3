// The one lock that serialises every writer of the log, whatever thread it runs on.
// Recursive, because a write through consoleLog reaches the time-stamp layer
// while it already holds the lock.
#pragma once

#include <mutex>

std::recursive_mutex& getLogMutex();
