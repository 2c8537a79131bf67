/*
 * Tests whether a draw call's counts and indices form whole triangles, reading indices but no
 * vertices.
 */
#include "platform/render/RenderDevice.h"

namespace platform {

bool TriangleIndicesValid(int vertexCount, const int* indices, int indexCount) {
    if (vertexCount < 0 || indexCount < 0) return false;
    // Without indices, 6 vertices pass and 7 fail.
    if (indices == nullptr) return indexCount == 0 && vertexCount % 3 == 0;
    if (indexCount % 3 != 0) return false;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    return true;
}

}  // namespace platform
