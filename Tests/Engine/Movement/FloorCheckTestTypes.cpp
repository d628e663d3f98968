/*
 * Runs each floor query of a character twice and notes where the two answers disagree. FindFloor
 * first lets the engine answer in its usual way, then asks again with a forced check and hands
 * both results to DescribeDifference. FloorSweepTest counts the sweeps, and FindFloor reads that
 * counter to tell whether the first answer needed one. The character class puts this movement
 * component in place of the default, so its ordinary movement goes through the comparison.
 */
#include "FloorCheckTestTypes.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	// The differences between two floors, empty when they are the same to the bit.
	FString DescribeDifference(const FFindFloorResult& A, const FFindFloorResult& B)
	{
		const FHitResult& HA = A.HitResult;
		const FHitResult& HB = B.HitResult;
		TArray<FString> Differences;
		auto Check = [&Differences](bool bSame, const TCHAR* What) {
			if (!bSame)
			{
				Differences.Add(What);
			}
		};
		Check(A.bBlockingHit == B.bBlockingHit, TEXT("blocking"));
		Check(A.bWalkableFloor == B.bWalkableFloor, TEXT("walkable"));
		Check(A.bLineTrace == B.bLineTrace, TEXT("line trace"));
		// Floats are compared with == and no tolerance, so a last-digit rounding difference is
		// reported too.
		Check(A.FloorDist == B.FloorDist, TEXT("floor distance"));
		Check(A.LineDist == B.LineDist, TEXT("line distance"));
		Check(HA.bBlockingHit == HB.bBlockingHit && HA.bStartPenetrating == HB.bStartPenetrating, TEXT("hit flags"));
		Check(HA.Time == HB.Time && HA.Distance == HB.Distance && HA.PenetrationDepth == HB.PenetrationDepth, TEXT("hit time"));
		Check(HA.Location == HB.Location && HA.ImpactPoint == HB.ImpactPoint, TEXT("hit points"));
		Check(HA.Normal == HB.Normal && HA.ImpactNormal == HB.ImpactNormal, TEXT("hit normals"));
		Check(HA.TraceStart == HB.TraceStart && HA.TraceEnd == HB.TraceEnd, TEXT("trace"));
		Check(HA.Component == HB.Component && HA.Actor == HB.Actor && HA.PhysMaterial == HB.PhysMaterial, TEXT("hit object"));
		Check(HA.BoneName == HB.BoneName && HA.MyBoneName == HB.MyBoneName && HA.Item == HB.Item && HA.FaceIndex == HB.FaceIndex, TEXT("hit part"));
		return FString::Join(Differences, TEXT(", "));
	}
}

UFloorCheckTestMovement::UFloorCheckTestMovement() = default;

UFloorCheckTestMovement::UFloorCheckTestMovement(const FObjectInitializer& ObjectInitializer)
	: UCharacterMovementComponent(ObjectInitializer)
{
}

void UFloorCheckTestMovement::FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation, const FHitResult* DownwardSweepResult) const
{
	const int32 SweepsBefore = FloorSweeps;
	Super::FindFloor(CapsuleLocation, OutFloorResult, bCanUseCachedLocation, DownwardSweepResult);
	const int32 OwnSweeps = FloorSweeps;
	// An unchanged counter means the engine swept nothing: 7 before and 7 after adds one, 7 and 8
	// adds none. Calls that were handed a downward sweep are left out, as they can have taken
	// their answer from it.
	ReusedFloorChecks += DownwardSweepResult == nullptr && OwnSweeps == SweepsBefore ? 1 : 0;
	FFindFloorResult Fresh;
	// Set only after the first query, which must be free to reuse an earlier sweep. The cast is
	// needed because this method is const.
	const_cast<UFloorCheckTestMovement*>(this)->bForceNextFloorCheck = true;
	Super::FindFloor(CapsuleLocation, Fresh, bCanUseCachedLocation, DownwardSweepResult);
	// Takes the comparison's sweeps back out: with 7 before, 8 after the first query and 9 after
	// the second, the counter returns to 8.
	FloorSweeps = OwnSweeps;
	const FString Difference = DescribeDifference(OutFloorResult, Fresh);
	if (!Difference.IsEmpty())
	{
		Mismatches.Add(FString::Printf(TEXT("at %s: %s"), *CapsuleLocation.ToString(), *Difference));
	}
}

bool UFloorCheckTestMovement::FloorSweepTest(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	++FloorSweeps;
	return Super::FloorSweepTest(OutHit, Start, End, TraceChannel, CollisionShape, Params, ResponseParam);
}

// The class is swapped by subobject name in the initializer, before the ACharacter constructor
// creates its movement component.
AFloorCheckTestCharacter::AFloorCheckTestCharacter(const FObjectInitializer& ObjectInitializer)
	: ACharacter(ObjectInitializer.SetDefaultSubobjectClass<UFloorCheckTestMovement>(ACharacter::CharacterMovementComponentName))
{
}

UFloorCheckTestMovement* AFloorCheckTestCharacter::GetFloorCheckMovement() const
{
	return Cast<UFloorCheckTestMovement>(GetCharacterMovement());
}
