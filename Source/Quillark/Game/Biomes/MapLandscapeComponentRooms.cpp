// The map landscape's rooms: modifiers fitted to rooms, room intersections, tree limiters and walls.
#include "Game/Biomes/MapLandscapeComponent.h"

#include "Engine/LevelStreamingDynamic.h"
#include "Game/Biomes/BiomeManager.h"
#include "Misc/ScopeLock.h"
#include "Game/LevelGen/LevelChunk.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "GameFramework/Actor.h"
#include "MathUtil.h"
#include "ZRNRuntimeLandscapeModifierComponent.h"

namespace
{
	// Room corners that should coincide can differ by rounding, so points are matched within this
	// distance on each axis instead of exactly.
	constexpr float PointTolerance = 0.0001f;

	struct FEdge
	{
		FVector A;
		FVector B;
	};

	bool SamePoint(const FVector& P, const FVector& Q)
	{
		return P.Equals(Q, PointTolerance);
	}

	FVector SafeNormal(const FVector& V)
	{
		return V.SizeSquared() < 1e-16 ? FVector::ZeroVector : V.GetSafeNormal();
	}

	// Upward faces: a positive vertical normal that outweighs both horizontal ones.
	bool IsFloor(const FVector& A, const FVector& B, const FVector& C)
	{
		// The corner order decides the sign: A (1,0,0), B (0,0,0), C (0,1,0) gives (0,0,1), a
		// floor, while swapping A and C gives (0,0,-1), a ceiling. A degenerate triangle gives a
		// zero normal and fails the Z test.
		const FVector N = SafeNormal(FVector::CrossProduct(SafeNormal(A - B), SafeNormal(C - B)));
		return N.Z > 0.f && FMath::Abs(N.Z) > FMath::Abs(N.X) && FMath::Abs(N.Z) > FMath::Abs(N.Y);
	}

	// The edges of the kept triangles that no other kept triangle shares, either way round.
	TArray<FEdge> BoundaryEdges(const TArray<FVector>& Floor)
	{
		TArray<FEdge> All;
		for (int32 Index = 0; Index + 2 < Floor.Num(); Index += 3)
		{
			All.Add({Floor[Index], Floor[Index + 1]});
			All.Add({Floor[Index + 1], Floor[Index + 2]});
			All.Add({Floor[Index + 2], Floor[Index]});
		}
		TArray<FEdge> Boundary;
		for (int32 Index = 0; Index < All.Num(); ++Index)
		{
			// Each triangle added three edges in a row, so edges 0 to 2 belong to triangle 0 and
			// edges 3 to 5 to triangle 1. Keep that grouping if the loop above changes.
			const int32 Triangle = Index / 3;
			bool bShared = false;
			for (int32 Other = 0; Other < All.Num() && !bShared; ++Other)
			{
				// Neighbouring triangles may run along their common edge in opposite directions,
				// so both orders are compared. A square of two triangles has six edges; the
				// diagonal occurs twice and both copies drop out, leaving the four sides. Each
				// edge is compared with the others, so the cost grows with the square of the
				// triangle count.
				bShared = Other / 3 != Triangle
					&& ((SamePoint(All[Index].A, All[Other].A) && SamePoint(All[Index].B, All[Other].B))
						|| (SamePoint(All[Index].A, All[Other].B) && SamePoint(All[Index].B, All[Other].A)));
			}
			if (!bShared)
			{
				Boundary.Add(All[Index]);
			}
		}
		return Boundary;
	}

	bool HasPoint(const TArray<FVector>& Points, const FVector& P)
	{
		return Points.ContainsByPredicate([&](const FVector& Q) { return SamePoint(P, Q); });
	}

