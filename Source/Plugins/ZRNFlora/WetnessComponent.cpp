/*
 * Replaces the stored triangles and their space flag together, without transforming the vertices.
 */
#include "WetnessComponent.h"

void UWetnessComponent::SetTriangleVertices(const TArray<FVector>& Vertices, bool bWorldSpace)
{
	TriangleVertices = Vertices;
	bTrianglesInWorldSpace = bWorldSpace;
}
