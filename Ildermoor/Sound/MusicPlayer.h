// Plays music one track at a time and changes tracks with a fade-out of two
// seconds: a track asked for while another plays waits until the fade-out
// has ended and starts in the update after it. Tracklists are folders whose
// files are their tracks (any file, whatever its extension), added once by
// name; play picks one of a tracklist's tracks at random each time (the same
// one may come twice in a row).
//
//   state      event                        then
//   Idle       playTrack                    the track plays        Playing
//   Idle       update, a track waits        it plays               Playing
//   Idle or
//   Playing    fadeOut                      2 s of fade            FadingOut
//   Playing    playTrack                    it waits, 2 s of fade  FadingOut
//   Playing    update, the track ended      released               Idle
//   FadingOut  playTrack                    it waits instead of
//                                           any waiting before     FadingOut
//   FadingOut  update, fade left >= 0       volume x fade left / 2 FadingOut
//   FadingOut  update, fade left < 0 or
//              no track                     released               Idle
//
// A fade that has begun always runs its two seconds, however often fadeOut
// is asked for again. Time steps and fades are seconds; volumes run from 0
// to 1.
//
// Errors: play of a name without a tracklist throws std::invalid_argument
// "Tracklist <name> does not exist" and a second addTracklist of a name
// "Tracklist <name> already exists", each with a line break at the end; the
// state stays. A missing tracklist folder writes "MusicPlayer: Folder
// <folder> not found" and adds nothing. A file that does not load reports
// "SDL Mix error: " (MusicTrack.h) and leaves the player idle one update
// later. Threads: the main thread only.
#pragma once

#include "Tracklist.h"

#include <boost/filesystem/path.hpp>
#include <map>
#include <memory>
#include <string>

class MusicTrack;

enum class MusicPlayerState
{
    Idle = 0,
    Playing = 1,
    FadingOut = 2,
};

class MusicPlayer
{
public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The folder's regular files become the tracklist of the name (each
    // logged as "found track <file> in <folder>" on the sound channel).
    void addTracklist(const std::string& folder, const std::string& name);
    // A random track of the tracklist; nothing for a tracklist without tracks.
    void play(const std::string& name, bool looped);
    void playFile(const boost::filesystem::path& path, bool looped);
    // Silence of that length, unlooped.
    void playSilence(double seconds);
    void playTrack(std::shared_ptr<MusicTrack> track, bool looped);
    void fadeOut();
    // The volume of the current track and of those to come; during a fade
    // the next update applies the fade to it again.
    void setVolume(float newVolume);
    bool isPlaying() const;
    // Once per frame, with the frame's time step.
    void update(float timeStep);

    MusicPlayerState getState() const { return state; }
    const std::map<std::string, Tracklist>& getTracklists() const { return tracklists; }
    // The track that plays or fades out, and the one waiting; null for none.
    const std::shared_ptr<MusicTrack>& getCurrentTrack() const { return current; }
    const std::shared_ptr<MusicTrack>& getNextTrack() const { return next; }
    float getVolume() const { return volume; }

private:
    void startCurrent(std::shared_ptr<MusicTrack> track, bool looped);
    void updateFade(float timeStep);

    std::map<std::string, Tracklist> tracklists;
    MusicPlayerState state = MusicPlayerState::Idle;
    std::shared_ptr<MusicTrack> current;
    std::shared_ptr<MusicTrack> next;
    bool nextLooped = false;
    float volume = 1.0f;
    float fadeTime = 0.0f;
};
