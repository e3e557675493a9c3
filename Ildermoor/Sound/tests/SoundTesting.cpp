/*
 * Writes small sound files for the tests and reads back OpenAL state as plain values that can be
 * compared in one expression. The readers need a current context. They start from -1, which stays
 * in place when OpenAL rejects the query, so a bad source or parameter shows up as a mismatch.
 */
#include "SoundTesting.h"

#include <boost/filesystem/operations.hpp>
#include <glm/gtc/type_ptr.hpp>

void writeTestSound(const boost::filesystem::path& path, int channels, int frames, int sampleRate, int format)
{
    if (path.has_parent_path())
        boost::filesystem::create_directories(path.parent_path());
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    // In a helper this assertion leaves only the helper; the calling test goes on without the
    // file.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<int16_t> samples(size_t(frames) * size_t(channels));
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = int16_t(int(index % 200) * 300 - 30000);
    EXPECT_EQ(sf_writef_short(file, samples.data(), frames), frames);
    // Closing completes the file, so callers may read, measure or cut it straight afterwards.
    sf_close(file);
}

ALint sourceInt(ALuint source, ALenum parameter)
{
    ALint value = -1;
    alGetSourcei(source, parameter, &value);
    return value;
}

float sourceFloat(ALuint source, ALenum parameter)
{
    ALfloat value = -1.0f;
    alGetSourcef(source, parameter, &value);
    return value;
}

glm::vec3 sourceVector(ALuint source, ALenum parameter)
{
    glm::vec3 value(-1.0f);
    alGetSourcefv(source, parameter, glm::value_ptr(value));
    return value;
}

ALint bufferInt(ALuint buffer, ALenum parameter)
{
    ALint value = -1;
    alGetBufferi(buffer, parameter, &value);
    return value;
}

glm::vec3 listenerVector(ALenum parameter)
{
    glm::vec3 value(-1.0f);
    alGetListenerfv(parameter, glm::value_ptr(value));
    return value;
}

std::vector<float> listenerOrientation()
{
    // Six floats, the facing direction first and then the up vector; the space has to exist before
    // OpenAL writes into it.
    std::vector<float> values(6, -1.0f);
    alGetListenerfv(AL_ORIENTATION, values.data());
    return values;
}
