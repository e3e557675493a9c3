// The binding and style records of GameInput and their XML elements.

#include "GameInput.h"

#include <boost/property_tree/ptree.hpp>
#include <stdexcept>
#include <string>
#include <utility>

std::string GameInput::keyBindingError(int action, const char* problem)
{
    // The problem text brings its own leading space: action 10 gives "Error: Key binding 10 does
    // not exist."
    return "Error: Key binding " + std::to_string(action) + problem;
}

// Takes both keys and then both devices, while the longer addBinding pairs each key with its
// device. All four are ints, so a mix-up compiles silently.
GameInput::KeyBinding::KeyBinding(std::string name, Action action, int primaryKey, int secondaryKey, int primaryDevice,
                                  int secondaryDevice)
    : name(std::move(name)), action(action), primaryKey(primaryKey), secondaryKey(secondaryKey),
      primaryDevice(primaryDevice), secondaryDevice(secondaryDevice)
{
}

void GameInput::KeyBinding::toXml(boost::property_tree::ptree& element) const
{
    // Boost's XML writer turns the children of "<xmlattr>" into attributes of the element.
    element.put("<xmlattr>.name", name);
    element.put("<xmlattr>.action", int(action));
    element.put("<xmlattr>.primaryKey", primaryKey);
    element.put("<xmlattr>.primaryDevice", primaryDevice);
    element.put("<xmlattr>.secondaryKey", secondaryKey);
    element.put("<xmlattr>.secondaryDevice", secondaryDevice);
}

// A number that is missing or does not read as an int whole counts as 0.
void GameInput::KeyBinding::fromXml(const boost::property_tree::ptree& element)
{
    name = element.get("<xmlattr>.name", std::string());
    action = Action(element.get("<xmlattr>.action", 0));
    // A left-out key reads as 0, not as noKey, so an empty slot has to stand in the file as -1,
    // which toXml writes.
    primaryKey = element.get("<xmlattr>.primaryKey", 0);
    primaryDevice = element.get("<xmlattr>.primaryDevice", 0);
    secondaryKey = element.get("<xmlattr>.secondaryKey", 0);
    secondaryDevice = element.get("<xmlattr>.secondaryDevice", 0);
}

void GameInput::ControlStyle::addBinding(const std::string& name, Action action, int primaryKey, int primaryDevice,
                                         int secondaryKey, int secondaryDevice)
{
    // Reorders the arguments: key 115 on device 0 and key 1 on device 1 are passed on as 115, 1,
    // 0, 1.
    const KeyBinding binding(name, action, primaryKey, secondaryKey, primaryDevice, secondaryDevice);
    // emplace leaves an existing entry alone, so the earlier binding survives the throw.
    if (!bindings.emplace(action, binding).second)
        throw std::invalid_argument(keyBindingError(action, " already exists."));
}

void GameInput::ControlStyle::addBinding(const std::string& name, Action action, int primaryKey, int secondaryKey)
{
    addBinding(name, action, primaryKey, keyboard, secondaryKey, keyboard);
}

void GameInput::ControlStyle::removeBinding(Action action)
{
    // erase returns how many entries it removed, here 0 or 1.
    if (bindings.erase(action) == 0)
        throw std::invalid_argument(keyBindingError(action, " does not exist."));
}

std::string GameInput::ControlStyle::typeToString() const
{
    switch (type)
    {
    case KeyboardSteering:
        return "Keyboard Steering";
    case MouseSteering:
        return "Mouse Steering";
    default:
        throw std::runtime_error("Unknown Controlstyle type: " + std::to_string(int(type)));
    }
}

void GameInput::ControlStyle::toXml(boost::property_tree::ptree& element) const
{
    boost::property_tree::ptree& controls = element.add_child("controls", boost::property_tree::ptree());
    // add_child appends even when the name is already there, so each binding gets its own element;
    // put_child would replace the previous one.
    for (const auto& [action, binding] : bindings)
        binding.toXml(controls.add_child("binding", boost::property_tree::ptree()));
}

void GameInput::ControlStyle::fromXml(const boost::property_tree::ptree& element)
{
    for (const auto& [name, controls] : element)
    {
        // Attributes appear as a child too, named "<xmlattr>", and are passed over here.
        if (name != "controls")
            continue;
        for (const auto& [childName, child] : controls)
        {
            if (childName != "binding")
                continue;
            KeyBinding binding;
            binding.fromXml(child);
            // Replaces a binding already present, such as a default, and leaves the others alone.
            // If the file names an action twice, the later element wins.
            bindings.insert_or_assign(binding.action, binding);
        }
    }
}
