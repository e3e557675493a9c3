// What an element asks of the menu whose priority element it is (UIMenu):
// to let go of it, as when it is deleted, or to take the priority back and
// tell it, as when it leaves the tree. Elements reach their menu through
// this, so that the element tree needs nothing of the menu above it.
//
// Keepers are never deleted through this interface, so it has no virtual
// destructor. Threads: the main thread only.
#pragma once

class IPriorityKeeper
{
public:
    // No priority element any more; it is told nothing.
    virtual void clearPriorityElement() = 0;
    // No priority element any more, and the one it was is told
    // (UIElement::onPriorityLost); nothing without one.
    virtual void takeBackPriority() = 0;

protected:
    ~IPriorityKeeper() = default;
};
