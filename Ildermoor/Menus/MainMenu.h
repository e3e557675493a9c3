// The main menu's UI tree, drawn over the main menu state's background. It
// holds nothing yet.
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIMenu.h"

class Client;

class MainMenu : public UIMenu
{
public:
    // The client is not owned.
    explicit MainMenu(Client* client);

protected:
    Client* client;
};
