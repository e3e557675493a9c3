// What the player sees while the client is busy. So far the plain text
// screen: a loading text on black, large, at the bottom left.
//
// The client owns the one loading screen from start-up to shut-down; it must
// go before the renderer. Threads: the main thread only.
#pragma once

#include <string>

class Client;

class LoadingScreen
{
public:
    explicit LoadingScreen(Client* client);
    virtual ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // Clears the current render target to opaque black, draws the text in
    // white ("Xolonium", 50 pixels, bold and italic) with its top-left corner
    // at (50, target height - 100), then post-processes the canvas into the
    // back buffer, where later drawing goes. Does not present. Throws
    // std::runtime_error without a reachable Rendering.
    void drawText(const std::string& text);
    // Picks what the next loading phase shows; the plain text screen has
    // nothing to change.
    void reset() {}

private:
    // The owner; kept for the picture that the full screen shows.
    Client* client;
};
