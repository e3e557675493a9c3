/*
 * Assembles the elements of the game screen and sorts messages to the player by kind. The
 * constructor creates the elements and hands them to the child list, keeping typed pointers to
 * some. The three status operations wrap their text in a message and pass it to addMessage, which
 * either gives it to the chat window or plays a sound and adds a notification, so both of those
 * children must exist before a message arrives.
 */
#include "Hud.h"

#include "Ildermoor/Building/Windows/BuildingHud.h"
#include "Ildermoor/Session/Hud/ChatWindow.h"
#include "Ildermoor/Session/Hud/HintDisplayer.h"
#include "Ildermoor/Session/Hud/HitPointInfo.h"
#include "Ildermoor/Session/Hud/NotificationDisplayer.h"
#include "Ildermoor/Session/Hud/OpenBuildingModeButton.h"
#include "Ildermoor/Session/Hud/OpenPauseMenuButton.h"
#include "Ildermoor/Session/Hud/OverheatingDisplayer.h"
#include "Ildermoor/Session/Hud/PlayerStats.h"
#include "Ildermoor/Session/Hud/ReportBugButton.h"
#include "Ildermoor/Session/Hud/ShipProblems.h"
#include "Ildermoor/Session/Hud/SteeringIndicator.h"
#include "Ildermoor/Session/Hud/TargetDisplayer.h"
#include "Ildermoor/Session/Hud/Targeter.h"
#include "Ildermoor/Session/Hud/TutorialButton.h"
#include "Ildermoor/Session/Hud/VelocityInfo.h"
#include "Ildermoor/Session/Hud/WeaponTargetDisplayer.h"
#include "Ildermoor/Sound/SoundGroups.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Messages/ChatMessage.h"
#include "Utilities/Color.h"
#include "Utilities/Rect.h"

#include <glm/vec2.hpp>

namespace
{

struct HudMessageStyle
{
    Color color;
    const char* icon;
};

// Kinds other than error and warning take the information look. addMessage lets only 1 to 3
// through to this point, so the default stands for 3.
HudMessageStyle hudMessageStyle(int kind)
{
    switch (kind)
    {
    case Hud::errorKind:
        return {Color(0xffff5555), "data/textures/icons/cancel.png"};
    case Hud::warningKind:
        return {Color(0xffffff55), "data/textures/icons/hazard-sign.png"};
    default:
        return {Color(0xff55ffff), "data/textures/icons/info.png"};
    }
}

Rect reportBugButtonRect()
{
    Rect rect;
    rect.setBounds(glm::vec2(10.0f, 10.0f), glm::vec2(50.0f, 50.0f));
    return rect;
}

// Appends the child as it is and hands it back with its own type.
template <typename Element> Element* appendHudChild(Hud& hud, Element* child)
{
    hud.appendChild(child);
    return child;
}

} // namespace

Hud::Hud(Session* session) : session(session)
{
    appendHudChild(*this, new Targeter(session));
    velocityInfo = appendHudChild(*this, new VelocityInfo(session));
    hitPointInfo = appendHudChild(*this, new HitPointInfo(session));
    overheatingDisplayer = appendHudChild(*this, new OverheatingDisplayer(session));
    targetDisplayer = appendHudChild(*this, new TargetDisplayer(session));
    appendHudChild(*this, new PlayerStats(session));
    appendHudChild(*this, new WeaponTargetDisplayer(session));
    notificationDisplayer = appendHudChild(*this, new NotificationDisplayer());
    steeringIndicator = appendHudChild(*this, new SteeringIndicator(session));
    appendHudChild(*this, new HintDisplayer(session));
    appendHudChild(*this, new ShipProblems(session));
    // The chat window and the building HUD receive this HUD while it is still being constructed;
    // chatWindow and buildingHud are null until their own element's constructor has returned.
    chatWindow = appendHudChild(*this, new ChatWindow(this, session));
    buildingHud = appendHudChild(*this, new BuildingHud(this, session));
    appendHudChild(*this, new TutorialButton(session, 3));
    appendHudChild(*this, new OpenBuildingModeButton(session, 2));
    appendHudChild(*this, new OpenPauseMenuButton(session, 1));
    appendHudChild(*this, new ReportBugButton(reportBugButtonRect()));
}

void Hud::addMessage(const ChatMessage& message)
{
    // Kinds 0 and below count as chat as well.
    const int kind = message.getKind();
    // One unsigned comparison tests both ends of the range: kind 0 becomes -1 and wraps to a huge
    // number, kind 4 becomes 3, and both go to the chat; kinds 1 to 3 become 0 to 2 and pass on.
    if (unsigned(kind - 1) >= 3u)
    {
        chatWindow->addMessage(message);
        return;
    }
    playMessageSound(kind);
    const HudMessageStyle style = hudMessageStyle(kind);
    // A text contained in one already shown refreshes that entry instead of adding another,
    // although its sound has played again.
    notificationDisplayer->addTextNotification(message.text(), style.color, style.icon);
}

void Hud::showError(const std::string& text)
{
    addMessage(ChatMessage(text, "Server", "", errorKind));
}

void Hud::showWarning(const std::string& text)
{
    addMessage(ChatMessage(text, "Server", "", warningKind));
}

void Hud::showMessage(const std::string& text)
{
    addMessage(ChatMessage(text, "Server", "", infoKind));
}

void Hud::render(UIMenu&)
{
}

void Hud::playMessageSound(int kind)
{
    SoundManager* sound = SoundManager::instance();
    // Without a sound system only the sound is dropped; the caller still adds the notification.
    if (sound == nullptr)
        return;
    if (kind == errorKind)
        interfaceErrorSounds.playRandom(0.0f);
    else
        sound->play(kind == warningKind ? "interface/warning" : "interface/info", 1.0f);
}
