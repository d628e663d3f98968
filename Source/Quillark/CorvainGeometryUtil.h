#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "WorldCollision.h"
#include "CorvainGeometryUtil.generated.h"

class ACharacter;
class UWorld;
struct FLedgeDropData;

// Where and how far the ledge-drop search looks round its origin.
USTRUCT(BlueprintType)
struct QUILLARK_API FLedgeDropQueryParams
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, Category = "Ledge") FVector Up = FVector::UpVector;
	// Directions searched, spread evenly over ArcAngle degrees round Yaw.
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") int32 SectionCount = 2;
	// Distance between two probes of a direction.
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float ProbeSpacing = 100.f;
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float ArcAngle = 360.f;
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float Yaw = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float CapsuleRadius = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float CapsuleHeight = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float MinDistance = 40.f;
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float MaxDistance = 500.f;
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float HeightTraceLength = 1000.f;
	// A floor lower than this is a drop; a steeper one is none to stand on.
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float MaxStepHeight = 45.f;
	UPROPERTY(BlueprintReadWrite, Category = "Ledge") float WalkableFloorAngle = 45.f;
};

// The ledge-drop search between frames: the probes asked for in one frame and read in the next.
// Kept by its caller; its arrays keep their room from frame to frame.
struct QUILLARK_API FLedgeDropsAsyncData
{
	struct FProbe
	{
		FTraceHandle Handle;
		int32 Section = 0;
		float Distance = 0.f;
		FVector Start = FVector::ZeroVector;
	};
	TArray<FProbe> Probes;
	// The origin and floor height the pending probes were asked from.
	FVector Origin = FVector::ZeroVector;
	float FloorZ = 0.f;
	FTraceDatum Result;
	FCollisionQueryParams QueryParams;
	ECollisionChannel Channel = ECC_WorldStatic;

	void Clear() { Probes.Reset(); }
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

	// Reads the probes asked for last frame into OutDrops (one per direction that drops), then
	// asks for this frame's round Origin, whose floor is FloorHit's. Nothing allocates once the
	// arrays have their room.
	static void FindLedgeDrops(UWorld* World, const FVector& Origin, const FLedgeDropQueryParams& Params, FLedgeDropsAsyncData& AsyncData,
		TArray<FLedgeDropData>& OutDrops, const FHitResult& FloorHit);

	// The floor's slope along (pitch) and across (roll) the facing, in degrees.
	UFUNCTION(BlueprintPure, Category = "Geometry")
	static FRotator SlopeAnglesFromNormalAndRot(const FVector& Normal, const FRotator& Rotation);
};
