// The HUD's help button among the quick buttons ("help.png"): disabled for
// its whole life, so it never highlights and takes no click; its tooltip is
// one empty run.
//
// Threads: the main thread only.
#pragma once

#include "QuickMenuButton.h"

class Session;

class TutorialButton final : public QuickMenuButton
{
public:
    TutorialButton(Session* session, int slot);

    Session* getSession() const { return session; }

private:
    // Not owned.
    Session* session;
};
