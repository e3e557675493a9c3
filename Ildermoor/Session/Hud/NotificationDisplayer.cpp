/*
 * Keeps a list of short-lived notifications and draws them as a column of icons with text beside
 * them. Most add operations first look for a shown entry of the same kind and subject, merge the
 * news into it and move it to the back of the list; otherwise they append a new one. Updating
 * drops entries that are past their time or spent, and drawing derives row and opacity from list
 * order and age. List order therefore decides which entries get a row.
 */
#include "NotificationDisplayer.h"

#include "Ildermoor/Session/InventoryItemDisplay.h"
#include "NotificationKinds.h"

#include "Game/IInventoryItem.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/UI/Tooltip.h"
#include "Ildermoor/UI/UITooltip.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/TradingGood.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Notification

void NotificationDisplayer::Notification::draw(const glm::vec2& lower, const glm::vec2& upper, float alpha, int)
{
    Color tint(0xffffffff);
    tint.setAlpha(alpha);
    // The raw pointer stays good during the draw because getIcon keeps the texture in the
    // notification.
    const Texture* texture = getIcon().get();
    if (isIconRendered())
        QuadRenderer::renderRenderedTexture(lower, upper, tint, texture, 0);
    else
        QuadRenderer::renderTexture(lower, upper, tint, texture, 0);
}

// The icon is made on first use and then kept. If makeIcon returns null, the next call tries
// again.
const std::shared_ptr<Texture>& NotificationDisplayer::Notification::getIcon()
{
    if (icon == nullptr)
        icon = makeIcon();
    return icon;
}

// NotificationDisplayer

NotificationDisplayer::NotificationDisplayer()
{
    const glm::vec2 screen = requireRendering("NotificationDisplayer").getResolution();
    lower = glm::vec2(0.0f);
    // The column is built up from the lower right corner of this area, so the bottom 250 pixels of
    // the screen stay free of it.
    upper = glm::vec2(screen.x, screen.y - 250.0f);
    clock.start();
}

// Searches from the front and returns the first entry that both has the requested type and
// satisfies the predicate. The result is a plain pointer into the list, which keeps ownership, so
// it is valid only while the entry remains there.
template <typename Kind> Kind* NotificationDisplayer::findFirst(auto&& matches) const
{
    for (const std::shared_ptr<Notification>& notification : notifications)
        if (auto* kind = dynamic_cast<Kind*>(notification.get()); kind != nullptr && matches(*kind))
            return kind;
    return nullptr;
}

void NotificationDisplayer::append(std::shared_ptr<Notification> notification)
{
    // std::round takes halves away from zero.
    notification->startTime = std::round(now());
    notifications.push_back(std::move(notification));
}

// Restarts the entry's time and moves it to the back, keeping the order of the others: refreshing
// A in A, B, C gives B, C, A. The entry must be in the list, since the rotation steps one past the
// place found; the add operations ensure this by passing what findFirst returned.
void NotificationDisplayer::refresh(Notification& notification)
{
    notification.startTime = now();
    const auto place = std::find_if(notifications.begin(), notifications.end(),
                                    [&](const std::shared_ptr<Notification>& shown) { return shown.get() == &notification; });
    std::rotate(place, place + 1, notifications.end());
}

void NotificationDisplayer::addTextNotification(const std::string& text, const Color& colour,
                                                const std::string& iconPath)
{
    // An empty text is contained in every string, so without this test it would refresh the first
    // text entry shown.
    if (text.empty())
        return;
    // The test is containment, not equality: "low energy" refreshes a shown "Warning: low energy",
    // but the longer text arriving after the shorter one gets its own entry.
    if (auto* shown = findFirst<TextNotification>([&](const TextNotification& entry)
                                                  { return entry.text.find(text) != std::string::npos; }))
    {
        refresh(*shown);
        return;
    }
    append(std::make_shared<TextNotification>(text, colour, iconPath));
}

void NotificationDisplayer::addMoneyNotification(int amount)
{
    if (auto* shown = findFirst<MoneyNotification>([](const MoneyNotification&) { return true; }))
    {
        // Amounts add up with their signs: 100 followed by -30 leaves one entry of 70.
        shown->setAmount(shown->amount + amount);
        refresh(*shown);
        return;
    }
    append(std::make_shared<MoneyNotification>(amount));
}

void NotificationDisplayer::addResourceNotification(int amount, const Material& material)
{
    // Entries are kept apart by material, so amounts of different materials do not mix.
    if (auto* shown = findFirst<ResourceNotification>([&](const ResourceNotification& entry)
                                                      { return entry.material == material; }))
    {
        shown->setAmount(shown->amount + amount);
        refresh(*shown);
        return;
    }
    append(std::make_shared<ResourceNotification>(amount, material));
}

void NotificationDisplayer::addInventoryNotification(const std::shared_ptr<IInventoryItem>& item)
{
    if (item == nullptr)
        return;
    // Items that compare equal share one entry, whose count goes up by one for each further item.
    if (auto* shown = findFirst<InventoryNotification>([&](const InventoryNotification& entry)
                                                       { return entry.item->equals(*item); }))
    {
        shown->setCount(shown->count + 1);
        refresh(*shown);
        return;
    }
    append(std::make_shared<InventoryNotification>(*item));
}

void NotificationDisplayer::addColorNotification(const Color& colour)
{
    // Colours are not merged: the same colour added twice gives two entries.
    append(std::make_shared<ColorNotification>(colour));
}

