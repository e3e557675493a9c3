// Something that wants to see every checked GL call as it is made, by its call
// text: tests install one to assert which calls a step makes, or that it makes
// none. While none is installed a checked call pays one pointer test for it.
//
// Threads: the thread of the GL context only; nothing is locked.
#pragma once

class GLCallObserver
{
public:
    // Makes the observer the one that checked calls report to (null for
    // none) and returns the one it replaces.
    static GLCallObserver* install(GLCallObserver* observer)
    {
        GLCallObserver* previous = current;
        current = observer;
        return previous;
    }

    static void notify(const char* callText)
    {
        if (current != nullptr)
            current->onCheckedCall(callText);
    }

    // Called before the call is made, also for a call that is then skipped.
    virtual void onCheckedCall(const char* callText) = 0;

protected:
    ~GLCallObserver() = default;

private:
    inline static GLCallObserver* current = nullptr;
};
