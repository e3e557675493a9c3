// How deep the elements of an XML text nest, measured without recursion.
//
// The XML reader descends one level of recursion per nested element, so a
// hostile file of a few hundred kilobytes of nested elements overflows any
// thread's stack. Measuring first lets a loader refuse such a text before the
// reader sees it.
//
// The scan follows the reader's own grammar (comments, CDATA, processing
// instructions, DOCTYPE with its bracketed subset, quoted attribute values,
// the first zero byte as the end), so it never counts fewer levels than the
// reader would descend; it stops where the reader would stop with an error.
// Stateless apart from one scan; any thread may use it.
#pragma once

#include <cstddef>
#include <string_view>

class XmlNestingScanner
{
public:
    // The most elements open at once: 0 for a text without elements, 1 for
    // "<a/>", 2 for "<a><b/></a>".
    static int deepestNesting(std::string_view text);

private:
    explicit XmlNestingScanner(std::string_view text);

    int scan();
    // Each reads from just after the '<' of its node and leaves the position
    // after the node's end; false when the text ends or breaks the grammar
    // there, where the reader stops with an error.
    bool skipNode();
    bool skipElementStart(bool& opensContent);
    bool skipAttributes();
    bool skipClosingTag();
    bool skipDoctype();
    bool skipPast(std::string_view terminator);
    bool skipContentText();

    void skipWhile(bool (*test)(char));
    bool startsWith(std::string_view prefix) const;
    bool atEnd() const { return position >= text.size(); }
    char current() const { return atEnd() ? '\0' : text[position]; }

    std::string_view text;
    std::size_t position = 0;
    int depth = 0;
    int deepest = 0;
};
