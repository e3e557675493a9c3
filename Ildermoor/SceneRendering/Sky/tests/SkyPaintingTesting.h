// Tools of the tests of what the backdrop paints into cube maps (the sky's
// star and nebula passes, the planet kinds): a tuning value changed for one
// test, the check that a generator went on like a twin that skipped a number
// of raw values, all six faces of a cube read back, and a recorder of the 2D
// texture bound at each indexed draw.
#pragma once

#include "Ildermoor/Rendering/Textures/CubeTexture.h"
#include "Ildermoor/Rendering/GL/GLCallObserver.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/tests/TextureTesting.h"
#include "Utilities/Random.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A member of GraphicsTuning set for one test, its earlier value afterwards.
template <typename T> class ScopedTuningValue
{
public:
    ScopedTuningValue(T& member, T value) : member(member), saved(member) { member = value; }
    ~ScopedTuningValue() { member = saved; }
    ScopedTuningValue(const ScopedTuningValue&) = delete;
    ScopedTuningValue& operator=(const ScopedTuningValue&) = delete;

private:
    T& member;
    T saved;
};

// Whether random goes on like twin after count more raw values of twin.
inline void expectSkipped(Random random, Random twin, int count)
{
    for (int i = 0; i < count; ++i)
        twin.next();
    EXPECT_EQ(random.next(), twin.next()) << "expected " << count << " raw values to be consumed";
}

using CubeFaces = std::array<std::vector<uint8_t>, CubeTexture::faceCount>;

// Every face as glGetTexImage gives it: RGBA, row 0 the first row of the
// face (the bottom row of what was rendered into it).
inline CubeFaces readCubeFaces(const CubeTexture& cube)
{
    CubeFaces faces;
    for (int face = 0; face < CubeTexture::faceCount; ++face)
        faces[std::size_t(face)] = readCubeFace(cube, face);
    return faces;
}

// Records, for each glDrawElements made while it lives, the name of the 2D
// texture bound to the active unit at that moment (the texture the draw's
// one sampler reads).
class BoundTextureRecorder final : public GLCallObserver
{
public:
    BoundTextureRecorder() : previous(GLCallObserver::install(this)) {}
    ~BoundTextureRecorder() { GLCallObserver::install(previous); }
    BoundTextureRecorder(const BoundTextureRecorder&) = delete;
    BoundTextureRecorder& operator=(const BoundTextureRecorder&) = delete;

    void onCheckedCall(const char* callText) override
    {
        if (std::string(callText).rfind("glDrawElements", 0) != 0)
            return;
        GLint name = 0;
        ::glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        textures.push_back(GLuint(name));
    }

    const std::vector<GLuint>& getTextures() const { return textures; }

private:
    GLCallObserver* previous;
    std::vector<GLuint> textures;
};
