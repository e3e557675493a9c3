// Error reports for the user: written to the log file, then shown in a modal box.
//
// The box comes from the MessageBoxPresenter in use. The default one shows an
// SDL box where a display can be reached and dialogs are not switched off
// (environment VANTREL_NO_DIALOGS=1); otherwise it only logs, so a headless
// run never blocks. Any thread may call these functions.
#pragma once

#include "MessageBoxPresenter.h"

#include <string>

// Logs the message, shows it as an error and ends the process with code 1.
[[noreturn]] void fatalError(const std::string& message);
// Logs the message and shows it as an error; returns the box's result.
int showErrorBox(const std::string& message);
// Logs the message and shows it as a warning.
void showErrorMessage(const std::string& message);
