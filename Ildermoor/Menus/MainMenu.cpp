#include "MainMenu.h"

MainMenu::MainMenu(Client* client) : client(client)
{
}
