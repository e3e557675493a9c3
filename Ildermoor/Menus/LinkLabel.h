// A label that opens a web address when pressed, in the link colours: blue
// (0, 0.5, 1), white while the mouse is over it, and underlined by two
// pixel rows just below its first line of text, as wide as the text.
//
// A press opens the address with openInShell only when the mouse is inside
// the label's rectangle (a container offers presses elsewhere too).
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/Widgets/UILabel.h"

#include <glm/vec2.hpp>
#include <string>

class LinkLabel final : public UILabel
{
public:
    LinkLabel(const std::string& text, int flags, int fontSize, const glm::vec2& lower, const glm::vec2& upper,
              std::string url);

    // The label, then the underline.
    void render(UIMenu& menu) override;

    const std::string& getUrl() const { return url; }

    static Color linkColor() { return Color(0.0f, 0.5f, 1.0f); }
    static Color hoverColor() { return Color(1.0f, 1.0f, 1.0f); }

protected:
    bool onMouseDown(int button) override;
    bool onMouseEnter() override;
    bool onMouseLeave() override;

private:
    std::string url;
};
