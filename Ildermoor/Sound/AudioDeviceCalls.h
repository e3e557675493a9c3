// The three calls that bring up the sound system's OpenAL device and context.
// The sound system makes them through this table, so that a test can make one
// of them fail as a machine without a usable device would.
#pragma once

#include <AL/alc.h>

struct AudioDeviceCalls
{
    ALCdevice* (*openDevice)(const ALCchar* name) = alcOpenDevice;
    ALCcontext* (*createContext)(ALCdevice* device, const ALCint* attributes) = alcCreateContext;
    ALCboolean (*makeContextCurrent)(ALCcontext* context) = alcMakeContextCurrent;
};
