// The packet that ends the worker thread taking it. Pools send one per thread
// they want to lose; workers recognise it by its type, not by its priority.
// Its lowest possible priority lets a priority pool finish all real work first.
#pragma once

#include "WorkPacket.h"

#include <limits>

namespace ut
{

class PoisonPill : public WorkPacket
{
public:
    void work() override {}
    double getPriority() const override { return -std::numeric_limits<double>::infinity(); }
};

} // namespace ut
