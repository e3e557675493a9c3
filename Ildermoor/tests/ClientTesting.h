// The one Client of the test program (a process may initialise only one),
// made on first use as the program makes its own: settings.ini asks for a
// 640 x 480 window with a border and no driver warning box, in a settings
// folder of the run's own. It is deleted, with the client's shut-down, when
// the program ends. The box presenter in TestBoxes prints each box to the
// standard error.
#pragma once

#include "Utilities/MessageBoxPresenter.h"

#include <iostream>
#include <string>

class Client;

Client& testClient();

class TestBoxes : public MessageBoxPresenter
{
public:
    int show(MessageBoxKind kind, const std::string& caption, const std::string& text) override
    {
        std::cerr << "box " << (kind == MessageBoxKind::Error ? "error" : "warning") << " [" << caption << "] "
                  << text << std::endl;
        return 1;
    }
};
