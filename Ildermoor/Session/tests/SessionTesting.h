// A session on the test program's client, and the game keys that reach its
// player through the process's GameInput, as the session state hands them
// over: a key goes down at the start of a frame's input and stays down until
// it is released.
#pragma once

#include "Ildermoor/Client/tests/ClientTesting.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/NotificationDisplayer.h"
#include "Ildermoor/Session/Hud/NotificationKinds.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/KeyboardInputEvent.h"

#include "Plans/Material.h"
#include "Utilities/Color.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What a test reads of one notification, whatever its kind.
enum class HudNoticeKind
{
    Text,
    Money,
    Resource,
    Relations,
    Color,
    Crew,
    Cargo,
    Inventory,
};

struct HudNotice
{
    HudNoticeKind kind = HudNoticeKind::Text;
    // The text entry's text, the faction's name, the good's name.
    std::string text;
    // The text entry's or the colour entry's colour.
    ::Color color;
    // The text entry's icon path.
    std::string icon;
    // Money, resource, crew and cargo amounts, the new relation level, the item count.
    int amount = 0;
    // The old relation level; the crew profession.
    int other = 0;
    Material material;
};

inline HudNotice describeHudNotice(const NotificationDisplayer::Notification& entry)
{
    using Displayer = NotificationDisplayer;
    HudNotice notice;
    if (const auto* text = dynamic_cast<const Displayer::TextNotification*>(&entry))
    {
        notice.text = text->text;
        notice.color = text->colour;
        notice.icon = text->iconPath;
    }
    else if (const auto* money = dynamic_cast<const Displayer::MoneyNotification*>(&entry))
    {
        notice.kind = HudNoticeKind::Money;
        notice.amount = money->amount;
    }
    else if (const auto* resource = dynamic_cast<const Displayer::ResourceNotification*>(&entry))
    {
        notice.kind = HudNoticeKind::Resource;
        notice.amount = resource->amount;
        notice.material = resource->material;
    }
    else if (const auto* relations = dynamic_cast<const Displayer::RelationsNotification*>(&entry))
    {
        notice.kind = HudNoticeKind::Relations;
        notice.text = relations->factionName;
        notice.amount = relations->newLevel;
        notice.other = relations->oldLevel;
    }
    else if (const auto* colour = dynamic_cast<const Displayer::ColorNotification*>(&entry))
    {
        notice.kind = HudNoticeKind::Color;
        notice.color = colour->colour;
    }
    else if (const auto* crew = dynamic_cast<const Displayer::CrewNotification*>(&entry))
    {
        notice.kind = HudNoticeKind::Crew;
        notice.amount = crew->amount;
        notice.other = crew->profession;
    }
    else if (const auto* cargo = dynamic_cast<const Displayer::CargoNotification*>(&entry))
    {
        notice.kind = HudNoticeKind::Cargo;
        notice.text = cargo->good.name;
        notice.amount = cargo->amount;
    }
    else if (const auto* item = dynamic_cast<const Displayer::InventoryNotification*>(&entry))
    {
        notice.kind = HudNoticeKind::Inventory;
        notice.amount = item->count;
    }
    return notice;
}

class SessionOnTestClient
{
public:
    explicit SessionOnTestClient(bool buildStation = false)
        : session(std::make_unique<Session>(testClient(), buildStation, "Tester"))
    {
    }

    Session& operator*() const { return *session; }
    Session* operator->() const { return session.get(); }

    // A new frame of GameInput in which the key goes down or up.
    static void gameKey(int key, bool down)
    {
        GameInput& input = GameInput::instance();
        input.update();
        KeyboardInputEvent event(key, down ? 1 : 0);
        input.receive(event);
    }

    // The HUD's notifications, oldest first.
    std::vector<HudNotice> notifications() const
    {
        std::vector<HudNotice> notices;
        for (const auto& entry : session->getHud()->getNotificationDisplayer()->getNotifications())
            notices.push_back(describeHudNotice(*entry));
        return notices;
    }

    std::unique_ptr<Session> session;
};

// The base of a suite's fixture whose tests only read a session: they share
// one, made by the first test that asks for it and ended with the suite
// (suites run one after another, so each gets a session of its own). Making a
// session takes seconds under the sanitizers; a test of the suite that
// changes the session makes its own.
class SessionSharingSuite : public testing::Test
{
protected:
    static void TearDownTestSuite() { shared.reset(); }

    static SessionOnTestClient& sharedSession()
    {
        if (!shared)
            shared = std::make_unique<SessionOnTestClient>();
        return *shared;
    }

    // The shared session if a test of the suite has made it, else nullptr.
    static SessionOnTestClient* madeSharedSession() { return shared.get(); }

private:
    static inline std::unique_ptr<SessionOnTestClient> shared;
};
