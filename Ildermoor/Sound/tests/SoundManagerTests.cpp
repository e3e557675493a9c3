/*
 * Drives SoundManager through play, setListener, update and createSound, then compares the state
 * of the OpenAL sources, buffers and listener with worked-out values. Most of the path is covered:
 * a name becomes a file path, the file a shared buffer, and the buffer is attached to a source of
 * its own for each sound. The remaining tests cover refused plays, the instance pointer, and
 * start-up when a device or context cannot be had. A sound appears in getSounds() once played and
 * leaves it in an update that finds it stopped, so size checks come before indexing.
 */
#include "SoundTesting.h"

#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/WavBuffers.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/TemporaryFolder.h"
#include "Utilities/tests/WorkingFolder.h"

#include <boost/filesystem/operations.hpp>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

// Stands in for alcCreateContext, which reports failure with a null context.
ALCcontext* failToCreateContext(ALCdevice*, const ALCint*)
{
    return nullptr;
}

// Stands in for alcMakeContextCurrent, which reports failure with ALC_FALSE while the context
// itself still exists.
ALCboolean failToMakeContextCurrent(ALCcontext*)
{
    return ALC_FALSE;
}

// Stands in for alcOpenDevice, which reports failure with a null device.
ALCdevice* failToOpenDevice(const ALCchar*)
{
    return nullptr;
}

} // namespace

TEST(SoundManager, NamesInAnyCaseShareTheBufferOfOneFile)
{
    SoundManager sound(nullptr);
    // The path is expected in lower case, so both spellings lead to the same file and hence to one
    // buffer.
    sound.play("Interface/Button_Click", 0.5f);
    sound.play("interface/button_click", 0.5f);

    ASSERT_EQ(sound.getSounds().size(), 2u);
    const Sound& first = *sound.getSounds()[0];
    const Sound& second = *sound.getSounds()[1];
    EXPECT_EQ(first.getPath(), boost::filesystem::path("data/sfx/interface/button_click.wav"));
    EXPECT_EQ(second.getPath(), first.getPath());
    EXPECT_NE(first.getBuffer(), 0u);
    EXPECT_EQ(second.getBuffer(), first.getBuffer());
    // A direct lookup gives the same buffer, so the buffers are shared beyond the play calls.
    EXPECT_EQ(getWavBuffer("data/sfx/interface/button_click.wav"), first.getBuffer());
    EXPECT_EQ(ALuint(sourceInt(first.getSource(), AL_BUFFER)), first.getBuffer());
    EXPECT_EQ(ALuint(sourceInt(second.getSource(), AL_BUFFER)), first.getBuffer());
    // A file that cannot be read also gets a valid buffer, but one of size 0; a size above 0 shows
    // that samples were loaded.
    EXPECT_GT(bufferInt(first.getBuffer(), AL_SIZE), 0);
    // The buffer is shared but the source is not, so each sound keeps its own gain, position and
    // play state.
    EXPECT_NE(first.getSource(), second.getSource());
}

