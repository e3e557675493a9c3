/*
 * Checks the music player's state changes, fades and track lists, then the two kinds of track on
 * their own. The timing cases hand the player RecordedTrack objects, advance the fixture's manual
 * clock and the player together through run, and compare states, volumes and the list of calls
 * with exact expectations. The tracklist cases use real files in temporary folders and read errors
 * from exceptions or from the captured console. Two orders matter: run moves the clock before each
 * update, and the player is destroyed before the list its tracks write to.
 */
#include "Ildermoor/Sound/MusicPlayer.h"
#include "Ildermoor/Sound/MusicTrack.h"
#include "Ildermoor/Sound/SilentTrack.h"
#include "SoundTesting.h"
#include "Utilities/tests/CoutCapture.h"
#include "Utilities/tests/ManualTimeSource.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <SDL2/SDL_mixer.h>
#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A silent track that writes what it is told into the test's list: its name
// and "play", "loop", "stop" or the volume.
class RecordedTrack final : public SilentTrack
{
public:
    RecordedTrack(std::string name, double seconds, std::vector<std::string>& calls)
        : SilentTrack(seconds), name(std::move(name)), calls(calls)
    {
    }

    void play() override
    {
        calls.push_back(name + " play");
        SilentTrack::play();
    }
    void playLooped() override
    {
        calls.push_back(name + " loop");
        SilentTrack::playLooped();
    }
    void stop() override
    {
        calls.push_back(name + " stop");
        SilentTrack::stop();
    }
    void setVolume(float volume) override
    {
        volumes.push_back(volume);
        SilentTrack::setVolume(volume);
    }

    std::vector<float> volumes;

private:
    std::string name;
    std::vector<std::string>& calls;
};

class MusicPlayerTest : public testing::Test
{
protected:
    ManualTimeSource clock;
    // Declared before the player and so destroyed after it: tracks the player still holds refer to
    // this list.
    std::vector<std::string> calls;
    MusicPlayer player;

    std::shared_ptr<RecordedTrack> track(const std::string& name, double seconds = 100.0)
    {
        return std::make_shared<RecordedTrack>(name, seconds, calls);
    }

    // The player's updates over that many seconds, in steps of a quarter
    // second, with the clock moving along.
    void run(double seconds, bool askingForFadeOut = false)
    {
        // A quarter is exact in binary, so the sum has no rounding: run(2.0) makes exactly 8
        // updates.
        for (double passed = 0.0; passed < seconds; passed += 0.25)
        {
            if (askingForFadeOut)
                player.fadeOut();
            // Moved first, so that an update sees a track's end in the very step that reaches it;
            // the other order would show it one update later.
            clock.advance(0.25);
            player.update(0.25f);
        }
    }

