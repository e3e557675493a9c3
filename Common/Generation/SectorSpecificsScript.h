// The Lua side of SectorSpecifics: one script per thread that runs the
// prelude below, which loads the data script "sectorspecifics" (found through
// "data/scripts/?.lua", relative to the working directory) and answers for
// one sector at a time through seven global functions:
//   initialize(seed, x, y, serverSeed)  makes the data script's object on the
//       first call (SectorSpecifics(seed, x, y, serverSeed)) and
//       re-initialises it (specs:initialize(...)) on every later one
//   name(), regular(), offgrid(), dustyness(), gates()  the object's fields
//   getScript()                         specs:getScript()
//
// A script that fails to load stays in the slot, invalid, until
// resetSectorSpecificsScripts: the file is not read again for every sector.
//
// Threads: each thread has its own script in thread-local storage, made on
// the thread's first request and released when the thread ends; nothing is
// shared between threads.
#pragma once

#include <memory>

class GameScript;

// The Lua text that every thread's script runs as its main chunk.
extern const char* const sectorSpecificsPrelude;

// The calling thread's script, made with the environment of local scripts on
// the first request.
std::shared_ptr<GameScript> sectorSpecificsScript();

// Releases the calling thread's script; the next request loads the data
// script again from disk. Holders of the old one keep it alive until they
// let it go.
void resetSectorSpecificsScripts();
