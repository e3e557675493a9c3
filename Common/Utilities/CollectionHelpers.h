// Generic helpers over collections. Each works on copies and keeps no state;
// any thread may call them while nobody changes the arguments.
#pragma once

#include <algorithm>
#include <iterator>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ut
{

// Pairs the elements at equal positions of the two iteration orders (for
// maps: the entries, key and value, in key order). Throws
// std::invalid_argument "collections must have the same size" before it
// builds anything when the counts differ.
template <typename CollectionA, typename CollectionB>
std::list<std::pair<typename CollectionA::value_type, typename CollectionB::value_type>> zip(const CollectionA& a,
                                                                                             const CollectionB& b)
{
    if (std::size(a) != std::size(b))
        throw std::invalid_argument("collections must have the same size");

    std::list<std::pair<typename CollectionA::value_type, typename CollectionB::value_type>> pairs;
    auto elementB = std::begin(b);
    for (const auto& elementA : a)
        pairs.emplace_back(elementA, *elementB++);
    return pairs;
}

// The elements common to both, ascending by the element's less-than; an
// element held m times by a and n times by b is held min(m, n) times.
template <typename CollectionA, typename CollectionB>
std::list<typename CollectionA::value_type> intersection(const CollectionA& a, const CollectionB& b)
{
    using Element = typename CollectionA::value_type;
    std::vector<Element> sortedA(std::begin(a), std::end(a));
    std::vector<Element> sortedB(std::begin(b), std::end(b));
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedB.begin(), sortedB.end());

    std::list<Element> common;
    std::set_intersection(sortedA.begin(), sortedA.end(), sortedB.begin(), sortedB.end(), std::back_inserter(common));
    return common;
}

// The texts in order with the separator between each two neighbours; an
// empty sequence gives "".
template <typename Texts> std::string join(const Texts& items, const std::string& separator)
{
    std::string joined;
    bool first = true;
    for (const auto& item : items)
    {
        if (!first)
            joined += separator;
        joined += item;
        first = false;
    }
    return joined;
}

} // namespace ut
