// Decides what the music player plays. In the main menu it plays the
// tracklist "menu"; in a game session "action" (looped) while armed foreign
// craft aim at one of the player's craft and for 10 seconds after the last
// such moment, and otherwise "background", with a pause of the user's
// silence length between two background tracks. Every change of the client
// state fades the music out (2 s, MusicPlayer.h); the ship viewer and the
// credits start nothing after it.
//
// The tracklists are the folders "background", "action" and "menu" below
// "data/music/" of the working folder, made when missing. A tracklist the
// player lacks (its folder could not be made, in a read-only data folder for
// example) counts as empty: nothing of it plays, and the line "Music:
// tracklist <name> is missing; nothing of it plays" is written once per name
// to the console and the log.
//
// In a session, with the hold counting down by every update's time step:
//
//   playing       hostiles seen, or hold left   then
//   nothing       yes                           "action" starts, looped
//   nothing       no                            "background", or a pause
//                                               when it was "background"
//   "background"  yes                           fade out, then "action"
//   "action"      no, and the hold ran out      fade out, then "background"
//                                               at once (no pause)
//   a pause or a
//   "menu" track  any                           nothing until it ends
//
// Hostiles are looked for at most twice per update, and only in a session
// whose scene is ready (HostileCraft.h). Times are seconds; volumes 0 to 1.
// Threads: the main thread only.
#pragma once

#include <memory>
#include <set>
#include <string>

class IMusicHost;
class MusicPlayer;

class MusicSelector
{
public:
    // Seconds that "action" is still wanted after the last hostile sighting.
    static constexpr float hostileHoldSeconds = 10.0f;

    // A player at volume 1 with the three tracklists; the current state is
    // taken as the last one, so the first update fades nothing.
    explicit MusicSelector(const IMusicHost& host);
    ~MusicSelector();
    MusicSelector(const MusicSelector&) = delete;
    MusicSelector& operator=(const MusicSelector&) = delete;

    // Once per frame, after the sound system's update.
    void update(float timeStep);
    // A random track of the tracklist; "background" twice in a row plays a
    // pause of silence instead (current "silence").
    void switchTo(const std::string& name, bool looped);
    void setVolume(float volume);
    // An armed foreign craft aims into the path or the bounding sphere of
    // one of the player's craft, and fires or is an enemy.
    bool hostilesNearby() const;

    const MusicPlayer& getPlayer() const { return *player; }
    MusicPlayer& getPlayer() { return *player; }
    float getHostileHold() const { return hostileHold; }
    // "menu", "background", "action", "silence", or empty before the first.
    const std::string& getCurrent() const { return current; }

private:
    void updateMenu();
    void updateSession();
    // Plays the tracklist, or reports once that the player lacks it.
    void playTracklist(const std::string& name, bool looped);

    const IMusicHost& host;
    std::unique_ptr<MusicPlayer> player;
    float hostileHold = 0.0f;
    std::string current;
    int lastState = 0;
    // Tracklists reported missing.
    std::set<std::string> reportedMissing;
};
