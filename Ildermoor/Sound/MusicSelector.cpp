/*
 * Chooses the music in each update from the client state, the hostile check and a hold time that
 * counts down. The player is updated first, so the choice already sees a track that has just
 * ended; then a state change starts a fade, and the menu or session rules pick something new only
 * when nothing plays. switchTo records the choice in current, which later updates read to decide
 * on a fade or a pause. The host is held by reference and has to outlive the selector.
 */
#include "MusicSelector.h"

#include "HostileCraft.h"
#include "IMusicHost.h"
#include "MusicPlayer.h"
#include "Persistence/FileHelpers.h"
#include "Utilities/ConsoleLog.h"

#include <initializer_list>
#include <ostream>

namespace
{

const char* const selectorMusicFolder = "data/music/";
const char* const selectorBackground = "background";
const char* const selectorAction = "action";
const char* const selectorMenu = "menu";
// The current name while a pause between background tracks runs.
const char* const selectorSilence = "silence";

} // namespace

MusicSelector::MusicSelector(const IMusicHost& host) : host(host), player(std::make_unique<MusicPlayer>())
{
    player->setVolume(1.0f);
    const std::initializer_list<const char*> tracklists = {selectorBackground, selectorAction, selectorMenu};
    // The folders are made before any tracklist is added, because addTracklist leaves out a name
    // whose folder does not exist.
    for (const char* name : tracklists)
        createFolder(std::string(selectorMusicFolder) + name);
    for (const char* name : tracklists)
        player->addTracklist(std::string(selectorMusicFolder) + name, name);
    lastState = host.getStateId();
}

MusicSelector::~MusicSelector() = default;

void MusicSelector::update(float timeStep)
{
    player->update(timeStep);
    // The hold runs down in every client state, so time spent outside a session uses it up as
    // well.
    hostileHold -= timeStep;
    const int state = host.getStateId();
    if (state != lastState)
        player->fadeOut();
    lastState = state;
    if (state == IMusicHost::mainMenuState)
        updateMenu();
    else if (state == IMusicHost::sessionState)
        updateSession();
}

void MusicSelector::updateMenu()
{
    if (!player->isPlaying())
        switchTo(selectorMenu, false);
}

void MusicSelector::updateSession()
{
    // A fading track still plays, so hostiles seen during "background" first cause a fade further
    // down; "action" starts here in the update that finds the player idle.
    if (!player->isPlaying())
    {
        if (hostilesNearby())
        {
            hostileHold = hostileHoldSeconds;
            switchTo(selectorAction, true);
        }
        else if (hostileHold > 0.0f)
        {
            switchTo(selectorAction, true);
        }
        else
        {
            switchTo(selectorBackground, false);
        }
    }
    if (current == selectorAction)
    {
        // Each sighting sets the hold back to 10 seconds. With updates of 0.5 seconds and no
        // further sighting, it reaches 0 in the twentieth update after the last one, and the fade
        // begins there.
        if (hostilesNearby())
            hostileHold = hostileHoldSeconds;
        else if (hostileHold <= 0.0f)
            player->fadeOut();
    }
    else if (current == selectorBackground)
    {
        if (hostilesNearby())
        {
            hostileHold = hostileHoldSeconds;
            player->fadeOut();
        }
        else if (hostileHold > 0.0f)
        {
            player->fadeOut();
        }
    }
}

void MusicSelector::switchTo(const std::string& name, bool looped)
{
    if (name != selectorBackground)
    {
        playTracklist(name, looped);
        current = name;
    }
    else if (current != selectorBackground)
    {
        current = selectorBackground;
        playTracklist(selectorBackground, looped);
    }
    else
    {
        // The changed name is what ends the pause: of three requests for "background" in a row,
        // the first plays a track, the second this silence and the third a track again.
        current = selectorSilence;
        player->playSilence(host.getSilenceDuration());
    }
}

void MusicSelector::playTracklist(const std::string& name, bool looped)
{
    // MusicPlayer::play throws for a name it does not know, so the name is looked up first.
    if (player->getTracklists().count(name) != 0)
    {
        player->play(name, looped);
        return;
    }
    // insert reports true only for a new name. Without this the line would be written in update
    // after update, because a tracklist that cannot play is asked for again while nothing plays.
    if (reportedMissing.insert(name).second)
        consoleLog << "Music: tracklist " + name + " is missing; nothing of it plays" << std::endl;
}

void MusicSelector::setVolume(float volume)
{
    player->setVolume(volume);
}

bool MusicSelector::hostilesNearby() const
{
    Scene* scene = host.getReadyScene();
    const IFaction* playerFaction = host.getPlayerFaction();
    if (scene == nullptr || playerFaction == nullptr)
        return false;
    return hostileCraftNearby(*scene, *playerFaction);
}
