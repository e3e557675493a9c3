// A combo box that keeps one value beside each entry, in the order of the
// entries: the settings and building windows choose window modes, shader
// levels, materials, resolutions and numbers with it.
//
// Errors: getValue of an index outside the values, and getSelectedValue
// while nothing (or an entry added without a value) is selected, throw
// std::out_of_range (the vector's range check). Threads: the main thread only.
#pragma once

#include "UIComboBox.h"

#include <cstddef>
#include <string>
#include <vector>

template <typename T> class UIValueComboBox : public UIComboBox
{
public:
    using UIComboBox::UIComboBox;

    using UIComboBox::addEntry;
    // The value first, then the text through UIComboBox::addEntry.
    void addEntry(const std::string& text, const T& value)
    {
        values.push_back(value);
        UIComboBox::addEntry(text);
    }

    // The values go with the entries.
    void clear() override
    {
        values.clear();
        UIComboBox::clear();
    }

    // A negative index becomes a huge one and fails the range check as well.
    // By value: the values are small (enumerations, numbers, int vectors).
    T getValue(int index) const { return values.at(size_t(index)); }
    T getSelectedValue() const { return getValue(getSelectedIndex()); }
    const std::vector<T>& getValues() const { return values; }

private:
    std::vector<T> values;
};
