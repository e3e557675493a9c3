// A set of components, at most one per component type id, owned by the
// holder and found by type. Every walk over the components runs in ascending
// type id, so the order between components is fixed by their ids.
//
// Lookup by class: get<T> and tryGet<T> take the id from T's constant
// componentType and convert the component stored under it to T, so a class
// derived from T is found too. get<T> of a missing id writes "Component " +
// name + " not found" with a line end to the standard output and throws
// std::runtime_error with that text; a component of another class throws
// std::bad_cast. tryGet<T> answers null in both cases.
//
// Threads: one thread at a time; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <cstdint>
#include <map>
#include <typeinfo>

class ComponentHolder
{
public:
    using Components = std::map<int, cp::BaseComponent*>;

    ComponentHolder() = default;
    // Clones every component of the source; the clones keep the source's owner reference.
    ComponentHolder(const ComponentHolder& other);
    // Deletes every component, in ascending type id.
    virtual ~ComponentHolder();

    // A new component of the id from the factory, stored in place of one of
    // the same id. An id that no factory knows throws std::invalid_argument
    // "unknown component type: " + id and changes nothing.
    virtual cp::BaseComponent* addComponent(int type);
    // Stores a clone of component under its type id, after removeComponent of
    // that id when one is held; component itself is not taken.
    virtual cp::BaseComponent* addComponent(const cp::BaseComponent& component);
    // removeComponent, then addComponent, both through the virtual operations.
    virtual void replaceComponent(const cp::BaseComponent& component);
    // Deletes the component of the id; nothing when there is none.
    virtual void removeComponent(int type);

    // Deletes every component in ascending type id.
    void clear();

    const Components& getComponents() const { return components; }
    // A value no other state of any holder had: it changes whenever a
    // component is added, removed or swapped in, so a lookup cached together
    // with the holder's address and this value stays valid while both match.
    uint64_t getRevision() const { return revision; }

    template <typename T> T& get() { return getAs<T>(*this); }
    template <typename T> const T& get() const { return getAs<const T>(*this); }
    template <typename T> T* tryGet() { return tryGetAs<T>(*this); }
    template <typename T> const T* tryGet() const { return tryGetAs<const T>(*this); }

protected:
    ComponentHolder& operator=(const ComponentHolder&) = delete;

    // Exchanges the component sets; owners are not touched.
    void swapComponents(ComponentHolder& other) noexcept;
    // Every change of the component set calls this.
    void noteComponentsChanged() noexcept;

    Components components;

private:
    uint64_t revision = 0;

private:
    template <typename T, typename Holder> static T& getAs(Holder& holder);
    template <typename T, typename Holder> static T* tryGetAs(Holder& holder);
    // The component as a T when its class is exactly T, else null.
    template <typename T> static T* exactly(cp::BaseComponent* component);

    // Writes and throws the text of a missing component.
    [[noreturn]] static void throwMissing(int type);
};

template <typename T, typename Holder> T& ComponentHolder::getAs(Holder& holder)
{
    constexpr int type = int(T::componentType);
    const auto found = holder.components.find(type);
    if (found == holder.components.end())
        throwMissing(type);
    if (T* exact = exactly<T>(found->second))
        return *exact;
    return dynamic_cast<T&>(*found->second);
}

template <typename T, typename Holder> T* ComponentHolder::tryGetAs(Holder& holder)
{
    const auto found = holder.components.find(int(T::componentType));
    if (found == holder.components.end())
        return nullptr;
    if (T* exact = exactly<T>(found->second))
        return exact;
    return dynamic_cast<T*>(found->second);
}

// Most lookups name the stored class itself, and comparing the dynamic type
// costs far less than a dynamic_cast through the hierarchy; other classes
// (a base of the stored one, or a wrong one) take the cast.
template <typename T> T* ComponentHolder::exactly(cp::BaseComponent* component)
{
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
}
