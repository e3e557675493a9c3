// The one Client of the test program (a process may initialise only one),
// made on first use as the program makes its own: settings.ini asks for a
// 640 x 480 window with a border, no driver warning box and a small sky
// (background and planets), in a settings
// folder of the run's own. It is deleted, with the client's shut-down, when
// the program ends.
#pragma once

class Client;

Client& testClient();
