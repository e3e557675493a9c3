/*
 * Brackets one OpenGL call: begin prepares and warns, and end either logs that the call was
 * skipped or checks it for errors.
 */
#include "GLCheckedCall.h"

#include "GLCallObserver.h"
#include "GLEntryPoint.h"
#include "GLErrorCheck.h"
#include "Rendering.h"

#include <sstream>

void GLCheckedCall::begin() const
{
    GLCallObserver::notify(callText);
    // A note left by an unchecked call must not be taken for this one's.
    takeSkippedGLCallNote();
    if (Rendering::getInstance() == nullptr)
        logLine(": Can't call  with Rendering == nullptr");
}

void GLCheckedCall::end() const
{
    if (takeSkippedGLCallNote())
    {
        logLine(std::string(": GL entry point not loaded: ") + callText);
        // A skipped call can't have raised an error, so one still pending must not be logged under
        // its text.
        return;
    }
    checkGLError(function, line, callText);
}

void GLCheckedCall::logLine(const std::string& message) const
{
    std::ostringstream text;
    text << function << ":" << line << message << "\n";
    logGLMessage(text.str());
}
