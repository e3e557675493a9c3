// What the sound tests share: a sound system of the test's own whose current
// scene is a FakeScene (or none, outside a session), in a working folder of
// its own with one sound of ten seconds, sound files written with
// libsndfile, and the values OpenAL holds, read back.
//
// The tests run with ALSOFT_DRIVERS=null (test.sh), whose device mixes in
// real time without an output: sources play and end as on a sound card.
#pragma once

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Position.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Scene/FakeScene.h"
#include "Utilities/ValueText.h"
#include "Utilities/tests/WorkingFolder.h"

#include <AL/al.h>
#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <string>
#include <vector>

// Writes a sound file of 16-bit samples (a saw wave) in libsndfile's format
// (SF_FORMAT_WAV | SF_FORMAT_PCM_16 unless given), making its folders.
void writeTestSound(const boost::filesystem::path& path, int channels, int frames, int sampleRate = 44100,
                    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16);

// What OpenAL holds for a source, a buffer or the listener.
ALint sourceInt(ALuint source, ALenum parameter);
float sourceFloat(ALuint source, ALenum parameter);
glm::vec3 sourceVector(ALuint source, ALenum parameter);
ALint bufferInt(ALuint buffer, ALenum parameter);
glm::vec3 listenerVector(ALenum parameter);
std::vector<float> listenerOrientation();

class SoundSystemTest : public testing::Test
{
protected:
    // Ten seconds of mono sound at 8000 Hz, "data/sfx/hum.wav" of the working folder.
    static constexpr const char* longSound = "hum";

    SoundSystemTest() { writeTestSound("data/sfx/hum.wav", 1, 80000, 8000); }

    WorkingFolder workingFolder;
    // Whether the sound system's current scene is the test's scene.
    bool inSession = true;
    // Made before the scene and so deleted after it: the sound sources of
    // the scene's entities leave the sound system as they go.
    SoundManager sound{[this]() -> Scene* { return inSession ? &scene : nullptr; }};
    FakeScene scene;

    // An entity of the scene under the index, at the position, facing +z.
    Entity& entityAt(int index, const glm::vec3& position)
    {
        EntityDescriptor descriptor = unplacedEntity(index);
        static_cast<cp::Position&>(*descriptor.addComponent(cp::Position())).jumpTo(position);
        return *scene.createEntity(descriptor);
    }

    // The recipe of an entity without a position.
    static EntityDescriptor unplacedEntity(int index)
    {
        EntityDescriptor descriptor;
        descriptor.index = index;
        descriptor.addComponent(cp::EntityType(1, nullptr));
        return descriptor;
    }
};
