// The HUD's list of notifications, for now a placeholder that keeps what it
// is given, in arrival order, and draws nothing: text notifications (text,
// colour, icon path; an empty text is ignored, a text already listed is
// refreshed, not added again) and the notices of money, resources,
// relations, colours, crew and cargo.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"

#include <string>
#include <vector>

class NotificationDisplayer final : public UIElement
{
public:
    enum class Kind
    {
        Text,
        Money,
        Resource,
        Relations,
        Color,
        Crew,
        Cargo,
    };

    struct Notification
    {
        Kind kind = Kind::Text;
        std::string text;
        ::Color color;
        std::string icon;
        // Money, resource, crew and cargo amounts; the new relation level.
        int amount = 0;
        // The old relation level; the crew profession.
        int other = 0;
        Material material;
    };

    void addTextNotification(const std::string& text, const ::Color& color, const std::string& icon);
    void addMoneyNotification(int amount);
    void addResourceNotification(int amount, const Material& material);
    void addRelationsNotification(int newLevel, int oldLevel, const std::string& factionName);
    void addColorNotification(const ::Color& color);
    void addCrewNotification(int profession, int delta);
    void addCargoNotification(const std::string& good, int amount);
    // Keeps only the text notifications.
    void removeNonTextNotifications();

    const std::vector<Notification>& getNotifications() const { return notifications; }
    void render(UIMenu&) override {}

private:
    std::vector<Notification> notifications;
};
