/*
 * Compiles the subset template once for each listed format, so other units can link to it.
 */
#include "IndexedSubSetDefinitions.h"

#include "EffectVertex.h"
#include "IndexedUtilVertex.h"
#include "IndexedVertex.h"
#include "NormalMappedVertex.h"
#include "Vertex.h"
#include "Vertex2D.h"

static_assert(sizeof(EffectVertex) == 20, "the vertex buffer's stride");

// Each line here matches an extern template declaration in IndexedSubSet.h; keep both lists equal.
template class IndexedSubSet<Vertex>;
template class IndexedSubSet<Vertex2D>;
template class IndexedSubSet<IndexedVertex>;
template class IndexedSubSet<IndexedUtilVertex>;
template class IndexedSubSet<NormalMappedVertex>;
template class IndexedSubSet<EffectVertex>;
