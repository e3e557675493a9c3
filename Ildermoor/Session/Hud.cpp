/*
 * Routes each message for the player to one of two child elements. The three show functions wrap
 * their text in a ChatMessage and call addMessage, which hands it to the chat window or plays a
 * sound and adds a text notification. The constructor makes both children, so addMessage uses
 * their pointers without a check.
 */
#include "Hud.h"

#include "ChatWindow.h"
#include "Ildermoor/Sound/SoundCollection.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Messages/ChatMessage.h"
#include "NotificationDisplayer.h"

namespace
{

struct HudMessageStyle
{
    Color color;
    const char* icon;
};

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

const SoundCollection& hudErrorSounds()
{
    static const SoundCollection sounds("interface/error%i", 1, 2, 300.0f, 1.0f);
    return sounds;
}

} // namespace

Hud::Hud(Session* session) : session(session)
{
    notificationDisplayer = static_cast<NotificationDisplayer*>(addChild(new NotificationDisplayer()));
    chatWindow = static_cast<ChatWindow*>(addChild(new ChatWindow()));
}

void Hud::addMessage(const ChatMessage& message)
{
    // Kinds 0 and below count as chat as well.
    const int kind = message.getKind();
    // One comparison covers the range 1 to 3: kind 3 gives 2 and is a notification, kind 4 gives 3
    // and is chat, and kind 0 gives -1, which turns into the largest unsigned value and so is chat
    // too.
    if (unsigned(kind - 1) >= 3u)
    {
        chatWindow->addMessage(message);
        return;
    }
    playMessageSound(kind);
    const HudMessageStyle style = hudMessageStyle(kind);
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
    // Only the sound is skipped here; addMessage still shows the notification.
    if (sound == nullptr)
        return;
    if (kind == errorKind)
        hudErrorSounds().playRandom(0.0f);
    else
        sound->play(kind == warningKind ? "interface/warning" : "interface/info", 1.0f);
}
