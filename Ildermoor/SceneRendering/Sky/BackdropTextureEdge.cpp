#include "BackdropTextureEdge.h"

#include <cmath>
#include <iostream>

int backdropTextureEdge(int fullEdge, float factor, const std::string& what)
{
    // In double precision, so that a huge factor is compared, not converted.
    const double edge = double(fullEdge) * double(factor);
    int used = 0;
    if (!(edge >= double(minimumBackdropTextureEdge))) // also NaN
        used = minimumBackdropTextureEdge;
    else if (edge > double(maximumBackdropTextureEdge))
        used = maximumBackdropTextureEdge;
    else
        return int(edge);
    std::cout << "Warning: the " << what << " texture would have an edge of " << edge << " texels (resolution factor "
              << factor << "); using " << used << std::endl;
    return used;
}
