// What the current OpenGL context is: its version, version string, vendor,
// renderer and shading-language version, and which of the extensions the
// rendering core needs it lacks.
//
// The constructor queries the current context: the version numbers through
// checked glGetIntegerv calls (which need a reachable Rendering, or they log
// the guard line), the texts through unchecked glGetString calls, a null text
// giving an empty value. When the number queries fail (a 2.x context) or give
// 0.0, "Error detecting OpenGL version, trying to parse unknown version
// string" and a line break go to the console and the log, and the numbers are
// read from the version string instead (parseVersionString).
//
// Threads: the thread of the GL context only.
#pragma once

#include "Persistence/Version.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

class ContextInformation
{
public:
    // (name, value) pairs.
    using Entries = std::vector<std::pair<std::string, std::string>>;

    ContextInformation();

    // "Version", "VersionString", "Vendor", "Renderer", "GLSL Version", in
    // this order.
    const Entries& getInformation() const { return information; }
    // Major and minor; patch 0, no tag, no build.
    const Version& getVersion() const { return version; }
    const std::string& getVersionString() const;
    // The "Renderer" entry alone, read from the current context as the
    // constructor reads it. It needs no Rendering and no loaded entry points,
    // so it can be asked before the renderer starts.
    static std::string getRenderer();

    // Per entry "<name>: <value>" and a line break; then, when a required
    // extension is missing, "Required but UNAVAILABLE OpenGL Extensions: ", a
    // line break, each missing name followed by a blank, and a line break.
    void log(std::ostream& stream) const;
    // The same over the given list of supported extensions.
    void log(std::ostream& stream, const std::vector<std::string>& extensions) const;

    // The context's extension string cut at every blank; adjacent blanks and
    // a blank at the end give empty entries, which stay.
    static std::vector<std::string> getExtensions();
    // The required extensions that getExtensions lacks, in the order of
    // getRequiredExtensions.
    std::vector<std::string> getMissingExtensions() const;
    // The same over the given list.
    static std::vector<std::string> findMissingExtensions(const std::vector<std::string>& extensions);
    static const std::vector<std::string>& getRequiredExtensions();

    // An integer, one character, an integer ("2.1 Mesa" gives 2.1); a number
    // that cannot be read is 0.
    static Version parseVersionString(const std::string& text);

private:
    Entries information;
    Version version;
};
