// The decoded sound files: one OpenAL buffer per WAV file, read as 16-bit
// samples with libsndfile the first time the file is asked for and kept for
// the rest of the run, so that each file is decoded once.
//
// A file that is missing or unreadable gets an empty buffer, silently, and
// keeps it: a file added later is not read. A file that ends before the
// frames its header announces writes "error while reading frames" and keeps
// the silence of the missing rest. Mono files give mono buffers; any other
// channel count is taken as stereo.
//
// The buffers belong to the device of the sound system: when it closes its
// device, OpenAL frees them and the cache is emptied with them
// (forgetWavBuffers). Threads: the main thread only.
#pragma once

#include <AL/al.h>
#include <boost/filesystem/path.hpp>
#include <string>

// The file of a sound name: "data/sfx/" + the name in lower case + ".wav"; a
// name may hold "/" for subfolders.
boost::filesystem::path soundFilePath(const std::string& name);

// Decodes the file into a new buffer and enters it in the cache.
ALuint loadWavBuffer(const boost::filesystem::path& path);
// The cached buffer of the path, or loadWavBuffer on a miss.
ALuint getWavBuffer(const boost::filesystem::path& path);
// Empties the cache without deleting any buffer; for the sound system that
// closes the device the buffers belonged to.
void forgetWavBuffers();
