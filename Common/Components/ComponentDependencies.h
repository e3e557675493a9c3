// Which other components an entity must carry for a component to work: for
// each component type id the ordered set of the type ids it requires. Every
// set holds EntityType (1) and Position (2); an id the table does not list
// requires just those two.
//
// completeComponents grows a holder to a complete set: a type that the
// holder has already stops there, its requirements unread; a missing one is
// added by type id through the component factory, then each of its required
// types in ascending order, depth first.
//
// Threads: the table is built on the first call (a function-local static)
// and only read afterwards; any thread.
#pragma once

#include <set>
#include <vector>

class ComponentHolder;

// The required types of the id; the reference stays valid for the whole run.
const std::set<int>& ComponentDependencies(int type);

// Adds each type of the list in turn, with what it requires. A type that no
// factory knows throws the holder's std::invalid_argument; what was added
// before stays.
void completeComponents(ComponentHolder& holder, const std::vector<int>& types);
