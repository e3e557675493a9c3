// The building clipboard: one holder for the whole process, empty until the
// first copy, so that a copied plan outlives building mode and can be pasted
// onto another craft. It holds a BlockPlan after a copy; readers accept its
// content only when it is one.
//
// Threads: the main thread only.
#pragma once

#include <memory>

class Serializable;

std::shared_ptr<Serializable>& getBuildingClipboard();
