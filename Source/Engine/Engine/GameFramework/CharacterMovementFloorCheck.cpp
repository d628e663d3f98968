#include "GameFramework/CharacterMovementComponent.h"

#include "CollisionShape.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Private/CollisionQueryUtils.h"
#include "Private/CollisionScene.h"

namespace CharacterMovementFloorCheckImpl
{
	// Bullet's contact tolerances are hundredths of a unit: a unit around the queries keeps every
	// body they could touch inside the bounds.
	constexpr float QueryBoundsSlop = 1.f;
}

bool FFloorCheckInputs::operator==(const FFloorCheckInputs& Other) const
{
	return CapsuleLocation == Other.CapsuleLocation && Radius == Other.Radius && HalfHeight == Other.HalfHeight && MaxStepHeight == Other.MaxStepHeight
		&& PerchRadiusThreshold == Other.PerchRadiusThreshold && PerchAdditionalHeight == Other.PerchAdditionalHeight && WalkableFloorZ == Other.WalkableFloorZ
		&& Owner == Other.Owner && Base == Other.Base && Channel == Other.Channel && Responses == Other.Responses && bMovingOnGround == Other.bMovingOnGround
		&& bFlatBase == Other.bFlatBase;
}

FFloorCheckInputs UCharacterMovementComponent::MakeFloorCheckInputs(const FVector& CapsuleLocation) const
{
	FFloorCheckInputs Inputs;
	Inputs.CapsuleLocation = CapsuleLocation;
	GetScaledCapsuleSize(Inputs.Radius, Inputs.HalfHeight);
	Inputs.MaxStepHeight = MaxStepHeight;
	Inputs.PerchRadiusThreshold = PerchRadiusThreshold;
	Inputs.PerchAdditionalHeight = PerchAdditionalHeight;
	Inputs.WalkableFloorZ = WalkableFloorZ;
	Inputs.Owner = CharacterOwner;
	Inputs.Base = CharacterOwner->GetMovementBase();
	Inputs.Channel = UpdatedPrimitive != nullptr ? UpdatedPrimitive->GetCollisionObjectType() : ECC_Pawn;
	if (UpdatedPrimitive != nullptr)
	{
		Inputs.Responses = UpdatedPrimitive->GetCollisionResponseToChannels();
	}
	Inputs.bMovingOnGround = IsMovingOnGround();
	Inputs.bFlatBase = bUseFlatBaseForFloorChecks;
	return Inputs;
}

bool UCharacterMovementComponent::ReuseSweptFloor(const FFloorCheckInputs& Inputs, FFindFloorResult& OutFloorResult) const
{
	const UWorld* World = GetWorld();
	const FCollisionScene* Scene = World != nullptr ? World->GetCollisionScene() : nullptr;
	if (!LastSweptFloor.bValid || Scene == nullptr || Scene->GetSceneId() != LastSweptFloor.SceneId || !(Inputs == LastSweptFloor.Inputs)
		|| Scene->HasChangedWithin(LastSweptFloor.QueryBounds, LastSweptFloor.IgnoredActorId, LastSweptFloor.SceneGeneration, LastSweptFloor.NumBodies))
	{
		return false;
	}
	OutFloorResult = LastSweptFloor.Result;
	return true;
}

void UCharacterMovementComponent::RememberSweptFloor(const FFloorCheckInputs& Inputs, const FFindFloorResult& Result) const
{
	const UWorld* World = GetWorld();
	const FCollisionScene* Scene = World != nullptr ? World->GetCollisionScene() : nullptr;
	LastSweptFloor.bValid = Scene != nullptr && FloorQueryBounds.IsValid;
	if (!LastSweptFloor.bValid)
	{
		return;
	}
	LastSweptFloor.Inputs = Inputs;
	LastSweptFloor.Result = Result;
	LastSweptFloor.QueryBounds = FloorQueryBounds.ExpandBy(CharacterMovementFloorCheckImpl::QueryBoundsSlop);
	// The floor queries ignore the character itself: its own bodies may turn and change freely.
	LastSweptFloor.IgnoredActorId = CharacterOwner != nullptr ? (uint32)CharacterOwner->GetUniqueID() : 0;
	LastSweptFloor.SceneId = Scene->GetSceneId();
	LastSweptFloor.SceneGeneration = Scene->GetGeneration();
	LastSweptFloor.NumBodies = Scene->CountBodiesTouching(LastSweptFloor.QueryBounds, LastSweptFloor.IgnoredActorId);
}

