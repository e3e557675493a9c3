// The two settings of client.ini that the ambient-occlusion jobs take as
// they are read, made safe against a hand-edited file: the file is the
// user's, and a value that passes its reader can still be unusable here.
//
// tesselationSizeFromTuning: Graphics.TesselationSize, or 1 when it is not a
// finite number above 0. aoWorkerThreadsFromTuning: Graphics.AOWorkerThreads,
// or maxAOWorkerThreads when above it (a count above INT32_MAX would turn
// negative on its way to the pool and make it throw). Each replacement is
// reported once, as one line on the console and in the log, "Graphics.<key>=
// <value> in client.ini ..., taking <replacement>", until the setting holds
// another value to replace.
//
// Threads: any thread; the graphics tuning's values are atomics, and the
// reporting is decided by an atomic exchange.
#pragma once

#include <cstdint>

constexpr int32_t maxAOWorkerThreads = 64;

float tesselationSizeFromTuning();
int32_t aoWorkerThreadsFromTuning();
