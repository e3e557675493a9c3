// Where saved ships lie: the folder "ships" of the settings folder, one XML
// file of a block plan per ship, named ship0.xml, ship1.xml, ... when the
// user saves one (the building mode's automatic saves choose their own names).
//
// Both functions create the folder (and the settings folder) when it is
// missing, on every call. findFreeFileName's std::runtime_error "no name
// found" leaves makeShipFileName when ship0.xml to ship99999.xml all exist.
// Threads: the main thread; no lock (the file system decides a race).
#pragma once

#include <boost/filesystem/path.hpp>

boost::filesystem::path getShipsFolder();
// The first of ship0.xml, ship1.xml, ... in the ships folder that does not exist.
boost::filesystem::path makeShipFileName();
