/*
 * Serves buffers out of one process-wide map keyed by path. On a miss it creates an OpenAL buffer,
 * decodes the file into it and stores the handle. That happens even when decoding gave no samples,
 * so a failed file counts as a hit the next time.
 */
#include "WavBuffers.h"

#include "Utilities/ConsoleLog.h"
#include "Utilities/StringUtilities.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <sndfile.h>
#include <vector>

namespace
{

std::map<boost::filesystem::path, ALuint>& wavBufferCache()
{
    static std::map<boost::filesystem::path, ALuint> cache;
    return cache;
}

// The file's samples, zero-filled where it ends early, with its channel count
// and rate; no samples when it cannot be opened.
struct DecodedWav
{
    std::vector<int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
};

DecodedWav decodeWav(const boost::filesystem::path& path)
{
    DecodedWav decoded;
    // libsndfile requires a zeroed format field when it opens a file for reading.
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (file == nullptr)
        return decoded;
    decoded.channels = info.channels;
    decoded.sampleRate = info.samplerate;
    // A frame holds one sample per channel: 44100 stereo frames need 88200 samples.
    decoded.samples.assign(size_t(info.frames) * size_t(info.channels), 0);
    if (sf_readf_short(file, decoded.samples.data(), info.frames) < info.frames)
        consoleLog << "error while reading frames" << std::endl;
    sf_close(file);
    return decoded;
}

} // namespace

boost::filesystem::path soundFilePath(const std::string& name)
{
    // The folder text ends with its separator: the name joins it as one element.
    return boost::filesystem::path("data/sfx/" + toLower(name) + ".wav");
}

ALuint loadWavBuffer(const boost::filesystem::path& path)
{
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const DecodedWav wav = decodeWav(path);
    if (!wav.samples.empty())
    {
        const ALenum format = wav.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        // The size is in bytes, so 88200 samples give 176400; OpenAL copies them, so the decoded
        // vector may end with this function.
        alBufferData(buffer, format, wav.samples.data(), ALsizei(wav.samples.size() * sizeof(int16_t)), wav.sampleRate);
    }
    wavBufferCache()[path] = buffer;
    return buffer;
}

ALuint getWavBuffer(const boost::filesystem::path& path)
{
    const auto cached = wavBufferCache().find(path);
    return cached != wavBufferCache().end() ? cached->second : loadWavBuffer(path);
}

void forgetWavBuffers()
{
    wavBufferCache().clear();
}