	// Attaches one edge to either end of the chain, or consumes one whose ends are both in it.
	bool AttachOne(TArray<FEdge>& Edges, TArray<FVector>& Chain)
	{
		// The chain must hold at least one point, because its first and last are read below. An
		// edge that touches only a point in the middle of the chain is passed over.
		for (int32 Index = 0; Index < Edges.Num(); ++Index)
		{
			const FEdge& Edge = Edges[Index];
			const bool bHasA = HasPoint(Chain, Edge.A);
			const bool bHasB = HasPoint(Chain, Edge.B);
			// Such an edge adds no new point; dropping it keeps the chain free of repeats and lets
			// the caller's loop go on.
			bool bUsed = bHasA && bHasB;
			if (!bUsed && SamePoint(Edge.A, Chain.Last()))
			{
				Chain.Add(Edge.B);
				bUsed = true;
			}
			else if (!bUsed && SamePoint(Edge.B, Chain.Last()) && !bHasA)
			{
				Chain.Add(Edge.A);
				bUsed = true;
			}
			else if (!bUsed && SamePoint(Edge.B, Chain[0]) && !bHasA)
			{
				Chain.Insert(Edge.A, 0);
				bUsed = true;
			}
			else if (!bUsed && SamePoint(Edge.A, Chain[0]) && !bHasB)
			{
				Chain.Insert(Edge.B, 0);
				bUsed = true;
			}
			if (bUsed)
			{
				// Edge refers into this array, so the removal has to come after its last use.
				// Returning at once also avoids walking on with shifted indices.
				Edges.RemoveAt(Index);
				return true;
			}
		}
		return false;
	}
}

void UMapLandscapeComponent::FitModifierToRoom(const FBox& Bounds, const TArray<FVector>& Triangles, UZRNRuntimeLandscapeModifierComponent* Modifier)
{
	// The modifier's points are in its own space, so floor corners are converted with the inverse
	// transform. A scale of nearly zero has no usable inverse, and the corners are then taken as
	// they are.
	const FTransform& World = Modifier->GetComponentTransform();
	const FTransform ToLocal = World.GetScale3D().IsNearlyZero() ? FTransform::Identity : World.Inverse();
	TArray<FVector> Floor;
	for (int32 Index = 0; Index + 2 < Triangles.Num(); Index += 3)
	{
		// The floor test runs on the corners before conversion, so a tilted modifier does not
		// change which faces count as floor.
		if (IsFloor(Triangles[Index], Triangles[Index + 1], Triangles[Index + 2]))
		{
			for (int32 Corner = 0; Corner < 3; ++Corner)
			{
				Floor.Add(ToLocal.TransformPosition(Triangles[Index + Corner]));
			}
		}
	}
	TArray<FEdge> Edges = BoundaryEdges(Floor);
	// A reference, so everything below writes the modifier's outline in place.
	TArray<FVector>& Chain = Modifier->Points;
	Chain.Empty();
	if (Edges.Num() >= 2)
	{
		Chain = {Edges[0].A, Edges[0].B};
		Edges.RemoveAt(0);
		// The last edge of a closed outline joins two points already present, hence the stop at
		// one. For a square, the first side seeds two points, two more sides bring the chain to
		// four, and the fourth side is left over. If nothing attaches, as with a separate floor
		// piece, the loop ends and the remaining edges are ignored.
		while (Edges.Num() > 1 && AttachOne(Edges, Chain))
		{
		}
	}
	// Fewer than three points enclose no area, for instance when the room has no floor triangles;
	// a flat rectangle from the room's bounds takes the outline's place.
	if (Chain.Num() < 3)
	{
		const FVector A = ToLocal.TransformPosition(Bounds.Min);
		const FVector B = ToLocal.TransformPosition(Bounds.Max);
		Chain = {FVector(A.X, A.Y, 0.f), FVector(B.X, A.Y, 0.f), FVector(B.X, B.Y, 0.f), FVector(A.X, B.Y, 0.f)};
	}
}

// ---------------------------------------------------------------------------------------------
// Room tests

bool UMapLandscapeComponent::BP_IntersectsRoom(FVector BoundsMin, FVector BoundsMax, FTransform Transform, bool bDebug) const
{
	return IntersectsRoom(FCollisionMesh(FBox(BoundsMin, BoundsMax), Transform));
}

