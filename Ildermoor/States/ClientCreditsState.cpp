/*
 * Scrolls a prepared list of text lines up a black screen and hands back to the main menu when it
 * has passed or a key event arrives. The constructor builds the list once; update only moves
 * scrollY, and render walks the lines downward from there, letting each drawn line's height place
 * the next. Since only drawing yields those heights, render also finds the end and sets the flag
 * that nextState reads.
 */
#include "ClientCreditsState.h"

#include "CreditsData.h"

#include "Ildermoor/Client/ClientStateId.h"
#include "Ildermoor/Client/ClientStateMakers.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextAlignment.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/UI/Input/MouseInputEvent.h"
#include "Utilities/Color.h"

#include <glm/vec2.hpp>
#include <memory>

namespace
{

// Font sizes of the list.
constexpr int creditsHeadingSize = 35;
constexpr int creditsNameSize = 25;
constexpr int creditsAddressSize = 15;
constexpr int creditsSmallSupporterSize = 20;

// The first line's box starts this far above the bottom edge.
constexpr float creditsStartAboveBottom = 200.0f;
// The list is over once its end is this far above the top edge.
constexpr float creditsEndAboveTop = 350.0f;
constexpr float creditsRisePerSecond = 50.0f;
constexpr float creditsScrollPerWheelUnit = 100.0f;
// Each line is laid out in a box this wide (centred) and high.
constexpr float creditsBoxHalfWidth = 500.0f;
constexpr float creditsBoxHeight = 500.0f;

class CreditsListBuilder
{
public:
    void add(int fontSize, const std::string& text) { lines.push_back({fontSize, text}); }
    // A spacer is a line with no text; its font size is what sets the size of the gap.
    void spacers(int count, int fontSize = creditsNameSize)
    {
        for (int i = 0; i < count; ++i)
            add(fontSize, "");
    }
    void names(const std::string& name) { add(creditsNameSize, name); }
    void entry(const CreditsData::Entry& entry)
    {
        add(creditsNameSize, entry.name);
        for (const std::string& address : entry.addresses)
            add(creditsAddressSize, address);
    }
    void append(const std::vector<CreditsLine>& more) { lines.insert(lines.end(), more.begin(), more.end()); }

    std::vector<CreditsLine> lines;
};

} // namespace

// The render target must exist by now, as its height sets the start: 1080 pixels give a scrollY of
// 880.
ClientCreditsState::ClientCreditsState(Client* client)
    : ClientState(client), scrollY(requireRendering("ClientCreditsState::ClientCreditsState").getRenderTargetSize().y -
                                   creditsStartAboveBottom),
      lines(buildLines(CreditsData::builtIn()))
{
}

bool ClientCreditsState::onKeyboard(KeyboardInputEvent&)
{
    finished = true;
    return true;
}

bool ClientCreditsState::onMouse(MouseInputEvent& event)
{
    // Screen y grows downward, so a positive wheel value pushes the list back down and brings
    // earlier lines into view again.
    scrollY += creditsScrollPerWheelUnit * event.wheel;
    return true;
}

bool ClientCreditsState::onText(TextInputEvent&)
{
    return true;
}

void ClientCreditsState::update(float timeStep)
{
    // Scaling by the time step keeps the speed independent of the frame rate: a step of 0.02
    // seconds moves the list up by 1 pixel.
    scrollY -= creditsRisePerSecond * timeStep;
}

void ClientCreditsState::render()
{
    Rendering& rendering = requireRendering("ClientCreditsState::render");
    rendering.setRenderTarget(rendering.getBackBuffer());
    rendering.enableZBuffer();
    rendering.clear(Color(0xff000000u));
    // With a target 1920 pixels wide the middle is 960 and the boxes span x from 460 to 1460.
    const float middle = rendering.getRenderTargetSize().x / 2.0f;
    const Color white(0xffffffffu);

    float y = scrollY;
    for (const CreditsLine& line : lines)
    {
        const TextRenderer text("Xolonium", line.fontSize, false, false);
        y += float(text.render(line.text, glm::vec2(middle - creditsBoxHalfWidth, y),
                               glm::vec2(middle + creditsBoxHalfWidth, y + creditsBoxHeight),
                               TextAlignment::WordWrap | TextAlignment::Center, white, 0));
    }
    // Here y is the end of the whole list. If the lines take 3000 pixels in all, scrollY has to
    // fall below -3350; from a start at 880 that is 4230 pixels, or 84.6 seconds without the
    // wheel.
    if (y < -creditsEndAboveTop)
        finished = true;
}

int ClientCreditsState::nextState()
{
    return finished ? int(ClientStateId::MainMenu) : stateId();
}

int ClientCreditsState::stateId()
{
    return int(ClientStateId::Credits);
}

std::vector<CreditsLine> ClientCreditsState::buildLines(const CreditsData& data)
{
    CreditsListBuilder list;
    list.add(creditsHeadingSize, "Design & Development");
    list.names(data.design);
    list.spacers(2);

    list.add(creditsHeadingSize, "Engine Development");
    for (const std::string& name : data.engine)
        list.names(name);
    list.spacers(3);

    list.add(creditsHeadingSize, "Music By");
    list.entry(data.music);
    list.spacers(3);

    list.add(creditsHeadingSize, "Graphics");
    list.names("Icons By");
    list.entry(data.icons);
    list.spacers(1);
    list.entry(data.furtherGraphics);
    list.spacers(3);

    list.add(creditsHeadingSize, "Sound Effects");
    for (size_t i = 0; i < data.soundEffects.size(); ++i)
    {
        list.entry(data.soundEffects[i]);
        if (i + 1 < data.soundEffects.size())
            list.spacers(1, creditsAddressSize);
    }
    list.spacers(2);

    list.add(creditsHeadingSize, "Backers:");
    list.append(supporterLines(data.backers, creditsNameSize));
    list.spacers(1);
    list.append(supporterLines(data.supporters, creditsSmallSupporterSize));
    list.spacers(2);

    list.add(creditsHeadingSize, "Special Thanks To:");
    for (const std::string& name : data.specialThanks)
        list.names(name);
    list.names(data.closingLine);
    for (const std::string& line : data.smallClosingLines)
        list.add(creditsSmallSupporterSize, line);
    return list.lines;
}

std::vector<CreditsLine> ClientCreditsState::supporterLines(const std::set<std::string>& names, int fontSize)
{
    std::vector<CreditsLine> result;
    std::string line;
    int onLine = 0;
    // The set yields its names sorted and without duplicates. For A, B, C, D and E the loop stores
    // "A - B - C" when the third name arrives, then starts a fresh line that ends as "D - E".
    for (const std::string& name : names)
    {
        line += onLine == 0 ? name : " - " + name;
        if (++onLine == 3)
        {
            result.push_back({fontSize, line});
            line.clear();
            onLine = 0;
        }
    }
    // Stores the incomplete last line. With a count divisible by three, or no names, nothing is
    // left over and no empty line is added.
    if (onLine > 0)
        result.push_back({fontSize, line});
    return result;
}

// Ties the credits id to a maker of this state; the maker ignores its second argument.
const ClientStateRegistrar creditsMaker(int(ClientStateId::Credits), [](Client& client, ClientState*)
                                        { return std::make_unique<ClientCreditsState>(&client); });
