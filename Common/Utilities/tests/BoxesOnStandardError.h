// Stands in for the user at message boxes: reports each box on the standard
// error as "box error [<caption>] <text>" (or "box warning ...") and closes
// it at once with OK. Install it with MessageBoxPresenter::set.
#pragma once

#include "Utilities/MessageBoxPresenter.h"

#include <iostream>
#include <string>

class BoxesOnStandardError : public MessageBoxPresenter
{
public:
    int show(MessageBoxKind kind, const std::string& caption, const std::string& text) override
    {
        std::cerr << "box " << (kind == MessageBoxKind::Error ? "error" : "warning") << " [" << caption << "] "
                  << text << std::endl;
        return 1;
    }
};
