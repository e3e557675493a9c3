/*
 * Checks that errors reach the log and, where possible, a message box. Fatal errors end the
 * process, so they run in a child process through EXPECT_EXIT, which matches the exit code and the
 * text on standard error. A presenter that writes to standard error stands in for real boxes.
 */
#include "BoxesOnStandardError.h"
#include "TemporaryFolder.h"

#include "Utilities/ErrorBox.h"
#include "Utilities/Logger.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace
{

void withoutDisplay()
{
    // Removes what the test runner's environment may have set. It is called inside the child
    // process, so the parent keeps its variables.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("VANTREL_NO_DIALOGS");
}

} // namespace

TEST(ErrorBox, FatalErrorLogsAndExitsWithOneWhenThereIsNoDisplay)
{
    TemporaryFolder folder;
    const boost::filesystem::path log = folder / "fatal.log";
    EXPECT_EXIT(
        {
            withoutDisplay();
            Logger::getInstance().initialize(log);
            fatalError("the engine failed");
        },
        ::testing::ExitedWithCode(1), "Error: the engine failed");
    // The parent reads the file that the child wrote, which shows that the message was on disk
    // when the process ended.
    EXPECT_NE(readWholeFile(log).find("| the engine failed\n"), std::string::npos);
}

TEST(ErrorBox, FatalErrorShowsAnErrorBoxWhereADisplayExists)
{
    EXPECT_EXIT(
        {
            setenv("DISPLAY", ":99", 1);
            MessageBoxPresenter::set(std::make_shared<BoxesOnStandardError>());
            fatalError("no graphics");
        },
        ::testing::ExitedWithCode(1), "box error \\[Error\\] no graphics");
}

TEST(ErrorBox, MessagesAreLoggedWithAStampAndReturn)
{
    TemporaryFolder folder;
    const boost::filesystem::path log = folder / "message.log";
    Logger::getInstance().initialize(log);
    MessageBoxPresenter::set(std::make_shared<BoxesOnStandardError>());

    // Capturing has to begin before the first message, because the presenter writes at once.
    testing::internal::CaptureStderr();
    showErrorMessage("low memory");
    EXPECT_EQ(showErrorBox("bad driver"), 1);
    const std::string boxes = testing::internal::GetCapturedStderr();
    MessageBoxPresenter::set(nullptr);

    EXPECT_EQ(boxes, "box warning [Error] low memory\nbox error [Error] bad driver\n");
    const std::string content = readWholeFile(log);
    EXPECT_NE(content.find("| low memory\n"), std::string::npos);
    EXPECT_NE(content.find("| bad driver\n"), std::string::npos);
}
