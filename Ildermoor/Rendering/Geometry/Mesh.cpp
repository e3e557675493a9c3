/*
 * Holds the subsets in an ordered map of owning pointers, whose iteration gives the ascending
 * drawing order. Subsets come in through setSubSet, which refuses to replace one, and the lookups
 * share the const getSubSet.
 */
#include "Mesh.h"

#include "MeshSubSet.h"

#include <memory>
#include <stdexcept>
#include <utility>

Mesh::Mesh(MeshSubSet* subset)
{
    // While Mesh is being constructed this reaches Mesh's own setSubSet, even if a derived class
    // overrides it.
    setSubSet(0, subset);
}

Mesh::~Mesh()
{
    // Ascending slot order, which the map's own destruction does not promise.
    for (auto& [slot, subset] : subsets)
        subset.reset();
}

void Mesh::render() const
{
    for (const auto& [slot, subset] : subsets)
        subset->render();
}

void Mesh::render(int slot) const
{
    const MeshSubSet* subset = getSubSet(slot);
    if (subset == nullptr)
        throw std::runtime_error("subset doesn't exist");
    subset->render();
}

void Mesh::setSubSet(int slot, MeshSubSet* subset)
{
    if (subset == nullptr)
        throw std::invalid_argument("subset is null");
    if (subsets.contains(slot))
        throw std::runtime_error("subset is already occupied");
    subsets.emplace(slot, std::unique_ptr<MeshSubSet>(subset));
}

MeshSubSet* Mesh::getSubSet(int slot)
{
    // Adding const selects the other overload; the cast back is valid because the map holds
    // non-const subsets.
    return const_cast<MeshSubSet*>(std::as_const(*this).getSubSet(slot));
}

const MeshSubSet* Mesh::getSubSet(int slot) const
{
    const auto found = subsets.find(slot);
    return found != subsets.end() ? found->second.get() : nullptr;
}

bool Mesh::isEmpty(int slot) const
{
    const MeshSubSet* subset = getSubSet(slot);
    return subset == nullptr || subset->isEmpty();
}
