// What the client adds to the common code: its component factory and the
// client components and scripts of entity descriptors. The client's classes
// live in a higher layer, so it installs these functions once at start-up,
// before any entity is made; until then there are no client components and
// descriptors get nothing added. Tests install fakes.
//
// Threads: installed before use and only read afterwards; no lock.
#pragma once

class EntityDescriptor;

namespace cp
{

class BaseComponent;

struct ClientHooks
{
    // A new client component of the id with no owner, owned by the caller,
    // or null for an id that the client does not make.
    BaseComponent* (*createComponent)(int type) = nullptr;
    // The bodies of EntityDescriptor::addClientComponents and addScripts.
    void (*addClientComponents)(EntityDescriptor& descriptor) = nullptr;
    void (*addScripts)(EntityDescriptor& descriptor) = nullptr;
};

// Replaces every hook; a null member means "nothing".
void installClientHooks(const ClientHooks& hooks);
const ClientHooks& installedClientHooks();

// The client factory's answer, null without one.
BaseComponent* createClientComponent(int type);

} // namespace cp
