/*
 * Holds one node of the timing tree and prints it with its descendants. Each node owns its
 * children by value, and each child points back at its parent, so copying or moving a node must
 * redirect those pointers. Printing alternates between report, which writes a node's line, and
 * reportChildren, which picks the largest children and calls report on them one level deeper.
 */
#include "ProfilerSection.h"

#include "Format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Seconds as milliseconds with whole microseconds; halves round away from zero.
double toRoundedMilliseconds(double seconds)
{
    // 0.0012345678 s is 1234.5678 microseconds, rounded to 1235 and returned as 1.235.
    return std::round(seconds * 1000000.0) * 0.001;
}

// The share of the root in percent with one decimal.
float toRoundedShare(double seconds, double rootTotal)
{
    // One third gives 333.3, rounded to 333 and returned as 33.3.
    return float(std::round(seconds / rootTotal * 1000.0) * 0.1);
}

} // namespace

ProfilerSection::ProfilerSection(std::string name, double start, ProfilerSection* parent)
    : start(start), name(std::move(name)), parent(parent)
{
}

ProfilerSection::ProfilerSection(const ProfilerSection& other)
    : start(other.start), total(other.total), name(other.name), children(other.children)
{
    // The copied children still point at other or at nothing useful here, so they are redirected.
    // The parent is not taken over, since the copy does not belong to other's tree.
    adoptChildren();
}

ProfilerSection::ProfilerSection(ProfilerSection&& other) noexcept
    : start(other.start), total(other.total), name(std::move(other.name)), children(std::move(other.children))
{
    adoptChildren();
}

ProfilerSection& ProfilerSection::operator=(const ProfilerSection& other)
{
    if (this != &other)
    {
        // The node's own parent is left alone, because assignment changes its contents and not its
        // place in a tree.
        start = other.start;
        total = other.total;
        name = other.name;
        children = other.children;
        adoptChildren();
    }
    return *this;
}

ProfilerSection& ProfilerSection::operator=(ProfilerSection&& other) noexcept
{
    if (this != &other)
    {
        start = other.start;
        total = other.total;
        name = std::move(other.name);
        children = std::move(other.children);
        adoptChildren();
    }
    return *this;
}

void ProfilerSection::adoptChildren()
{
    // Direct children are enough: a copied child has already adopted its own children in its copy
    // operation.
    for (ProfilerSection& child : children)
        child.parent = this;
}

ProfilerSection& ProfilerSection::addChild(const std::string& childName, double childStart)
{
    return children.emplace_back(childName, childStart, this);
}

ProfilerSection* ProfilerSection::findLastChild(const std::string& childName)
{
    // Searching from the back finds the most recently added child when several share the name.
    auto found = std::find_if(children.rbegin(), children.rend(),
                              [&childName](const ProfilerSection& child) { return child.name == childName; });
    return found == children.rend() ? nullptr : &*found;
}

void ProfilerSection::report(std::ostream& stream, int32_t depth, int32_t limit, double rootTotal) const
{
    // rootTotal is handed down unchanged, so a share at any depth refers to the root and not to
    // the parent.
    writeLine(stream, depth, toRoundedShare(total, rootTotal));
    reportChildren(stream, depth + 1, limit, rootTotal);
}

void ProfilerSection::writeLine(std::ostream& stream, int32_t depth, float share) const
{
    for (int32_t level = 0; level < depth; ++level)
        stream << "  ";
    stream << ut::format("[ %s: %i ms; %i%% ]", name, toRoundedMilliseconds(total), share) << std::endl;
}

void ProfilerSection::reportChildren(std::ostream& stream, int32_t depth, int32_t limit, double rootTotal) const
{
    std::vector<const ProfilerSection*> largestFirst;
    for (const ProfilerSection& child : children)
        largestFirst.push_back(&child);
    // Sorting pointers leaves the children in recorded order, and the stable sort keeps that order
    // between equal totals.
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [](const ProfilerSection* a, const ProfilerSection* b) { return a->total > b->total; });

    // A negative limit is raised to 0 before the conversion, which would otherwise turn it into a
    // huge count. The limit holds for each section separately: of 7 children, a limit of 5 prints
    // 5.
    const std::size_t shown = std::min(largestFirst.size(), std::size_t(std::max(limit, 0)));
    for (std::size_t i = 0; i < shown; ++i)
        largestFirst[i]->report(stream, depth, limit, rootTotal);
}
