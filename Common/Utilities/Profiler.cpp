/*
 * Builds a tree of timed sections in which current points at the innermost open one. Starting a
 * section descends to a new child and ending it climbs back to the parent, so calls must nest. The
 * root owns the tree, and once it is closed current is null, which is how the other methods tell a
 * finished tree from a running one.
 */
#include "Profiler.h"

#include <sstream>
#include <stdexcept>

Profiler::Profiler() : timer(std::make_shared<Timer>())
{
    timer->start();
}

Profiler::Profiler(const std::string& name) : Profiler()
{
    start(name);
}

void Profiler::start(const std::string& name)
{
    root = std::make_shared<ProfilerSection>(name, now());
    current = root.get();
}

void Profiler::startSection(const std::string& name)
{
    current = &requireCurrent().addChild(name, now());
}

void Profiler::resumeSection(const std::string& name)
{
    ProfilerSection* resumed = requireCurrent().findLastChild(name);
    if (!resumed)
    {
        startSection(name);
        return;
    }
    // Only the start is reset; total keeps the earlier time, so 3 ms and a later 2 ms add up to 5
    // ms.
    resumed->start = now();
    current = resumed;
}

void Profiler::endSection()
{
    if (!current)
        return;
    current->total += now() - current->start;
    current = current->parent;
}

void Profiler::addSection(const std::string& name, double seconds)
{
    // The child never becomes current, so its start of 0 is not used for timing.
    requireCurrent().addChild(name, 0.0).total = seconds;
}

double Profiler::end()
{
    if (!current || current != root.get())
        throw std::runtime_error("Not yet ended previous state");
    endSection();
    return root->total;
}

const ProfilerSection& Profiler::getResult()
{
    if (current)
        end();
    if (!root)
        throw std::runtime_error("No current section. Have you called start()?");
    return *root;
}

void Profiler::report(std::ostream& stream)
{
    const ProfilerSection& result = getResult();
    // The root is the reference for the shares, so its own is given as 100 and not computed.
    result.writeLine(stream, 0, 100.0f);
    result.reportChildren(stream, 1, reportLimit, result.total);
}

std::string Profiler::getReport()
{
    std::ostringstream text;
    report(text);
    return text.str();
}

ProfilerSection& Profiler::requireCurrent() const
{
    if (!current)
        throw std::runtime_error("No current section. Have you called start()?");
    return *current;
}
