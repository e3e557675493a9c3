#include "Scripts.h"

namespace cp
{

void Scripts::CallbackReceiver::onScriptRemoving(Scripts&, Script*)
{
}

Scripts::Scripts(Entity* owner) : BaseComponent(owner, componentType)
{
}

// The sibling receivers may be deleted already when the entity goes; none
// is reached from here on.
Scripts::~Scripts()
{
    receivers.clear();
}

void Scripts::onScriptRemoving(Script* script)
{
    for (CallbackReceiver* receiver : receivers)
        receiver->onScriptRemoving(*this, script);
}

} // namespace cp
