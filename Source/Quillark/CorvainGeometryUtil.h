#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "WorldCollision.h"
#include "CorvainGeometryUtil.generated.h"

class AActor;
class ACharacter;
class UWorld;
struct FLedgeDropData;

// The caller's settings of a ledge-drop search, filled each frame.
struct QUILLARK_API FLedgeDropQueryParams
{
	// Read by no step of the search.
	FVector UpDirection = FVector::UpVector;
	float ReservedDistance = 100.f;
	// The yaw the fan of sweeps is centred on, and the reference of each drop's yaw to its edge.
	float BaseYaw = 0.f;
	// Full width of the fan; half of it, capped at 180, on each side.
	float ArcAngle = 180.f;
	// The character's scaled capsule: how far out from an edge its probe stands, and how tall it is.
	float CapsuleRadius = 50.f;
	float CapsuleHalfHeight = 50.f;
	// Each sweep runs from MaxDistance in to MinDistance from the character.
	float MinDistance = 20.f;
	float MaxDistance = 100.f;
	AActor* IgnoredActor = nullptr;
	// Sweeps per side of the fan.
	int32 SectionCount = 0;
	// How far down a drop is measured; no height trace when not positive.
	float HeightTraceLength = 1000.f;
	// The character movement's step height and walkable floor angle.
	float StepHeight = 53.f;
	float WalkableFloorAngle = 44.765083f;
};

// One capsule sweep of the fan, queued by one call and read back by the next.
struct QUILLARK_API FLedgeSweepRequest
{
	FVector SweepEnd = FVector::ZeroVector;
	FVector SweepStart = FVector::ZeroVector;
	FVector Direction = FVector::ZeroVector;
	FTraceHandle TraceHandle;
};

// The edge faces one sweep met and the probes queued beyond each, in parallel arrays.
struct QUILLARK_API FLedgeDropHitsData
{
	static constexpr int32 InlineHits = 64;

	// Written out so that a section made in place (AddDefaulted) is not zero-filled first: that
	// cleared the 20 KB of inline room of each of the fan's sections every frame.
	FLedgeDropHitsData() {}

	TArray<FHitResult, TInlineAllocator<InlineHits>> Hits;
	TArray<FVector, TInlineAllocator<InlineHits>> EdgePoints;
	TArray<FVector, TInlineAllocator<InlineHits>> DropPoints;
	TArray<FTraceHandle, TInlineAllocator<InlineHits>> OverlapHandles;
	// Empty when height traces are off.
	TArray<FTraceHandle, TInlineAllocator<InlineHits>> HeightTraceHandles;
};

/**
 * What a ledge-drop search carries from one call to the next, kept by its caller: the sweeps one
 * call queues are read back by the next, which queues a probe overlap and a height trace beyond
 * each edge face; those become drops one call later. The inline room (16 sweeps, 16 sections of
 * 64 hits) keeps a usual frame from allocating, which makes the record large.
 */
struct QUILLARK_API FLedgeDropsAsyncData
{
	static constexpr int32 InlineSections = 16;

	// Where the last call's sweeps were queued, and the ground under it.
	FVector QueryLocation = FVector::ZeroVector;
	FVector GroundPoint = FVector::ZeroVector;
	FVector GroundNormal = FVector::UpVector;
	TArray<FLedgeSweepRequest, TInlineAllocator<InlineSections>> SweepRequests;
	// The ground point the pending sections were found from.
	FVector ProcessingGroundPoint = FVector::ZeroVector;
	TArray<FLedgeDropHitsData, TInlineAllocator<InlineSections>> PendingSections;

	// Forgets every queued query, so that a caller that stops searching reads no stale handle
	// when it starts again.
	void ClearData();
};

// Geometry searches of the player's movement: a ledge to vault onto, the drops round the player
// and the slopes of its floor.
UCLASS()
class QUILLARK_API UCorvainGeometryUtil : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A ledge in front of the character along Direction (within SearchAngle degrees, Iterations
	// rays a side), reached within TraceDistance of its capsule, whose top lies between the two
	// fractions of the capsule height above its feet, no steeper than TopAngleReject, on a wall
	// tilted at most MaxWallFaceAngle and facing the heading within MinWallNormalHeadingDelta,
	// at least MinSize deep. bCheckRoom: the capsule must fit on top; bTraceComplex as the
	// engine's. Out: where the capsule stands on the ledge, the point of its top, the wall normal.
	UFUNCTION(BlueprintCallable, Category = "Geometry")
	static bool FindLedgeTop(ACharacter* Character, FVector Direction, float SearchAngle, int32 Iterations, float TraceDistance, float MinHeightFraction,
		float MaxHeightFraction, bool bCheckRoom, bool bTraceComplex, float TopAngleReject, float MaxWallFaceAngle, float MinSize, float MinWallNormalHeadingDelta,
		FVector& OutLedgeTop, FVector& OutLedgePoint, FVector& OutWallNormal);

	/**
	 * The edges round Location (the capsule centre) where the ground ends and the level drops
	 * away, found over three calls kept in AsyncData: a call queues a fan of capsule sweeps, the
	 * next turns the edge faces they met into probe overlaps and height traces beyond each edge,
	 * and the one after that turns those into OutDrops, so OutDrops (rebuilt every call) tell of
	 * two calls ago. GroundHit, when given, is the ground under Location. True when OutDrops is not
	 * empty.
	 */
	static bool FindLedgeDrops(UWorld* World, const FVector& Location, const FLedgeDropQueryParams& Params, FLedgeDropsAsyncData& AsyncData,
		TArray<FLedgeDropData>& OutDrops, const FHitResult* GroundHit);

	// The drop of one section: its first hit whose probe stands free, unless its edge repeats the
	// last drop's (or, for the last section, the first drop's). False, adding nothing, when the
	// section's queries have expired or none stands free.
	static bool ProcessSweepData(UWorld* World, const FVector& GroundPoint, const FLedgeDropHitsData& Section, const FLedgeDropQueryParams& Params,
		int32 SectionIndex, TArray<FLedgeDropData>& OutDrops);

	// The floor's slope along (pitch) and across (roll) the facing's own axes, in degrees; yaw 0.
	UFUNCTION(BlueprintPure, Category = "Geometry")
	static FRotator SlopeAnglesFromNormalAndRot(const FVector& Normal, const FRotator& RelativeRotation);
};