TEST_F(SoundSystemTest, DecodesEachFileOnceAndKeepsWhatItGot)
{
    const TemporaryFolder folder;
    writeTestSound(folder / "mono.wav", 1, 4410, 22050);
    writeTestSound(folder / "stereo.wav", 2, 441);
    // libsndfile trims the announced length of a cut PCM file to what the
    // file holds; a compressed stream cut in half reads short.
    writeTestSound(folder / "short.wav", 1, 44100, 44100, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    boost::filesystem::resize_file(folder / "short.wav", boost::filesystem::file_size(folder / "short.wav") / 2);
    std::ofstream((folder / "text.wav").string()) << "not a sound";

    struct Case
    {
        const char* file;
        // -1 marks a file that is no readable sound; the format checks are skipped for it and only
        // the empty buffer is tested.
        ALint channels;
        ALint frequency;
        ALint bytes;
        const char* message;
    };
    // Sizes are frames x channels x 2 bytes: 4410 x 1 x 2 = 8820 for the mono file and 441 x 2 x 2
    // = 1764 for the stereo one. The cut file keeps its full 88200 bytes.
    const Case cases[] = {
        {"mono.wav", 1, 22050, 4410 * 2, ""},
        {"stereo.wav", 2, 44100, 441 * 4, ""},
        {"short.wav", 1, 44100, 44100 * 2, "error while reading frames\n"}, // the missing rest is silence
        {"text.wav", -1, -1, 0, ""},
        {"missing.wav", -1, -1, 0, ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.file);
        // A new capture for each file, so a message is compared only with the file that caused it.
        const CoutCapture console;
        const ALuint buffer = getWavBuffer(folder / test.file);
        EXPECT_EQ(console.str(), test.message);
        EXPECT_NE(buffer, 0u);
        EXPECT_EQ(bufferInt(buffer, AL_SIZE), test.bytes);
        if (test.channels > 0)
        {
            EXPECT_EQ(bufferInt(buffer, AL_CHANNELS), test.channels);
            EXPECT_EQ(bufferInt(buffer, AL_BITS), 16);
            EXPECT_EQ(bufferInt(buffer, AL_FREQUENCY), test.frequency);
        }
        // A second request returns the same buffer, for unreadable and missing files too.
        EXPECT_EQ(getWavBuffer(folder / test.file), buffer);
    }

    // The missing file stays silent after it appears.
    writeTestSound(folder / "missing.wav", 1, 441);
    // The first request has already stored an empty buffer under this path, and that buffer is
    // returned without looking at the disk again.
    EXPECT_EQ(bufferInt(getWavBuffer(folder / "missing.wav"), AL_SIZE), 0);
}

TEST_F(SoundSystemTest, AMissingSoundPlaysSilentlyWithoutAMessage)
{
    const CoutCapture console;
    sound.play("no_such_sound", 1.0f);
    ASSERT_EQ(sound.getSounds().size(), 1u);
    EXPECT_EQ(bufferInt(sound.getSounds()[0]->getBuffer(), AL_SIZE), 0);
    EXPECT_EQ(console.str(), "");
}

TEST_F(SoundSystemTest, PointsBeyondAHundredAndFifteenPercentOfTheRangeAreNotPlayed)
{
    // 1.15 x 20 is 23 exactly, in double and in float.
    const float range = 20.0f;
    sound.setListener(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(1.0f, 2.0f, 4.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The listener is at x = 1, so this point is 24 - 1 = 23 away: exactly on the limit, and still
    // played.
    sound.play(longSound, glm::vec3(24.0f, 2.0f, 3.0f), range, 1.0f);
    ASSERT_EQ(sound.getSounds().size(), 1u);

    // One float step past the limit. Adding 1 loses nothing, because floats near 23 and 24 have
    // the same spacing.
    sound.play(longSound, glm::vec3(1.0f + std::nextafter(23.0f, 24.0f), 2.0f, 3.0f), range, 1.0f);
    // At the listener and so well within range; the absent entity alone keeps this one from being
    // played.
    sound.play(longSound, glm::vec3(1.0f, 2.0f, 3.0f), range, 1.0f, 7); // no entity 7
    EXPECT_EQ(sound.getSounds().size(), 1u);
}

TEST_F(SoundSystemTest, GainsAndDistancesOfThePlayForms)
{
    sound.effectVolume = 0.5f;
    // Away from the origin, so a sound placed at the listener can be told from one left at (0, 0,
    // 0).
    sound.setListener(glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(3.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    entityAt(4, glm::vec3(0.0f));
    // The order of these three plays has to match the rows of the table, which are paired with the
    // sounds by index.
    sound.play(longSound, 0.8f);
    sound.play(longSound, glm::vec3(10.0f, 0.0f, 0.0f), 100.0f, 0.8f);
    sound.play(longSound, glm::vec3(10.0f, 0.0f, 0.0f), 100.0f, 0.8f, 4);

    struct Case
    {
        const char* form;
        float gain;
        float reference;
        float maximum;
        glm::vec3 position;
    };
    // With an effect volume of 0.5, the first gain is 0.8 x 0.5 x 0.5 = 0.2 and the others are 0.8
    // x 0.5 = 0.4. The entity is at the origin, so the bound sound's offset equals its position.
    const Case cases[] = {
        {"at the listener: the effect volume counts twice", 0.2f, 1.0f, 20.0f, glm::vec3(3.0f, 0.0f, 0.0f)},
        {"at a point", 0.4f, 5.0f, 100.0f, glm::vec3(10.0f, 0.0f, 0.0f)},
        {"bound to an entity", 0.4f, 0.0f, 100.0f, glm::vec3(10.0f, 0.0f, 0.0f)},
    };
    ASSERT_EQ(sound.getSounds().size(), std::size(cases));
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        const Case& test = cases[index];
        SCOPED_TRACE(test.form);
        const ALuint source = sound.getSounds()[index]->getSource();
        EXPECT_FLOAT_EQ(sourceFloat(source, AL_GAIN), test.gain);
        EXPECT_FLOAT_EQ(sourceFloat(source, AL_REFERENCE_DISTANCE), test.reference);
        EXPECT_FLOAT_EQ(sourceFloat(source, AL_MAX_DISTANCE), test.maximum);
        EXPECT_EQ(sourceFloat(source, AL_ROLLOFF_FACTOR), 1.0f);
        EXPECT_EQ(sourceVector(source, AL_POSITION), test.position);
        EXPECT_EQ(sourceVector(source, AL_VELOCITY), glm::vec3(0.0f));
        EXPECT_TRUE(sound.getSounds()[index]->isPlaying());
    }
    // The distance model belongs to the OpenAL context and not to a source, so one check after the
    // loop is enough.
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_LINEAR_DISTANCE_CLAMPED);
}

TEST_F(SoundSystemTest, AVolumeAboveOneIsRefusedBeforeAnythingIsListed)
{
    // The third form needs an entity to bind to, since a play for an absent one is dropped.
    entityAt(4, glm::vec3(0.0f));
    for (int form = 0; form < 3; ++form)
    {
        SCOPED_TRACE(form);
        try
        {
            if (form == 0)
                sound.play(longSound, 1.5f);
            else if (form == 1)
                sound.play(longSound, glm::vec3(1.0f), 100.0f, 1.5f);
            else
                sound.play(longSound, glm::vec3(1.0f), 100.0f, 1.5f, 4);
            // Reached only if play returned without throwing; the failure is noted and the loop
            // goes on with the next form.
            ADD_FAILURE() << "played";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "Volume has to be between 0.0 and 1.0");
        }
    }
    EXPECT_TRUE(sound.getSounds().empty());
}

TEST_F(SoundSystemTest, ASoundBoundToAnEntityFollowsIt)
{
    Entity& craft = entityAt(4, glm::vec3(10.0f, 0.0f, 0.0f));
    sound.play(longSound, glm::vec3(10.0f, 0.0f, 5.0f), 100.0f, 1.0f, 4);
    ASSERT_EQ(sound.getSounds().size(), 1u);
    // The reference stays valid through the updates below because the list still owns the sound
    // while it plays.
    const Sound& bound = *sound.getSounds()[0];
    EXPECT_EQ(bound.getEntity(), 4);
    EXPECT_EQ(bound.getOffset(), glm::vec3(0.0f, 0.0f, 5.0f));

    // Turned to look along +x: the offset along its look axis turns with it.
    craft.get<cp::Position>().jumpTo(glm::vec3(20.0f, 0.0f, 0.0f));
    // The offset (0, 0, 5) becomes (5, 0, 0), which puts the sound at (20, 0, 0) + (5, 0, 0) =
    // (25, 0, 0).
    craft.get<cp::Position>().jumpOrientation(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    sound.update();
    ASSERT_EQ(sound.getSounds().size(), 1u);
    EXPECT_EQ(sourceVector(bound.getSource(), AL_POSITION), glm::vec3(25.0f, 0.0f, 0.0f));
    // The velocity is the step since the last position: (25, 0, 0) - (10, 0, 5) = (15, 0, -5).
    EXPECT_EQ(sourceVector(bound.getSource(), AL_VELOCITY), glm::vec3(15.0f, 0.0f, -5.0f));

    // Gone from the scene: the sound stays where it was.
    scene.deleteEntityNow(&craft);
    sound.update();
    EXPECT_EQ(bound.getPosition(), glm::vec3(25.0f, 0.0f, 0.0f));
}

TEST_F(SoundSystemTest, AnEntityBoundPlayNeedsASessionAndTheEntitysPosition)
{
    entityAt(4, glm::vec3(0.0f));
    // Entity 4 exists and has a position, so the missing session is the only reason for the play
    // to be dropped, and it is dropped without an exception.
    inSession = false;
    sound.play(longSound, glm::vec3(0.0f), 100.0f, 1.0f, 4);
    EXPECT_TRUE(sound.getSounds().empty());

    inSession = true;
    // Entity 5 exists but has no Position component. Unlike an absent entity, this makes play
    // throw, and nothing may be left in the list.
    scene.createEntity(unplacedEntity(5));
    const CoutCapture console;
    try
    {
        sound.play(longSound, glm::vec3(0.0f), 100.0f, 1.0f, 5);
        ADD_FAILURE() << "played";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Component Position not found");
    }
    EXPECT_TRUE(sound.getSounds().empty());
}

TEST_F(SoundSystemTest, TheListenerFacesItsTargetAndMovesByItsSteps)
{
    // Set up facing +z with up +y.
    EXPECT_EQ(listenerOrientation(), (std::vector<float>{0, 0, 1, 0, 1, 0}));

    // The step from the origin gives the velocity (2, 0, 0), and the target minus the position
    // gives (0, 0, -4), normalised to (0, 0, -1).
    sound.setListener(glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, -4.0f), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(listenerVector(AL_POSITION), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(listenerVector(AL_VELOCITY), glm::vec3(2.0f, 0.0f, 0.0f));
    // The direction normalised, the up vector as given.
    EXPECT_EQ(listenerOrientation(), (std::vector<float>{0, 0, -1, 0, 2, 0}));

    // The target equals the position, so there is no direction to normalise; the result has to be
    // a zero vector and not NaN.
    sound.setListener(glm::vec3(2.0f, 1.0f, 0.0f), glm::vec3(2.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(listenerVector(AL_VELOCITY), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(listenerOrientation(), (std::vector<float>{0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(sound.getListenerPosition(), glm::vec3(2.0f, 1.0f, 0.0f));

    // An interface sound stays where the listener was when it started.
    sound.play(longSound, 1.0f);
    sound.setListener(glm::vec3(9.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(sourceVector(sound.getSounds()[0]->getSource(), AL_POSITION), glm::vec3(2.0f, 1.0f, 0.0f));
}

TEST_F(SoundSystemTest, MovingASoundGivesItTheStepAsVelocity)
{
    // createSound only hands the sound to the caller; it is not listed, so the local pointer keeps
    // it alive.
    const std::shared_ptr<Sound> moved = sound.createSound(longSound);
    EXPECT_TRUE(sound.getSounds().empty());
    moved->moveTo(glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(sourceVector(moved->getSource(), AL_VELOCITY), glm::vec3(1.0f, 0.0f, 0.0f));
    // setPosition places the sound without a step: it shifts by 3 units, yet the velocity goes
    // back to zero, where moveTo would keep the difference.
    moved->setPosition(glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(sourceVector(moved->getSource(), AL_POSITION), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(sourceVector(moved->getSource(), AL_VELOCITY), glm::vec3(0.0f));
}

TEST_F(SoundSystemTest, AOneShotSoundLeavesTheListWithTheFirstUpdateThatFindsItStopped)
{
    sound.play(longSound, 1.0f);
    sound.play(longSound, 1.0f);
    ASSERT_EQ(sound.getSounds().size(), 2u);
    // Shared pointers, so that both sounds outlive their removal from the list and can still be
    // compared.
    const std::shared_ptr<Sound> first = sound.getSounds()[0];
    const std::shared_ptr<Sound> second = sound.getSounds()[1];
    EXPECT_EQ(sourceInt(first->getSource(), AL_LOOPING), AL_FALSE);

    first->stop();
    sound.update();
    // Only the stopped sound goes; the one still playing moves up to index 0.
    ASSERT_EQ(sound.getSounds().size(), 1u);
    EXPECT_EQ(sound.getSounds()[0], second);
}

TEST(SoundManager, IsTheInstanceWhileItLives)
{
    EXPECT_EQ(SoundManager::instance(), nullptr);
    {
        const SoundManager sound(nullptr);
        EXPECT_EQ(SoundManager::instance(), &sound);
        EXPECT_NE(sound.getContext(), nullptr);
        EXPECT_EQ(sound.currentScene(), nullptr);
        EXPECT_EQ(sound.effectVolume, 1.0f);
    }
    EXPECT_EQ(SoundManager::instance(), nullptr);
}

// Makes each of the three start-up steps fail in turn. Whichever one fails, both the device and
// the context have to end up null, so a late failure also gives up what was opened before it. The
// manager stays usable: plays are still listed but never run, and the next update clears them.
TEST(SoundManager, WithoutADeviceOrAContextItRunsSilently)
{
    struct Case
    {
        const char* message;
        AudioDeviceCalls calls;
    };
    Case cases[] = {
        {"error opening AL device\n", {}},
        {"error creating AL context\n", {}},
        {"error using AL context\n", {}},
    };
    // Each case replaces one call and keeps the defaults for the others; the index ties the
    // failing call to its message in the table.
    cases[0].calls.openDevice = failToOpenDevice;
    cases[1].calls.createContext = failToCreateContext;
    cases[2].calls.makeContextCurrent = failToMakeContextCurrent;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.message);
        // Declared outside the manager's block, so it also catches what the destructor prints.
        CoutCapture console;
        {
            SoundManager sound(nullptr, test.calls);
            EXPECT_EQ(SoundManager::instance(), &sound);
            EXPECT_EQ(sound.getDevice(), nullptr);
            EXPECT_EQ(sound.getContext(), nullptr);
            EXPECT_EQ(alcGetCurrentContext(), nullptr);

            sound.setListener(glm::vec3(1.0f), glm::vec3(2.0f), glm::vec3(0.0f, 1.0f, 0.0f));
            sound.play("interface/button_click", 1.0f);
            // The point is the listener's own position, so the range check cannot be what drops
            // it.
            sound.play("interface/button_click", glm::vec3(1.0f), 10.0f, 1.0f);
            EXPECT_EQ(sound.getSounds().size(), 2u);
            EXPECT_FALSE(sound.getSounds()[0]->isPlaying());
            // A sound that never started counts as stopped, so one update empties the list.
            sound.update();
            EXPECT_TRUE(sound.getSounds().empty());
        }
        // Nothing was open, so the shut-down has nothing to report.
        EXPECT_EQ(console.str(), test.message);
        EXPECT_EQ(SoundManager::instance(), nullptr);
    }
}
