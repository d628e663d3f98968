#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ProceduralMeshComponent.h"
#include "KismetProceduralMeshLibrary.generated.h"

UCLASS()
class PROCEDURALMESHCOMPONENT_API UKismetProceduralMeshLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/*
	 * A normal and a tangent for every vertex of a triangle list. A face's normal is the cross
	 * product of its first and second edges from corner 0 (corners 0, 1, 2 clockwise seen from
	 * the side it faces); its tangent follows the texture's U axis over the face, and its
	 * bitangent the V axis. Each vertex takes the sum over the faces it is a corner of, and over
	 * the faces of every vertex at the same position, so a mesh of unshared triangles still gets
	 * one smooth normal where faces meet. The tangent is then made square to the normal, and
	 * bFlipTangentY is set where the normal crossed with the tangent points against V. A face
	 * with no area adds nothing; a face whose texture coordinates span no area takes its first
	 * edge as tangent; triangles naming no vertex are skipped; a vertex no face reaches gets up
	 * and X. UVs may be shorter than Vertices (the rest read zero).
	 */
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	static void CalculateTangentsForMesh(const TArray<FVector>& Vertices, const TArray<int32>& Triangles, const TArray<FVector2D>& UVs,
		TArray<FVector>& Normals, TArray<FProcMeshTangent>& Tangents);

	// Appends the quad Vert0..Vert3 (corners in order round it) as the triangles (0, 1, 3) and
	// (1, 2, 3), which face the side the corners run clockwise from.
	UFUNCTION(BlueprintCallable, Category = "Components|ProceduralMesh")
	static void ConvertQuadToTriangles(UPARAM(ref) TArray<int32>& Triangles, int32 Vert0, int32 Vert1, int32 Vert2, int32 Vert3);
};