void NotificationDisplayer::addCargoNotification(const TradingGood& good, int amount)
{
    if (auto* shown = findFirst<CargoNotification>([&](const CargoNotification& entry) { return entry.good == good; }))
    {
        shown->setAmount(shown->amount + amount);
        refresh(*shown);
        return;
    }
    append(std::make_shared<CargoNotification>(good, amount));
}

void NotificationDisplayer::addRelationsNotification(int newLevel, int oldLevel, const std::string& factionName)
{
    // An unchanged level neither adds an entry nor extends the time of one already shown.
    if (newLevel == oldLevel)
        return;
    if (auto* shown = findFirst<RelationsNotification>([&](const RelationsNotification& entry)
                                                       { return entry.factionName == factionName; }))
    {
        // The old level stays: the entry shows the whole change since it appeared.
        shown->setNewLevel(newLevel);
        refresh(*shown);
        return;
    }
    append(std::make_shared<RelationsNotification>(newLevel, oldLevel, factionName));
}

void NotificationDisplayer::addCrewNotification(int profession, int amount)
{
    // A zero change is ignored before the search, so it does not restart a shown entry's time
    // either.
    if (amount == 0)
        return;
    if (auto* shown = findFirst<CrewNotification>([&](const CrewNotification& entry)
                                                  { return entry.profession == profession; }))
    {
        shown->setAmount(shown->amount + amount);
        refresh(*shown);
        return;
    }
    append(std::make_shared<CrewNotification>(profession, amount));
}

void NotificationDisplayer::removeNonTextNotifications()
{
    // The cast yields null for entries of other kinds, and those are the ones erased; text entries
    // keep their order and times.
    std::erase_if(notifications, [](const std::shared_ptr<Notification>& shown)
                  { return dynamic_cast<const TextNotification*>(shown.get()) == nullptr; });
}

void NotificationDisplayer::update()
{
    UIElement::update();
    // The time is read once so that all entries are judged against the same moment.
    const double time = now();
    std::erase_if(notifications, [&](const std::shared_ptr<Notification>& shown)
                  { return time - shown->startTime > shown->duration || shown->isSpent(); });
}

// Opaque until one time unit before the end, then falling linearly. With a duration of 5 the fade
// starts at age 4, age 4.25 gives 0.75, and from 5 on it is 0; the lower bound covers an entry
// that is overdue but not yet removed by update.
float NotificationDisplayer::getAlpha(const Notification& notification) const
{
    const double fadeStart = notification.duration - 1.0;
    const double age = now() - notification.startTime;
    if (age <= fadeStart)
        return 1.0f;
    return float(std::max(0.0, 1.0 - (age - fadeStart)));
}

// Gives the upper left icon corner of each entry that fits, the front of the list at the bottom
// and later ones above it. The result can be shorter than the list; entries beyond it are not
// drawn until they move forward.
std::vector<glm::vec2> NotificationDisplayer::getColumnRows() const
{
    std::vector<glm::vec2> rows;
    // The casts cut the corner to whole pixels.
    glm::vec2 corner(float(int(upper.x - rowStep)), float(int(upper.y - rowStep)));
    for (size_t entry = 0; entry < notifications.size(); ++entry)
    {
        rows.push_back(corner);
        corner.y -= float(rowStep);
        // The front entry stands even when its row lies above the limit.
        if (corner.y < float(topLimit))
            break;
    }
    return rows;
}

void NotificationDisplayer::renderOverlay()
{
    if (notifications.empty())
        return;
    requireRendering("NotificationDisplayer::renderOverlay").setBlendMode(Rendering::BlendMode::Alpha);
    const std::vector<glm::vec2> rows = getColumnRows();
    // The loop runs over the rows, not the notifications, because there may be fewer rows; equal
    // indices belong together.
    for (size_t entry = 0; entry < rows.size(); ++entry)
        drawEntry(*notifications[entry], rows[entry]);
}

void NotificationDisplayer::drawEntry(Notification& notification, const glm::vec2& corner)
{
    const float alpha = getAlpha(notification);
    UITooltip text;
    // Each line is copied so that the fading alpha does not overwrite the colour stored in the
    // notification.
    for (UITooltipLine line : notification.lines)
    {
        line.color.setAlpha(alpha);
        text.addLine(line);
    }
    // The text ends at the icon's left edge, centred on it.
    const glm::vec2 size = text.getSize();
    // A text 120 wide beside an icon at x = 1800 starts at x = 1680.
    text.draw(int(corner.x - size.x), int(corner.y + float(iconSize / 2) - size.y / 2.0f), false, layer);

    // The age is set before the call so that the notification's own draw can rely on the current
    // value.
    notification.age = now() - notification.startTime;
    notification.draw(corner, corner + glm::vec2(float(iconSize)), alpha, layer);
    drawItemTooltipOver(notification, corner);
}

void NotificationDisplayer::drawItemTooltipOver(const Notification& notification, const glm::vec2& corner) const
{
    const auto* inventory = dynamic_cast<const InventoryNotification*>(&notification);
    if (inventory == nullptr)
        return;
    // The comparisons are strict, so a mouse position exactly on the icon's edge does not count as
    // over it.
    const bool over = corner.x < mousePosition.x && mousePosition.x < corner.x + float(iconSize) &&
                      corner.y < mousePosition.y && mousePosition.y < corner.y + float(iconSize);
    if (!over)
        return;
    Tooltip tooltip = makeTooltip(*inventory->item);
    tooltip.drawMouseTooltip(mousePosition);
}
