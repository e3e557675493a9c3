/*
 * A clone keeps its source's entity, while its two maps change independently afterwards.
 */
#include "Tooltip.h"

namespace cp
{

Tooltip::Tooltip(Entity* owner) : BaseComponent(owner, componentType)
{
}

BaseComponent* Tooltip::clone() const
{
    auto* copy = new Tooltip(getEntity());
    copy->texts = texts;
    copy->lines = lines;
    return copy;
}

} // namespace cp
