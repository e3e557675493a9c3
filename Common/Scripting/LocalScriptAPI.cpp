/*
 * Passes the script to a temporary ClientScriptAPI that lives just for the call.
 */
#include "LocalScriptAPI.h"

#include "ClientScriptAPI.h"

void LocalScriptAPI::registerTo(Script& script)
{
    ClientScriptAPI().registerTo(script);
}
