// The indexed subsets of the two block vertex formats (IndexedSubSet.h), for
// the plan meshes: IndexedSubSet<cp::BlockVertex> and
// IndexedSubSet<cp::BlockVertexEx>, each converting by the fillGpuVertex
// overload beside its format.
#include "BlockVertex.h"
#include "BlockVertexEx.h"

#include "Ildermoor/Rendering/Geometry/IndexedSubSetDefinitions.h"

template class IndexedSubSet<cp::BlockVertex>;
template class IndexedSubSet<cp::BlockVertexEx>;
