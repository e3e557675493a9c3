// The reachable Rendering for a drawing step that changes GL state through
// it, or a clear failure when there is none (before initialisation of the
// renderer or after its end, when no context exists either).
//
// Errors: std::runtime_error "<user>: no Rendering object to draw with".
//
// Threads: the thread of the GL context only.
#pragma once

class Rendering;

Rendering& requireRendering(const char* user);
