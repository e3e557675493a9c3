/*
 * Turns each call into a Notification at the end of one list, which getNotifications hands out in
 * that order. A text entry is known by its text, so repeating it changes the entry where it
 * stands, while the other kinds add a new entry at each call: two gains of 5 stay two entries. The
 * fields amount, other and text change their meaning with the kind, so a reader has to look at
 * kind first.
 */
#include "NotificationDisplayer.h"

#include <algorithm>

void NotificationDisplayer::addTextNotification(const std::string& text, const ::Color& color, const std::string& icon)
{
    if (text.empty())
        return;
    // The kind is compared too, because relation and cargo notices keep a faction's or good's name
    // in text, which could equal a message.
    const auto listed =
        std::find_if(notifications.begin(), notifications.end(),
                     [&](const Notification& shown) { return shown.kind == Kind::Text && shown.text == text; });
    if (listed != notifications.end())
    {
        listed->color = color;
        listed->icon = icon;
        return;
    }
    Notification notification;
    notification.text = text;
    notification.color = color;
    notification.icon = icon;
    notifications.push_back(notification);
}

void NotificationDisplayer::addMoneyNotification(int amount)
{
    // The amount is listed as given, so a loss is negative and 0 is not filtered out.
    Notification notification;
    notification.kind = Kind::Money;
    notification.amount = amount;
    notifications.push_back(notification);
}

void NotificationDisplayer::addResourceNotification(int amount, const Material& material)
{
    Notification notification;
    notification.kind = Kind::Resource;
    notification.amount = amount;
    notification.material = material;
    notifications.push_back(notification);
}

void NotificationDisplayer::addRelationsNotification(int newLevel, int oldLevel, const std::string& factionName)
{
    Notification notification;
    notification.kind = Kind::Relations;
    notification.amount = newLevel;
    notification.other = oldLevel;
    notification.text = factionName;
    notifications.push_back(notification);
}

void NotificationDisplayer::addColorNotification(const ::Color& color)
{
    Notification notification;
    notification.kind = Kind::Color;
    notification.color = color;
    notifications.push_back(notification);
}

void NotificationDisplayer::addCrewNotification(int profession, int delta)
{
    Notification notification;
    notification.kind = Kind::Crew;
    // The change goes into amount and the profession into other, the reverse of the parameter
    // order.
    notification.amount = delta;
    notification.other = profession;
    notifications.push_back(notification);
}

void NotificationDisplayer::addCargoNotification(const std::string& good, int amount)
{
    Notification notification;
    notification.kind = Kind::Cargo;
    notification.amount = amount;
    notification.text = good;
    notifications.push_back(notification);
}

void NotificationDisplayer::removeNonTextNotifications()
{
    std::erase_if(notifications, [](const Notification& shown) { return shown.kind != Kind::Text; });
}
