// A dotted version number: an optional tag word, three numbers and a build
// text ("Beta 0.8.6 r4847"). It stamps database files, names the game's own
// version and states required OpenGL versions.
//
// Text form: the tag and a blank when there is one, major.minor, ".patch" when
// patch is not 0, and " r" + build when there is a build. Reading a text takes
// "[tag] major.minor[.patch[.build]]"; the " r" form is not read back.
// Byte form: the tag (uint32 length, bytes), then major, minor, patch as
// int32; the build is neither written nor read.
//
// A plain value: any thread, no shared state.
#pragma once

#include "Serializable.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class Version : public Serializable
{
public:
    Version() = default;
    Version(int32_t major, int32_t minor, int32_t patch, std::string build);
    Version(std::string tag, int32_t major, int32_t minor, int32_t patch, std::string build);

    // After reading, build keeps the value it had before.
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    std::string tag;
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
    std::string build;
};

// The version of this build of the game: Beta 0.8.6, build 4847.
Version gameVersion();

// By major, minor, patch (signed), then build compared byte-wise as text
// ("10000" < "4847"). The tag takes no part in the order, only in equality,
// so two versions that differ only in their tag are neither < nor ==.
bool operator<(const Version& a, const Version& b);
bool operator==(const Version& a, const Version& b);
bool operator!=(const Version& a, const Version& b);
bool operator>(const Version& a, const Version& b);
bool operator<=(const Version& a, const Version& b);
bool operator>=(const Version& a, const Version& b);

std::ostream& operator<<(std::ostream& stream, const Version& version);
// Reads two words: "tag numbers" or just "numbers". Throws std::runtime_error
// "error parsing version, no input", "..., unexpected format" (not 2 to 4
// dotted pieces) or "..., expected numbers between dots", and leaves version
// unchanged then. After a single word the stream is left failed, as the
// attempt to read a second word leaves it.
std::istream& operator>>(std::istream& stream, Version& version);
