// The HUD's column of notices near the right edge of the screen: what the
// player gains or loses (money, resources, inventory items, colours, cargo,
// crew, relations) and the HUD's error, warning and info texts. Each entry is
// a 64 x 64 icon with its text to the left, lives 10 s (texts and inventory
// items 20 s), fades out over its last second and absorbs a like entry that
// arrives while it is shown: the amounts add up, its time restarts and it
// moves to the newest place.
//
// Order: notifications holds the entries oldest first (the front one was
// appended or refreshed longest ago). A new entry's start is the clock
// rounded to the whole second (halves away from zero); a refresh takes the
// clock as it is.
//
// Time: ages are seconds on the Timer's steady clock (a test's time source
// when one is installed before the displayer is made), counted from the
// displayer's construction. The time of day would jump back by a day at
// midnight and keep an entry for a day.
//
// Drawing is immediate, in the overlay pass, every frame; render draws
// nothing. The column starts 5 px inside the bottom-right corner of the
// rectangle (0, 0)-(W, H - 250) and climbs 69 px per entry, front entry
// lowest, stopping once the next row would start above y 150. Icons are made
// on an entry's first draw, so entries added and dropped unseen (the
// starting colours of a session) cost no rendering.
//
// Errors: construction and drawing without a reachable Rendering throw
// std::runtime_error; an unknown crew profession throws the crew table's
// std::runtime_error when its entry is made.
// Threads: the main thread only; no lock.
#pragma once

#include "Ildermoor/UI/UIElement.h"
#include "Ildermoor/UI/UITooltipLine.h"
#include "Utilities/Timer.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

class Color;
class IInventoryItem;
class Material;
class Texture;
class TradingGood;

class NotificationDisplayer final : public UIElement
{
public:
    // One entry: its icon, the text beside it and its life.
    class Notification
    {
    public:
        virtual ~Notification() = default;
        // The icon into the box at the alpha: the texture tinted white.
        virtual void draw(const glm::vec2& lower, const glm::vec2& upper, float alpha, int layer);
        // The icon, made on the first call.
        const std::shared_ptr<Texture>& getIcon();
        // Whether the update takes the entry away although its time is not up.
        virtual bool isSpent() const { return false; }

        // Drawn one after another on one row; a line feed starts a new row.
        std::vector<UITooltipLine> lines;
        // Seconds on the displayer's clock; 0 until the entry is appended.
        double startTime = 0.0;
        double duration = 10.0;
        // The age at the draw under way, set by the displayer before draw.
        double age = 0.0;

    protected:
        Notification() = default;
        explicit Notification(double duration) : duration(duration) {}
        virtual std::shared_ptr<Texture> makeIcon() const = 0;
        // Rendered icons hold their bottom row first.
        virtual bool isIconRendered() const { return false; }

    private:
        std::shared_ptr<Texture> icon;
    };

    class TextNotification;
    class MoneyNotification;
    class ResourceNotification;
    class InventoryNotification;
    class ColorNotification;
    class CargoNotification;
    class RelationsNotification;
    class CrewNotification;

    // Seconds a text or inventory entry lives; the others live 10 s.
    static constexpr double longDuration = 20.0;
    static constexpr double shortDuration = 10.0;
    // Icon size and the step between rows, in pixels.
    static constexpr int iconSize = 64;
    static constexpr int rowStep = iconSize + 5;
    // The column stops once a row would start above this y.
    static constexpr int topLimit = 150;

    // The rectangle from the screen size of Rendering (std::runtime_error
    // without one).
    NotificationDisplayer();

    // An empty text adds nothing; a text inside a shown text's text
    // refreshes that entry.
    void addTextNotification(const std::string& text, const Color& colour, const std::string& iconPath);
    void addMoneyNotification(int amount);
    void addResourceNotification(int amount, const Material& material);
    // The item is cloned.
    void addInventoryNotification(const std::shared_ptr<IInventoryItem>& item);
    // Every call adds an entry.
    void addColorNotification(const Color& colour);
    void addCargoNotification(const TradingGood& good, int amount);
    // Nothing for equal levels; a shown entry of the faction takes the new
    // level and keeps its old one.
    void addRelationsNotification(int newLevel, int oldLevel, const std::string& factionName);
    // Nothing for 0.
    void addCrewNotification(int profession, int amount);
    // Keeps the text entries, in their order.
    void removeNonTextNotifications();

    // The base update, then every entry whose age passed its duration, or
    // whose amount is spent, goes.
    void update() override;
    void renderOverlay() override;
    void render(UIMenu&) override {}

    const std::vector<std::shared_ptr<Notification>>& getNotifications() const { return notifications; }
    // Seconds on the displayer's clock.
    double now() const { return clock.getSeconds(); }
    // 1 up to an age of duration - 1 s, then falling to 0 over the last second.
    float getAlpha(const Notification& notification) const;
    // The top-left corners of the icons drawn, front entry first.
    std::vector<glm::vec2> getColumnRows() const;

private:
    template <typename Kind> Kind* findFirst(auto&& matches) const;
    void append(std::shared_ptr<Notification> notification);
    void refresh(Notification& notification);
    void drawEntry(Notification& notification, const glm::vec2& corner);
    void drawItemTooltipOver(const Notification& notification, const glm::vec2& corner) const;

    std::vector<std::shared_ptr<Notification>> notifications;
    Timer clock;
};
