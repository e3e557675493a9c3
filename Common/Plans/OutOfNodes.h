// The error of a spatial tree that needs more cells than it may hold.
//
// BspTree grows its cell store and stops splitting at its cell limit instead
// of failing, so building a tree never throws it; the type stays for code
// that budgets cells of its own.
#pragma once

#include <exception>

namespace ut
{

class out_of_nodes : public std::exception
{
};

} // namespace ut
