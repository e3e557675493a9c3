// Client state 4, the credits: on a black screen the credits rise, centred,
// line by line, 50 pixels a second, until the end of the list is 350 pixels
// above the top edge or the player touches a key; then the main menu (2)
// comes back. The wheel moves the list 100 pixels per unit either way,
// without limit.
//
// The list (buildLines) comes from CreditsData: seven sections with headings
// of 35 pixels, names of 25, web addresses of 15 and spacers, the supporter
// sets three names to a line. The first line's box starts 200 pixels above
// the bottom edge; each line is drawn word-wrapped and centred in a box 1000
// pixels wide and 500 high, and the list moves on by the height the text
// took (its line count times the font's line height).
//
// Drawing goes straight into the back buffer (no canvas, no
// post-processing). The end is decided only there: a frame must be drawn
// after the list passed -350 before nextState gives 2.
//
// Threads: the main thread (the GL context's) only.
#pragma once

#include "CreditsLine.h"

#include "Ildermoor/Client/ClientState.h"

#include <set>
#include <string>
#include <vector>

struct CreditsData;

class ClientCreditsState final : public ClientState
{
public:
    // The list of CreditsData::builtIn, scrollY at the render target's
    // height minus 200.
    explicit ClientCreditsState(Client* client);

    // Any key, down or up: finished. Handled.
    bool onKeyboard(KeyboardInputEvent& event) override;
    // Every mouse event moves the list down by 100 per wheel unit. Handled.
    bool onMouse(MouseInputEvent& event) override;
    // Handled, nothing else.
    bool onText(TextInputEvent& event) override;
    void update(float timeStep) override;
    void render() override;
    // The list keeps its place; the next render centres it on the new width.
    void onResolutionChanged() override {}
    int nextState() override;
    int stateId() override;

    // The credits in display order.
    static std::vector<CreditsLine> buildLines(const CreditsData& data);
    // The names in the set's order, three to a line joined by " - ", a last
    // line of one or two; nothing for an empty set.
    static std::vector<CreditsLine> supporterLines(const std::set<std::string>& names, int fontSize);

    float getScrollY() const { return scrollY; }
    const std::vector<CreditsLine>& getLines() const { return lines; }
    bool isFinished() const { return finished; }

private:
    // Screen y at which the first line's box begins (pixels).
    float scrollY;
    std::vector<CreditsLine> lines;
    bool finished = false;
};
