/*
 * Fills in the text and icon of the entry kinds. Most constructors and setters store a value and
 * rewrite lines at once, so assigning a public field directly leaves the old text standing; a text
 * entry instead makes its line in draw, because the colour depends on its age. makeIcon is reached
 * through getIcon on the first draw and loads an image file, makes an empty texture or renders
 * into a new one. Text, cargo, relations and crew draw that icon through drawNotificationSymbol,
 * while the others keep the base class's tinted picture.
 */
#include "NotificationKinds.h"

#include "Ildermoor/Session/InventoryItemDisplay.h"

#include "Components/Crew.h"
#include "Game/IInventoryItem.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Plans/NamedColors.h"

#include <boost/filesystem/path.hpp>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Twice the 64 px icon box in each direction, so these textures are drawn at half their size.
constexpr int notificationIconTexels = 128;

// Leaves the colour untouched, so the white rests on the default of UITooltipLine.
UITooltipLine whiteNotificationLine(const std::string& text)
{
    UITooltipLine line;
    line.text = text;
    return line;
}

UITooltipLine colouredNotificationLine(const std::string& text, const Color& colour)
{
    UITooltipLine line = whiteNotificationLine(text);
    line.color = colour;
    return line;
}

std::shared_ptr<Texture> loadNotificationIcon(const std::string& path)
{
    return std::make_shared<Texture>(boost::filesystem::path(path));
}

// Money and resource entries show text alone, yet the base draw still needs a texture. This one
// holds 128 * 128 * 4 = 65536 zero bytes, fully transparent in RGBA.
std::shared_ptr<Texture> makeEmptyNotificationIcon()
{
    auto texture = std::make_shared<Texture>();
    const std::vector<unsigned char> transparent(size_t(notificationIconTexels) * notificationIconTexels * 4, 0);
    texture->loadFromMemory(notificationIconTexels, notificationIconTexels, transparent, 4);
    return texture;
}

// Only creates the RGBA target; the caller has to render into it before it is shown. Kinds that
// use it also return true from isIconRendered, because of the row order.
std::shared_ptr<Texture> makeRenderedNotificationIcon()
{
    return std::make_shared<Texture>(notificationIconTexels, notificationIconTexels, GL_RGBA);
}

// The icon as a symbol: its shape in the colour, lifted by highlight.
void drawNotificationSymbol(const glm::vec2& lower, const glm::vec2& upper, const Texture& icon, const Color& colour,
                            float highlight, int layer)
{
    Shader shader("basic2D", "symbol");
    shader.setFloat("invert", 1.0f);
    shader.setFloat("highlight", highlight);
    // Passed by pointer, so the texture must outlive the draw below. Callers pass *getIcon(),
    // which the entry itself keeps.
    shader.setTexture("diffuseTexture", &icon);
    QuadRenderer::renderShadedRect(lower, upper, shader, colour, layer);
}

