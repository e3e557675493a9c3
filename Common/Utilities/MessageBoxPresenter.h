// Shows modal message boxes; replaceable so that tests and headless runs
// can observe the boxes without blocking.
#pragma once

#include <memory>
#include <string>

enum class MessageBoxKind
{
    Error,
    Warning,
};

class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;
    // Blocks until the user closes the box; returns the pressed button (1 for OK,
    // 0 when no box could be shown).
    virtual int show(MessageBoxKind kind, const std::string& caption, const std::string& text) = 0;

    // The presenter in use; the default one until another is set.
    static std::shared_ptr<MessageBoxPresenter> get();
    // Replaces the presenter in use; nullptr restores the default.
    static void set(std::shared_ptr<MessageBoxPresenter> presenter);
};
