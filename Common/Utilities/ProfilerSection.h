// One node of a profiler's tree of timed sections: a name, the seconds it
// took and the sections nested in it, in the order they were opened.
//
// Copies are deep. Children keep their addresses while siblings are added,
// so the parent links of a live tree stay valid; a copy's root has no parent.
// Not thread-safe: one owner at a time.
#pragma once

#include <cstdint>
#include <list>
#include <ostream>
#include <string>

class ProfilerSection
{
public:
    ProfilerSection() = default;
    ProfilerSection(std::string name, double start, ProfilerSection* parent = nullptr);
    ProfilerSection(const ProfilerSection& other);
    ProfilerSection(ProfilerSection&& other) noexcept;
    ProfilerSection& operator=(const ProfilerSection& other);
    ProfilerSection& operator=(ProfilerSection&& other) noexcept;

    // A new open child {start, total 0, name} at the end of the children.
    ProfilerSection& addChild(const std::string& name, double start);
    // The last child of that name, or null.
    ProfilerSection* findLastChild(const std::string& name);

    // This section's line at the depth, then its largest children (at most
    // limit of them, largest first) one level deeper, recursively. Shares
    // are of rootTotal.
    void report(std::ostream& stream, int32_t depth, int32_t limit, double rootTotal) const;
    // The line "[ name: <ms> ms; <share>% ]" indented by depth, and a line end.
    void writeLine(std::ostream& stream, int32_t depth, float share) const;
    // The largest children, reported at the depth.
    void reportChildren(std::ostream& stream, int32_t depth, int32_t limit, double rootTotal) const;

    // Seconds on the profiler's timer when the section was last opened or resumed.
    double start = 0.0;
    // Seconds accumulated over every closing.
    double total = 0.0;
    std::string name;
    std::list<ProfilerSection> children;
    ProfilerSection* parent = nullptr;

private:
    void adoptChildren();
};