bool UMapLandscapeComponent::PossibleRoomIntersectsRoom(FName RoomName, FTransform Transform, FVector DefaultRoomExtent, bool bDebug) const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const ALevelGenBaseActor* LevelGen = Biomes != nullptr ? Biomes->GetBiomeLevelGen(Biomes->GetCurrentBiome()) : nullptr;
	const ULevelGenRoomInfo* Info = IsValid(LevelGen) ? LevelGen->FindRoomInfo(RoomName.ToString()) : nullptr;
	if (Info != nullptr)
	{
		return IntersectsRoom(FCollisionMesh(Info->Triangles, Transform));
	}
	// Without known triangles a box around the transform's origin stands for the room. The extent
	// is half the size: 500 on an axis makes the box 1000 long there.
	return IntersectsRoom(FCollisionMesh(FBox(-DefaultRoomExtent, DefaultRoomExtent), Transform));
}

bool UMapLandscapeComponent::IntersectsRoom(const FCollisionMesh& Mesh, const AActor* IgnoreLevelOf) const
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes == nullptr || Biomes->GetBootMode() == EBootMode::SingleRoomPIE)
	{
		return false;
	}
	const ULevelGenMapIngame* Ingame = Biomes->GetBiomeMap(Biomes->GetCurrentBiome());
	if (Ingame == nullptr || !Mesh.IsValid())
	{
		return false;
	}
	const FBox MeshBounds = Mesh.GetWorldBounds();
	// Guards the map bounds and the room records for the rest of the method, through every return.
	FScopeLock ScopeLock(&Lock);
	if (!MapBounds.IsValid || !MapBounds.Intersect(MeshBounds))
	{
		return false;
	}
	const ULevel* IgnoredLevel = IgnoreLevelOf != nullptr ? IgnoreLevelOf->GetLevel() : nullptr;
	for (const FRoomRecord& Record : RoomRecords)
	{
		// The cheap box test spares most distant rooms the level lookup and the mesh test below.
		if (!Record.Bounds.Intersect(MeshBounds))
		{
			continue;
		}
		// A room that streamed in the actor's own level is skipped, so that an actor is not
		// reported as hitting the room it belongs to.
		if (IgnoredLevel != nullptr)
		{
			const ALevelGenRoomStreamingActor* Streaming = Ingame->GetRoomStreamingActor(Record.RoomIndex);
			const bool bOwnLevel = Streaming != nullptr && Streaming->GetAllLevels().ContainsByPredicate([IgnoredLevel](const FLevelChunk& Chunk) {
				return Chunk.FullLevel != nullptr && Chunk.FullLevel->GetLoadedLevel() == IgnoredLevel;
			});
			if (bOwnLevel)
			{
				continue;
			}
		}
		if (Record.Collision.Intersect(Mesh))
		{
			return true;
		}
	}
	return false;
}

TArray<FCollisionMesh> UMapLandscapeComponent::GetTreeGenerationLimiters() const
{
	FScopeLock ScopeLock(&Lock);
	// The copy is made before the lock is released, so the caller can go through it without
	// holding the lock.
	return TreeGenerationLimiters;
}

FBox UMapLandscapeComponent::GetMapBounds() const
{
	FScopeLock ScopeLock(&Lock);
	return MapBounds;
}

// Appends to what the caller passes in and does not empty it first.
void UMapLandscapeComponent::GetWallTriangles(TArray<FVector>& OutTriangles) const
{
	FScopeLock ScopeLock(&Lock);
	for (const FRoomRecord& Record : RoomRecords)
	{
		const TArray<FVector>& Triangles = Record.Collision.Triangles;
		for (int32 Index = 0; Index + 2 < Triangles.Num(); Index += 3)
		{
			const FVector Normal = FVector::CrossProduct(Triangles[Index + 1] - Triangles[Index], Triangles[Index + 2] - Triangles[Index]);
			const EAxis::Type Axis = UMathUtil::GetMajorAxis(Normal);
			// A face counts as a wall when its normal points mainly along X or Y. The corners
			// (0,0,0), (0,100,0), (0,0,100) give the normal (10000,0,0), so that triangle is kept;
			// floors and ceilings are left out.
			if (Axis != EAxis::Z && Axis != EAxis::None)
			{
				OutTriangles.Append(&Triangles[Index], 3);
			}
		}
	}
}