void UCharacterMovementComponent::NoteFloorQuery(const FVector& Start, const FVector& End, const FCollisionShape& Shape) const
{
	// The rotated and square boxes of a flat-based sweep stay inside the capsule's bounds.
	const FVector Extent = Shape.GetExtent();
	FloorQueryBounds += FBox(Start - Extent, Start + Extent);
	FloorQueryBounds += FBox(End - Extent, End + Extent);
}

float UCharacterMovementComponent::GetFloorSweepDistance() const
{
	// Walking looks a little further, so the height adjustment cannot lose the floor again.
	const float HeightCheckAdjust = IsMovingOnGround() ? MAX_FLOOR_DIST + KINDA_SMALL_NUMBER : -MAX_FLOOR_DIST;
	return FMath::Max(MAX_FLOOR_DIST, MaxStepHeight + HeightCheckAdjust);
}

namespace CharacterMovementFloorCheckImpl
{
	// Room for the collision library's single-precision rounding on coordinates this large, and
	// for its contact tolerances (a box keeps its edges rounded by a margin of 0.04 at most).
	double RoundingRoom(const FVector& A, const FVector& B, double Size)
	{
		const double Largest = FMath::Max3(A.GetAbsMax(), B.GetAbsMax(), float(Size));
		return 0.05 + 2e-5 * Largest;
	}

	// Turned only about Z: the library's rotation step can then only spin a body about its own
	// vertical axis, which leaves an upright capsule and a box's top where they are.
	bool IsLevel(const FQuat& Rotation)
	{
		return Rotation.X == 0.f && Rotation.Y == 0.f;
	}

	struct FFloorProbe
	{
		FVector Location;
		float HalfHeight = 0.f;
		// The first sweep's shorter capsule: how much of its bottom it gives up.
		float Shrink = 0.f;
		float SweepDistance = 0.f;
		float ThinRadius = 0.f;
	};

	// A level box whose flat top lies under the capsule's centre, below its shortened bottom and
	// within the sweep's reach: both floor sweeps first meet it there, straight below the centre.
	bool IsFlatTopBelow(const FCollisionSceneBlocker& Blocker, const FFloorProbe& Probe)
	{
		const FQuat Rotation = Blocker.Pose.GetRotation();
		if (!Blocker.Shape.IsBox() || !IsLevel(Rotation))
		{
			return false;
		}
		const FVector Extent = Blocker.Shape.GetBox();
		const FVector Centre = Blocker.Pose.GetLocation();
		const double Room = RoundingRoom(Probe.Location, Centre, Extent.GetAbsMax());
		// A yawed box may come back from that spin turned by a thousandth of a radian.
		const bool bTurned = Rotation.Z != 0.f || Rotation.W != 1.f;
		const double Spin = bTurned ? 2e-3 * FMath::Sqrt(Extent.X * Extent.X + Extent.Y * Extent.Y) : 0.0;
		const FVector Local = Rotation.UnrotateVector(Probe.Location - Centre);
		if (FMath::Abs(Local.X) > Extent.X - Room - Spin || FMath::Abs(Local.Y) > Extent.Y - Room - Spin)
		{
			return false;
		}
		const double Gap = (double(Probe.Location.Z) - Probe.HalfHeight) - (double(Centre.Z) + Extent.Z);
		return Gap + Probe.Shrink >= Room && Gap <= Probe.SweepDistance - Room;
	}

