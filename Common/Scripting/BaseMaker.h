// The factory through which generic code creates or copies a user object
// knowing only its script type id. Makers are static objects, immutable once
// built, and may be used from any thread.
#pragma once

#include "UserObject.h"

#include <memory>

class BaseMaker
{
public:
    // A new object of the maker's class, default-constructed.
    virtual std::unique_ptr<UserObject> create() = 0;
    // A copy of the object; std::bad_cast when it is not of the maker's class.
    virtual std::unique_ptr<UserObject> copy(const UserObject& object) = 0;
    // A new object moved from the object, which stays valid and destructible;
    // std::bad_cast when it is not of the maker's class.
    virtual std::unique_ptr<UserObject> copy(UserObject&& object) = 0;

protected:
    // Makers are never deleted through this base.
    ~BaseMaker() = default;
};