    // The error text of the call, empty when it succeeds.
    template <typename Call> static std::string errorOf(Call call)
    {
        try
        {
            call();
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "";
    }
};

// Writes a second of stereo music as an OGG file.
void writeTestMusic(const boost::filesystem::path& path)
{
    writeTestSound(path, 2, 44100, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

} // namespace

TEST_F(MusicPlayerTest, AFadeOutWhileIdleEndsAtTheNextUpdate)
{
    // With no track there is nothing to fade, so a single update of 0.01 seconds ends the state.
    player.fadeOut();
    EXPECT_EQ(player.getState(), MusicPlayerState::FadingOut);
    EXPECT_EQ(player.getCurrentTrack(), nullptr);
    player.update(0.01f);
    EXPECT_EQ(player.getState(), MusicPlayerState::Idle);
}

TEST_F(MusicPlayerTest, AFadeOutAskedForInEveryUpdateStillEndsAfterTwoSeconds)
{
    const std::shared_ptr<RecordedTrack> piece = track("piece");
    player.playTrack(piece, true);
    EXPECT_EQ(player.getState(), MusicPlayerState::Playing);
    // Eight updates use up the 2 seconds and bring the volume to 0, but the track is dropped only
    // by the ninth.
    run(2.0, true);
    EXPECT_EQ(player.getCurrentTrack(), piece);
    EXPECT_EQ(piece->volumes.back(), 0.0f);
    run(0.25, true);
    EXPECT_EQ(player.getCurrentTrack(), nullptr);
    EXPECT_EQ(player.getState(), MusicPlayerState::Idle);
    // It looped: only the fade ended it.
    EXPECT_EQ(calls, std::vector<std::string>{"piece loop"});
}

TEST_F(MusicPlayerTest, TheFadeLowersTheVolumeFromTheFullVolumeToNothing)
{
    player.setVolume(0.8f);
    const std::shared_ptr<RecordedTrack> piece = track("piece");
    player.playTrack(piece, false);
    player.fadeOut();
    player.update(0.5f);
    player.update(0.5f);
    // The first entry is set when the track starts; then come the full volume times the remaining
    // seconds over 2: 1.5 x 0.8 x 0.5 = 0.6 and 1.0 x 0.8 x 0.5 = 0.4.
    EXPECT_EQ(piece->volumes, (std::vector<float>{0.8f, 1.5f * 0.8f * 0.5f, 1.0f * 0.8f * 0.5f}));
    EXPECT_FLOAT_EQ(piece->volumes[1], 0.6f);
    // Until the next update the volume set during a fade is the full one.
    player.setVolume(0.4f);
    EXPECT_EQ(piece->volumes.back(), 0.4f);
}

TEST_F(MusicPlayerTest, OfTwoTracksAskedForDuringOneFadeOnlyTheSecondPlays)
{
    player.playTrack(track("first"), false);
    // A track asked for while another plays starts the fade and waits as the next one; the later
    // request replaces it, so "waiting" never appears in calls.
    player.playTrack(track("waiting"), true);
    EXPECT_EQ(player.getState(), MusicPlayerState::FadingOut);
    player.playTrack(track("second"), true);
    // Eight updates fade, the ninth drops the first track and leaves the player idle; the next
    // track needs a tenth to start.
    run(2.25);
    EXPECT_EQ(player.getState(), MusicPlayerState::Idle);
    EXPECT_EQ(player.getCurrentTrack(), nullptr);
    run(0.25);
    EXPECT_EQ(player.getState(), MusicPlayerState::Playing);
    EXPECT_EQ(player.getNextTrack(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first play", "second loop"}));
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(MusicPlayerTest, ATrackThatEndsLeavesThePlayerIdle)
{
    player.playTrack(track("short", 1.0), false);
    run(0.75);
    EXPECT_EQ(player.getState(), MusicPlayerState::Playing);
    // The fourth update brings the clock to the track's 1 second, where it no longer counts as
    // playing.
    run(0.25);
    EXPECT_EQ(player.getState(), MusicPlayerState::Idle);
    EXPECT_FALSE(player.isPlaying());

    player.playSilence(30.0);
    EXPECT_EQ(player.getState(), MusicPlayerState::Playing);
    run(29.75);
    EXPECT_TRUE(player.isPlaying());
    run(0.25);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(MusicPlayerTest, ASilentTrackPlaysItsLengthOrUntilStopped)
{
    SilentTrack silence(30.0);
    EXPECT_FALSE(silence.isPlaying());
    silence.play();
    clock.advance(29.999);
    EXPECT_TRUE(silence.isPlaying());
    // The end is exclusive: at exactly 30 seconds the track is over.
    clock.advance(0.001);
    EXPECT_FALSE(silence.isPlaying());

    silence.play();
    silence.stop();
    EXPECT_FALSE(silence.isPlaying());

    silence.playLooped();
    clock.advance(1000.0);
    EXPECT_TRUE(silence.isPlaying());
    // A silent track takes a volume outside 0 to 1, which MusicTrack refuses with an exception.
    silence.setVolume(7.0f);
    silence.stop();
    EXPECT_FALSE(silence.isPlaying());
    EXPECT_EQ(silence.getPath(), boost::filesystem::path());
}

TEST_F(MusicPlayerTest, TracklistsAreNamedOnce)
{
    const TemporaryFolder folder;
    writeTestMusic(folder / "only.ogg");
    boost::filesystem::create_directories(folder / "sub");
    writeTestMusic(folder / "sub" / "skipped.ogg");
    player.addTracklist(folder.getPath().string(), "one");
    ASSERT_EQ(player.getTracklists().count("one"), 1u);
    EXPECT_EQ(player.getTracklists().at("one").folder, folder.getPath().string());
    EXPECT_EQ(player.getTracklists().at("one").tracks, std::vector<std::string>{"only.ogg"});

    EXPECT_EQ(errorOf([&] { player.addTracklist(folder.getPath().string(), "one"); }),
              "Tracklist one already exists\n");
    EXPECT_EQ(errorOf([&] { player.play("x", false); }), "Tracklist x does not exist\n");
    EXPECT_EQ(player.getState(), MusicPlayerState::Idle);

    const CoutCapture console;
    // A missing folder is reported on the console without an exception and leaves no list behind,
    // so playing it fails like an unknown name.
    player.addTracklist("no/such/folder", "missing");
    EXPECT_EQ(console.str(), "MusicPlayer: Folder no/such/folder not found\n");
    EXPECT_EQ(errorOf([&] { player.play("missing", false); }), "Tracklist missing does not exist\n");

    const TemporaryFolder empty;
    player.addTracklist(empty.getPath().string(), "empty");
    player.play("empty", false);
    EXPECT_EQ(player.getState(), MusicPlayerState::Idle);
}

TEST_F(MusicPlayerTest, ATracklistOfOneTrackPlaysItEveryTime)
{
    const TemporaryFolder folder;
    writeTestMusic(folder / "only.ogg");
    player.addTracklist(folder.getPath().string(), "one");
    const CoutCapture console;
    player.play("one", false);
    ASSERT_NE(player.getCurrentTrack(), nullptr);
    EXPECT_EQ(player.getCurrentTrack()->getPath(), folder / "only.ogg");
    EXPECT_TRUE(player.isPlaying());
    // One track is already current, so this choice waits as the next track; with one file in the
    // list it is the same path.
    player.play("one", true);
    ASSERT_NE(player.getNextTrack(), nullptr);
    EXPECT_EQ(player.getNextTrack()->getPath(), folder / "only.ogg");
    EXPECT_EQ(console.str(), "");
}

TEST_F(MusicPlayerTest, AFileThatIsNoMusicLeavesThePlayerIdleOneUpdateLater)
{
    const TemporaryFolder folder;
    std::ofstream((folder / "notes.txt").string()) << "not music";
    // The listing does not look into files, so the text file becomes a track and fails only when
    // it is loaded.
    player.addTracklist(folder.getPath().string(), "notes");
    const CoutCapture console;
    player.play("notes", false);
    EXPECT_EQ(player.getState(), MusicPlayerState::Playing);
    player.update(0.01f);
    EXPECT_EQ(player.getState(), MusicPlayerState::Idle);

    // One line when it is loaded and one when it is played.
    const std::string text = console.str();
    const size_t first = text.find("SDL Mix error: ");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(first, 0u);
    // The leading line break keeps the search from matching the first message at position 0, so a
    // second line is required.
    EXPECT_NE(text.find("\nSDL Mix error: ", first), std::string::npos) << text;
}

TEST(MusicTrack, PlaysAFileAndRefusesAVolumeOutsideZeroToOne)
{
    const TemporaryFolder folder;
    writeTestMusic(folder / "piece.ogg");
    MusicTrack piece(folder / "piece.ogg");
    piece.setVolume(0.5f);
    // SDL_mixer's volume runs to 128, so 0.5 gives 64; an argument of -1 reads it without changing
    // it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    piece.play();
    EXPECT_TRUE(piece.isPlaying());
    piece.stop();
    EXPECT_FALSE(piece.isPlaying());

    for (float volume : {-0.1f, 1.1f})
    {
        SCOPED_TRACE(volume);
        try
        {
            piece.setVolume(volume);
            ADD_FAILURE() << "taken";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "volume has to be between 0 and 1");
        }
    }
    // The refused values never reached the mixer.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}
