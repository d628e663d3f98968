/*
 * Tests points and boxes against the volume's triangles, placed by the root component's transform.
 * The mesh is built anew for each such query, so the cost grows with the number of triangles.
 */
#include "Game/LevelGen/LevelGenRoomVolume.h"

#include "Collision/CollisionMesh.h"
#include "Components/SceneComponent.h"
#include "Game/LevelGen/MeshCollision.h"

ALevelGenRoomVolume::ALevelGenRoomVolume()
{
	SetActorEnableCollision(true);
}

ALevelGenRoomVolume::ALevelGenRoomVolume(const FObjectInitializer& ObjectInitializer)
	: ALevelGenVolumeBase(ObjectInitializer)
{
	SetActorEnableCollision(true);
}

FTransform ALevelGenRoomVolume::GetMeshTransform() const
{
	const USceneComponent* Root = GetRootComponent();
	return Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
}

bool ALevelGenRoomVolume::BP_PointIntersection(FVector Point) const
{
	const FTransform Transform = GetMeshTransform();
	FMeshCollision Mesh;
	// Leftover positions that do not complete a triangle are dropped: eight positions give six, or
	// two triangles.
	const int32 Whole = TriPositions.Num() - TriPositions.Num() % 3;
	for (int32 Index = 0; Index < Whole; ++Index)
	{
		Mesh.Tris.Add(Transform.TransformPosition(TriPositions[Index]));
		Mesh.AABB += Mesh.Tris.Last();
	}
	return Mesh.IsPointInside(Point, true);
}

bool ALevelGenRoomVolume::BP_BoxIntersection(FVector BoxMin, FVector BoxMax, FTransform Transform) const
{
	const FCollisionMesh Mesh(TriPositions, GetMeshTransform());
	// The moved box is again axis-aligned and encloses the turned one, so a 2 by 2 box turned by
	// 45 degrees is tested about 2.83 wide.
	return Mesh.Intersect(FBox(BoxMin, BoxMax).TransformBy(Transform));
}

bool ALevelGenRoomVolume::BP_EncompassesPoint(FVector Point, float SphereRadius, float& OutDistanceToPoint) const
{
	return EncompassesPoint(Point, SphereRadius, &OutDistanceToPoint);
}
