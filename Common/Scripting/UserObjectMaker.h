// The maker of one bound class T. One static instance per class, defined in
// T's binding file right after T's descriptor; its constructor enters T into
// the registries, which is how generic code comes to create, copy and name T.
#pragma once

#include "BaseMaker.h"
#include "ScriptTypeInfo.h"
#include "ScriptTypeRegistry.h"

#include <memory>
#include <typeinfo>
#include <utility>

template <typename T> class UserObjectMaker final : public BaseMaker
{
public:
    UserObjectMaker() { registerMaker(*this, *scriptTypeInfo<T>(), typeid(T)); }

    std::unique_ptr<UserObject> create() override { return std::make_unique<T>(); }

    std::unique_ptr<UserObject> copy(const UserObject& object) override
    {
        return std::make_unique<T>(dynamic_cast<const T&>(object));
    }

    std::unique_ptr<UserObject> copy(UserObject&& object) override
    {
        return std::make_unique<T>(std::move(dynamic_cast<T&>(object)));
    }
};
