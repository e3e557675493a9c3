// Services of the operating system: sleeping, clipboard text and the
// description of the machine and its user. Stateless; any thread may call them.
#pragma once

#include <cstdint>
#include <string>

// Sleeps whole milliseconds: below 1000 microseconds it only yields.
void sleepMicroseconds(uint32_t microseconds);
void sleepMilliseconds(int32_t milliseconds);

// The clipboard's text; empty when it holds none or no window system is up.
std::string getClipboardText();

uint64_t getInstalledMemoryKilobytes();
// Whole gibibytes, rounded down, as decimal text.
std::string getInstalledMemory();

// The processor's 12-character vendor text ("Unknown" off x86).
std::string getCPUVendor();
// "<vendor> <logical processors> Cores".
std::string getCPUDescription();
// The kernel's name and release, as uname gives them.
std::string getOSName();
// The account name; empty when it cannot be found.
std::string getUserName();
