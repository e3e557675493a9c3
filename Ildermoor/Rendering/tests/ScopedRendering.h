// For one test, a Rendering of the test's own (caches that know nothing yet)
// or none at all is the reachable one; the environment's comes back at the end.
#pragma once

#include "RenderingTestAccess.h"

#include <cstddef>

class ScopedRendering
{
public:
    ScopedRendering() : previous(RenderingTestAccess::exchangeInstance(&rendering)) {}
    explicit ScopedRendering(std::nullptr_t) : previous(RenderingTestAccess::exchangeInstance(nullptr)) {}
    ~ScopedRendering() { RenderingTestAccess::exchangeInstance(previous); }
    ScopedRendering(const ScopedRendering&) = delete;
    ScopedRendering& operator=(const ScopedRendering&) = delete;

    Rendering& operator*() { return rendering; }
    Rendering* operator->() { return &rendering; }

private:
    Rendering rendering;
    Rendering* previous;
};
