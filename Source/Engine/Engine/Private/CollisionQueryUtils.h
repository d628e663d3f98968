#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Private/CollisionScene.h"

class UPrimitiveComponent;

// The world's rules for turning raw scene hits into query results (shared by world queries and
// component moves).
namespace CollisionQueryUtils
{
	// By Time, then registration order; at equal Time overlaps come before blocks.
	void SortHits(FCollisionSceneHits& Hits);
	// Sorted overlaps up to the first block, then that block; nothing after it.
	void CutAtFirstBlock(FCollisionSceneHits& Hits);
	// The earliest block (ties by registration order), or null.
	const FCollisionSceneHit* FindFirstBlock(const FCollisionSceneHits& Hits);
	FHitResult MakeHitResult(const FCollisionSceneHit& SceneHit, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, bool bReturnPhysicalMaterial);
	// MakeHitResult written into a default hit in place (an answer's array grows by it).
	void FillHitResult(FHitResult& Hit, const FCollisionSceneHit& SceneHit, const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, bool bReturnPhysicalMaterial);
	// The filter of a query by channel: Params' ignore lists stay referenced, so they must outlive
	// it. Made for every query, so built into the caller.
	inline FCollisionSceneFilter MakeChannelFilter(ECollisionChannel Channel, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam)
	{
		FCollisionSceneFilter Filter;
		Filter.Channel = Channel;
		Filter.QueryResponses = ResponseParam.CollisionResponse;
		Filter.IgnoreActors = &Params.GetIgnoredActors();
		Filter.IgnoreComponents = &Params.GetIgnoredComponents();
		Filter.bIgnoreTouches = Params.bIgnoreTouches;
		Filter.bIgnoreBlocks = Params.bIgnoreBlocks;
		return Filter;
	}
	// The filter of a query made with a component's own shape: its object type against the
	// others' responses, its responses against their object types; its own actor left out.
	FCollisionSceneFilter MakeComponentFilter(const UPrimitiveComponent* Component, FCollisionQueryParams::IgnoreActorsArrayType& IgnoreActors,
		FCollisionQueryParams::IgnoreComponentsArrayType& IgnoreComponents);
	// A query input that Bullet must never see; logged with the query's name.
	bool IsBadQueryInput(const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionShape& Shape, const TCHAR* What);
	// The warning of a bad input, its name made text there.
	FORCENOINLINE bool ReportBadQueryInput(const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionShape& Shape, FName What);
	// Every good query passes through here, thousands a frame, so the checks are built into the
	// caller (the rotation's too, as FQuat::ContainsNaN tests it) and the warning is not.
	FORCEINLINE bool IsBadQueryInput(const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionShape& Shape, FName What)
	{
		const bool bBadRot = !FMath::IsFinite(Rot.X) || !FMath::IsFinite(Rot.Y) || !FMath::IsFinite(Rot.Z) || !FMath::IsFinite(Rot.W);
		return UNLIKELY(Start.ContainsNaN() || End.ContainsNaN() || bBadRot || !Shape.IsValidShape()) && ReportBadQueryInput(Start, End, Rot, Shape, What);
	}
}
