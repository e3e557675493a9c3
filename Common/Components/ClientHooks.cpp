/*
 * Keeps the installed hooks in a function-local static, so they are constructed at the first call,
 * even one made during static initialisation.
 */
#include "ClientHooks.h"

namespace cp
{

namespace
{

ClientHooks& hooks()
{
    static ClientHooks installed;
    return installed;
}

} // namespace

void installClientHooks(const ClientHooks& replacement)
{
    hooks() = replacement;
}

const ClientHooks& installedClientHooks()
{
    return hooks();
}

BaseComponent* createClientComponent(int type)
{
    return hooks().createComponent ? hooks().createComponent(type) : nullptr;
}

} // namespace cp