// Changes a copy, so the colour stored in the entry survives the fade. The alpha replaces the
// colour's own one and is not multiplied with it.
Color withNotificationAlpha(Color colour, float alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

// Text

NotificationDisplayer::TextNotification::TextNotification(const std::string& text, const Color& colour,
                                                           const std::string& iconPath)
    : Notification(longDuration), text(text), iconPath(iconPath), colour(colour)
{
}

// The displayer must have set age before this call. lines is rebuilt on every draw so that text
// and icon pulse together, and it is empty until the first one.
void NotificationDisplayer::TextNotification::draw(const glm::vec2& lower, const glm::vec2& upper, float alpha,
                                                   int layer)
{
    Color shown = colour;
    const float seconds = float(age);
    // The factor is 4 pi, so the absolute sine rises and falls once per 0.25 s: age 0.125 gives f
    // = 1 and white, age 0.25 gives the plain colour again. At 0.5 the sine is back near 0, so
    // leaving the branch causes no visible jump.
    if (seconds < 0.5f)
    {
        // Two pulses towards white, a quarter second each.
        const float f = std::abs(std::sin(seconds * 12.56636f));
        // Each channel moves the fraction f of its way to 1: 0.2 at f = 0.5 becomes 0.2 + 0.8 *
        // 0.5 = 0.6. The first argument of Color here is the alpha, so a pulsing entry is opaque.
        const glm::vec4 channels = shown.toVec4();
        shown = Color(1.0f, channels.r + (1.0f - channels.r) * f, channels.g + (1.0f - channels.g) * f,
                      channels.b + (1.0f - channels.b) * f);
    }
    lines = {colouredNotificationLine(text, shown)};
    // A fifth comes off each side: a 64 px box is inset by 12.8 px and leaves 38.4 px for the
    // symbol.
    const glm::vec2 inset = (upper - lower) * 0.2f;
    drawNotificationSymbol(lower + inset, upper - inset, *getIcon(), withNotificationAlpha(shown, alpha), 0.4f, layer);
}

std::shared_ptr<Texture> NotificationDisplayer::TextNotification::makeIcon() const
{
    return loadNotificationIcon(iconPath);
}

// Money

NotificationDisplayer::MoneyNotification::MoneyNotification(int amount) : Notification(shortDuration)
{
    setAmount(amount);
}

// Replaces the amount, so a caller merging entries passes the sum: 50 shown and -20 arriving takes
// setAmount(30). At 0 or less the text is still written, but isSpent then holds and the
// displayer's update removes the entry.
void NotificationDisplayer::MoneyNotification::setAmount(int value)
{
    amount = value;
    lines = {colouredNotificationLine(std::to_string(amount), Color(0.0f, 0.4f, 0.0f))};
}

std::shared_ptr<Texture> NotificationDisplayer::MoneyNotification::makeIcon() const
{
    return makeEmptyNotificationIcon();
}

// Resources

NotificationDisplayer::ResourceNotification::ResourceNotification(int amount, const Material& material)
    : Notification(shortDuration), material(material)
{
    setAmount(amount);
}

// The text colour comes from the entry's own material member, so a merge needs only the new
// amount. The constructor can call this because members are initialised before its body runs.
void NotificationDisplayer::ResourceNotification::setAmount(int value)
{
    amount = value;
    lines = {colouredNotificationLine(std::to_string(amount), material.getColor())};
}

std::shared_ptr<Texture> NotificationDisplayer::ResourceNotification::makeIcon() const
{
    return makeEmptyNotificationIcon();
}

// Inventory items

NotificationDisplayer::InventoryNotification::InventoryNotification(const IInventoryItem& item)
    : Notification(longDuration), item(item.clone())
{
    setCount(1);
}

void NotificationDisplayer::InventoryNotification::setCount(int value)
{
    count = value;
    // Clearing first also removes an old number when the count falls back to 1, where the icon
    // stands alone.
    lines.clear();
    if (count >= 2)
        lines.push_back(whiteNotificationLine(std::to_string(count)));
}

std::shared_ptr<Texture> NotificationDisplayer::InventoryNotification::makeIcon() const
{
    std::shared_ptr<Texture> texture = makeRenderedNotificationIcon();
    // Draws the clone held by the entry. As the icon is made once, a later change to item does not
    // reach the picture.
    renderInventoryItemIcon(*item, *texture);
    return texture;
}

// Colours

NotificationDisplayer::ColorNotification::ColorNotification(const Color& colour)
    : Notification(shortDuration), colour(colour)
{
    // There is no setter for this kind, so the name is looked up once, here.
    lines = {whiteNotificationLine(gut::getColorName(colour))};
}

std::shared_ptr<Texture> NotificationDisplayer::ColorNotification::makeIcon() const
{
    std::shared_ptr<Texture> texture = makeRenderedNotificationIcon();
    ui::renderColorToTexture(*texture, colour);
    return texture;
}

// Cargo

NotificationDisplayer::CargoNotification::CargoNotification(const TradingGood& good, int amount)
    : Notification(shortDuration), good(good)
{
    setAmount(amount);
}

void NotificationDisplayer::CargoNotification::setAmount(int value)
{
    amount = value;
    lines = {whiteNotificationLine(std::to_string(amount) + " " + (amount < 2 ? good.name : good.plural))};
}

// Unlike a text entry's symbol, this one fills the whole box.
void NotificationDisplayer::CargoNotification::draw(const glm::vec2& lower, const glm::vec2& upper, float alpha,
                                                    int layer)
{
    drawNotificationSymbol(lower, upper, *getIcon(), withNotificationAlpha(Color(0xffffffff), alpha), 0.0f, layer);
}

std::shared_ptr<Texture> NotificationDisplayer::CargoNotification::makeIcon() const
{
    return loadNotificationIcon(good.icon);
}

// Relations

NotificationDisplayer::RelationsNotification::RelationsNotification(int newLevel, int oldLevel,
                                                                     const std::string& factionName)
    : Notification(shortDuration), newLevel(newLevel), oldLevel(oldLevel), factionName(factionName)
{
    updateLines();
}

// The old level stays the starting point, so the text gives the whole change since the entry
// appeared: 10 to 15 and then to 12 reads as improved by 2.
void NotificationDisplayer::RelationsNotification::setNewLevel(int value)
{
    newLevel = value;
    updateLines();
}

void NotificationDisplayer::RelationsNotification::setOldLevel(int value)
{
    oldLevel = value;
    updateLines();
}

void NotificationDisplayer::RelationsNotification::updateLines()
{
    const bool improved = oldLevel < newLevel;
    // In 64 bits: levels at both ends of the int range differ by more than an int holds.
    const long long difference = std::llabs((long long)newLevel - (long long)oldLevel);
    // A line carries a single colour, so the sentence is split into pieces and only the verdict is
    // green or red.
    lines = {
        whiteNotificationLine("Relations to "),
        whiteNotificationLine(factionName),
        whiteNotificationLine(" "),
        improved ? colouredNotificationLine(" improved", Color(0.0f, 1.0f, 0.0f))
                 : colouredNotificationLine(" worsened", Color(1.0f, 0.0f, 0.0f)),
        whiteNotificationLine(" by "),
        whiteNotificationLine(std::to_string(difference)),
    };
}

void NotificationDisplayer::RelationsNotification::draw(const glm::vec2& lower, const glm::vec2& upper, float alpha,
                                                        int layer)
{
    drawNotificationSymbol(lower, upper, *getIcon(), withNotificationAlpha(Color(0.75f, 0.75f, 0.75f), alpha), 0.4f,
                           layer);
}

std::shared_ptr<Texture> NotificationDisplayer::RelationsNotification::makeIcon() const
{
    return loadNotificationIcon("data/textures/icons/shaking-hands.png");
}

// Crew

NotificationDisplayer::CrewNotification::CrewNotification(int profession, int amount)
    : Notification(shortDuration), profession(profession), amount(amount)
{
    updateLines();
}

void NotificationDisplayer::CrewNotification::setProfession(int value)
{
    profession = value;
    updateLines();
}

void NotificationDisplayer::CrewNotification::setAmount(int value)
{
    amount = value;
    updateLines();
}

void NotificationDisplayer::CrewNotification::updateLines()
{
    // Looked up before lines is touched: an unknown profession throws here and leaves the previous
    // text in place, or, from the constructor, no entry at all.
    const std::string name = cp::Crew::professionName(profession);
    // An amount of -3 reads "Lost 3". The absolute value is taken in 64 bits because the smallest
    // int, -2147483648, has no positive counterpart in an int.
    if (amount <= 0)
        lines = {whiteNotificationLine("Lost " + std::to_string(std::llabs((long long)amount)) + " " + name)};
    else
        lines = {whiteNotificationLine("Gained " + std::to_string(amount) + " " + name)};
}

void NotificationDisplayer::CrewNotification::draw(const glm::vec2& lower, const glm::vec2& upper, float alpha,
                                                   int layer)
{
    drawNotificationSymbol(lower, upper, *getIcon(), withNotificationAlpha(Color(0.75f, 0.75f, 0.75f), alpha), 0.4f,
                           layer);
}

std::shared_ptr<Texture> NotificationDisplayer::CrewNotification::makeIcon() const
{
    // Read when the icon is first made, so a setProfession after the first draw changes the text
    // but not the picture.
    return loadNotificationIcon(cp::Crew::professionIcon(profession));
}
