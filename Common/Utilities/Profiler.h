// Times named, nested sections of work as a tree: a root for the whole span
// (one frame, say) and sections for its steps, in wall-clock seconds.
//
//     Profiler profiler("root");
//     profiler.startSection("render");
//     ...
//     profiler.endSection();
//     history.add(profiler.getResult());
//
// The report lists each section as "[ name: <ms> ms; <share of the root>% ]",
// the five largest children of each section, largest first.
// Not thread-safe: used by the one thread that owns it.
#pragma once

#include "ProfilerSection.h"
#include "Timer.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class Profiler
{
public:
    Profiler();
    // A profiler that has started a root of that name.
    explicit Profiler(const std::string& name);

    // A new root, replacing the previous tree, now current.
    void start(const std::string& name);
    // A new section in the current one, now current. Throws std::runtime_error
    // "No current section. Have you called start()?" when nothing is open.
    void startSection(const std::string& name);
    // Reopens the current section's last child of that name (its time keeps
    // adding up), or starts a new one.
    void resumeSection(const std::string& name);
    // Closes the current section; its parent becomes current. Nothing open: nothing happens.
    void endSection();
    // A finished child of the given seconds in the current section.
    void addSection(const std::string& name, double seconds);
    // A section is open, so startSection may be called.
    bool isRunning() const { return current != nullptr; }

    // Closes the root, which must be the current section, and returns its
    // seconds. Throws std::runtime_error "Not yet ended previous state" otherwise.
    double end();
    // The root, closed first if it is still open (see end()).
    const ProfilerSection& getResult();
    // The report of the tree, the root closed first if it is still open.
    void report(std::ostream& stream);
    std::string getReport();

private:
    double now() const { return timer->getSeconds(); }
    ProfilerSection& requireCurrent() const;

    int32_t reportLimit = 5;
    std::shared_ptr<ProfilerSection> root;
    ProfilerSection* current = nullptr;
    std::shared_ptr<Timer> timer;
};