	// An upright capsule too far off for the thinner sweep to touch: the wider first sweep may
	// meet it only at its side, outside the edge tolerance, which sends the check to the thinner one.
	bool IsBesideThinSweep(const FCollisionSceneBlocker& Blocker, const FFloorProbe& Probe)
	{
		if (!Blocker.Shape.IsCapsule() || !IsLevel(Blocker.Pose.GetRotation()))
		{
			return false;
		}
		const FVector Centre = Blocker.Pose.GetLocation();
		const double Apart = FMath::Sqrt(FMath::Square(double(Probe.Location.X) - Centre.X) + FMath::Square(double(Probe.Location.Y) - Centre.Y));
		return Apart - Probe.ThinRadius - Blocker.Shape.GetCapsuleRadius() > RoundingRoom(Probe.Location, Centre, Blocker.Shape.GetCapsuleHalfHeight());
	}
}

bool UCharacterMovementComponent::IsWalkableFloorCertainAt(const FVector& CapsuleLocation) const
{
	using namespace CharacterMovementFloorCheckImpl;
	const UWorld* World = GetWorld();
	const FCollisionScene* Scene = World != nullptr ? World->GetCollisionScene() : nullptr;
	if (Scene == nullptr || !HasValidData() || UpdatedPrimitive == nullptr || !UpdatedPrimitive->IsQueryCollisionEnabled() || !IsMovingOnGround()
		|| bUseFlatBaseForFloorChecks || CapsuleLocation.ContainsNaN())
	{
		return false;
	}
	FFloorProbe Probe;
	float Radius = 0.f;
	GetScaledCapsuleSize(Radius, Probe.HalfHeight);
	if (Radius < 1.f || Probe.HalfHeight < Radius)
	{
		return false;
	}
	Probe.Location = CapsuleLocation;
	Probe.Shrink = (Probe.HalfHeight - Radius) * (1.f - FloorSweepShrinkScale);
	Probe.SweepDistance = GetFloorSweepDistance();
	Probe.ThinRadius = Radius - SWEEP_EDGE_REJECT_DISTANCE - KINDA_SMALL_NUMBER;
	// The floor queries' own filter.
	FCollisionQueryParams QueryParams(TEXT("ComputeFloorDist"), false, CharacterOwner);
	FCollisionResponseParams ResponseParam;
	InitCollisionParams(QueryParams, ResponseParam);
	const FCollisionSceneFilter Filter = CollisionQueryUtils::MakeChannelFilter(UpdatedPrimitive->GetCollisionObjectType(), QueryParams, ResponseParam);
	// Both sweeps keep within the capsule's footprint, from its top to the sweep's reach below its bottom.
	const FBox Reach(CapsuleLocation - FVector(Radius, Radius, Probe.HalfHeight + Probe.SweepDistance), CapsuleLocation + FVector(Radius, Radius, Probe.HalfHeight));
	FCollisionSceneBlockers Blockers;
	if (!Scene->GatherBlockers(Reach.ExpandBy(CharacterMovementFloorCheckImpl::QueryBoundsSlop), Filter, Blockers))
	{
		return false;
	}
	// The floor's normal is straight up, less what the library's rounding tilts it.
	FHitResult LevelHit(1.f);
	LevelHit.bBlockingHit = true;
	LevelHit.ImpactNormal = LevelHit.Normal = FVector(0.f, 0.f, 0.999f);
	bool bFloor = false;
	for (const FCollisionSceneBlocker& Blocker : Blockers)
	{
		LevelHit.Component = const_cast<UPrimitiveComponent*>(Blocker.Component);
		if (IsFlatTopBelow(Blocker, Probe) && IsWalkable(LevelHit))
		{
			bFloor = true;
		}
		else if (!IsBesideThinSweep(Blocker, Probe))
		{
			return false;
		}
	}
	if (bFloor)
	{
		// As the check would have: a forced check is one that was made.
		const_cast<UCharacterMovementComponent*>(this)->bForceNextFloorCheck = false;
	}
	return bFloor;
}
