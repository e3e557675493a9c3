// The eight kinds of the notification column. Each keeps the values of its
// adder, builds its lines from them (again on every setter) and makes its
// icon on the first draw.
//
// Amounts are written as an int is streamed: digits, a leading "-" when
// negative, no grouping. Lines without a colour of their own are opaque
// white; none is bold or italic.
//
// The kinds that draw their icon as a symbol ("basic2D" with "symbol",
// invert 1, the icon as "diffuseTexture"): text (its colour, highlight 0.4,
// the middle 60 % of the box, two white pulses in its first half second),
// cargo (white, highlight 0), relations and crew (grey 0.75, highlight 0.4).
//
// Threads: the main thread only (icons are GL textures).
#pragma once

#include "NotificationDisplayer.h"

#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/TradingGood.h"

#include <memory>
#include <string>

class IInventoryItem;

class NotificationDisplayer::TextNotification final : public Notification
{
public:
    TextNotification(const std::string& text, const Color& colour, const std::string& iconPath);
    // Pulses during the first half second; the line takes the colour drawn.
    void draw(const glm::vec2& lower, const glm::vec2& upper, float alpha, int layer) override;

    std::string text;
    std::string iconPath;
    Color colour;

private:
    std::shared_ptr<Texture> makeIcon() const override;
};

class NotificationDisplayer::MoneyNotification final : public Notification
{
public:
    explicit MoneyNotification(int amount);
    void setAmount(int value);
    bool isSpent() const override { return amount <= 0; }

    int amount = 0;

private:
    std::shared_ptr<Texture> makeIcon() const override;
};

class NotificationDisplayer::ResourceNotification final : public Notification
{
public:
    ResourceNotification(int amount, const Material& material);
    void setAmount(int value);
    bool isSpent() const override { return amount <= 0; }

    Material material;
    int amount = 0;

private:
    std::shared_ptr<Texture> makeIcon() const override;
};

class NotificationDisplayer::InventoryNotification final : public Notification
{
public:
    // Keeps a clone of the item.
    explicit InventoryNotification(const IInventoryItem& item);
    // No text below 2.
    void setCount(int value);

    std::shared_ptr<IInventoryItem> item;
    int count = 1;

private:
    std::shared_ptr<Texture> makeIcon() const override;
    bool isIconRendered() const override { return true; }
};

class NotificationDisplayer::ColorNotification final : public Notification
{
public:
    explicit ColorNotification(const Color& colour);

    Color colour;

private:
    std::shared_ptr<Texture> makeIcon() const override;
    bool isIconRendered() const override { return true; }
};

class NotificationDisplayer::CargoNotification final : public Notification
{
public:
    CargoNotification(const TradingGood& good, int amount);
    // The good's name below 2, else its plural.
    void setAmount(int value);
    bool isSpent() const override { return amount <= 0; }
    void draw(const glm::vec2& lower, const glm::vec2& upper, float alpha, int layer) override;

    TradingGood good;
    int amount = 0;

private:
    std::shared_ptr<Texture> makeIcon() const override;
};

class NotificationDisplayer::RelationsNotification final : public Notification
{
public:
    RelationsNotification(int newLevel, int oldLevel, const std::string& factionName);
    void setNewLevel(int value);
    void setOldLevel(int value);
    // "Relations to <name>  improved by <n>" (or worsened), on one row.
    void updateLines();
    void draw(const glm::vec2& lower, const glm::vec2& upper, float alpha, int layer) override;

    int newLevel = 0;
    int oldLevel = 0;
    std::string factionName;

private:
    std::shared_ptr<Texture> makeIcon() const override;
};

class NotificationDisplayer::CrewNotification final : public Notification
{
public:
    CrewNotification(int profession, int amount);
    void setProfession(int value);
    void setAmount(int value);
    // "Gained %i %s", or "Lost %i %s" for 0 and less, with the singular name.
    void updateLines();
    // A loss stays shown; only a sum of exactly 0 goes.
    bool isSpent() const override { return amount == 0; }
    void draw(const glm::vec2& lower, const glm::vec2& upper, float alpha, int layer) override;

    int profession = 0;
    int amount = 0;

private:
    std::shared_ptr<Texture> makeIcon() const override;
};
