// The leak check's settings for the test programs (cmake/TestMain.cpp) and
// the benchmark programs that open a window (the sanitizer build runs them
// too). Include it from one unit of a program only: it defines the
// sanitizer's hooks.
#pragma once

// SDL's start-up (video and audio) connects to the message bus, whose library
// keeps a buffer until the process ends; it is no leak of ours, and not worth
// a report after every run of a program that opens a window or a sound device.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// The leak check takes the thread-local blocks that shared libraries get at
// their first use as roots only where it can tell their size. For glibc it
// guesses: a block that starts 16 bytes into a page is taken to follow a
// header that gives its start and size. With our allocator those 16 bytes are
// the heap chunk's own header, and the leak check read them as a range of
// some hundred gigabytes whenever the JIT compiler of Mesa's software renderer
// got its block there on the main thread, which the heap's layout did in most
// runs of the GL tests with one renderer thread: the tracer crashed scanning
// it at the exit of a passing program. Every other block it takes as empty,
// and the blocks are allocations of the dynamic linker, which the leak check
// scans as reachable anyway; so not watching for them costs no check of ours.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0:intercept_tls_get_addr=0";
}
