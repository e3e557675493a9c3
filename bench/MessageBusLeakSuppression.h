// For benchmark programs that open a window. SDL's start-up connects to the
// message bus, whose library keeps a buffer until the process ends; no leak of
// ours (the sanitizer build runs these programs too). Include it from one unit
// of the program only: it defines the sanitizer's hooks.
#pragma once

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
