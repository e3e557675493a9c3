// An entry of a list that stands for one position of the player's
// inventory holding a turret: what the turret brush and the turret list's
// sorter ask of it. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UISelectionItem.h"

#include <memory>

class TurretTemplate;

class BaseTurretSelectionItem : public UISelectionItem
{
public:
    // The inventory position.
    virtual int getIndex() const = 0;
    // The turret stored at the position; null when it holds none (any more).
    virtual std::shared_ptr<TurretTemplate> getTurretTemplate() const = 0;
};
