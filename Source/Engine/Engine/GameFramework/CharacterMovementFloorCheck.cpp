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

	// The floor queries' tag, made once: every grounded move asks for the floor.
	FName GetFloorQueryTag()
	{
		static const FName Tag(TEXT("ComputeFloorDist"));
		return Tag;
	}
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
	// Nothing in the box changed since the sweep, so the box holds the same bodies now as then:
	// the next check need only look for changes from here, and skips the walk while none came.
	LastSweptFloor.SceneGeneration = Scene->GetGeneration();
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
	// AAbsMax: the first point's largest coordinate, the same for every body of one probe.
	inline double RoundingRoom(float AAbsMax, const FVector& B, double Size)
	{
		const double Largest = FMath::Max3(AAbsMax, B.GetAbsMax(), float(Size));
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
		float LocationAbsMax = 0.f;
		float HalfHeight = 0.f;
		// The first sweep's shorter capsule: how much of its bottom it gives up.
		float Shrink = 0.f;
		float SweepDistance = 0.f;
		float ThinRadius = 0.f;
	};

	// A level box whose flat top lies under the capsule's centre, below its shortened bottom and
	// within the sweep's reach: both floor sweeps first meet it there, straight below the centre.
	inline bool IsFlatTopBelow(const FCollisionSceneBlocker& Blocker, const FFloorProbe& Probe)
	{
		const FQuat Rotation = Blocker.Pose.GetRotation();
		if (!Blocker.Shape.IsBox() || !IsLevel(Rotation))
		{
			return false;
		}
		const FVector Extent = Blocker.Shape.GetBox();
		const FVector Centre = Blocker.Pose.GetLocation();
		const double Room = RoundingRoom(Probe.LocationAbsMax, Centre, Extent.GetAbsMax());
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
	inline bool IsBesideThinSweep(const FCollisionSceneBlocker& Blocker, const FFloorProbe& Probe)
	{
		if (!Blocker.Shape.IsCapsule() || !IsLevel(Blocker.Pose.GetRotation()))
		{
			return false;
		}
		const FVector Centre = Blocker.Pose.GetLocation();
		const double Apart = FMath::Sqrt(FMath::Square(double(Probe.Location.X) - Centre.X) + FMath::Square(double(Probe.Location.Y) - Centre.Y));
		return Apart - Probe.ThinRadius - Blocker.Shape.GetCapsuleRadius() > RoundingRoom(Probe.LocationAbsMax, Centre, Blocker.Shape.GetCapsuleHalfHeight());
	}

	// A crowd this thick around the capsule is left to the sweeps: the proof stays cheap.
	constexpr int32 MaxFloorBlockers = 16;

	// The proof over the blockers as the scene finds them: each is either a walkable flat top
	// below or an upright capsule beside the thinner sweep, and one of them is a floor.
	struct FFloorBlockerProof final : public FCollisionSceneBlockerVisitor
	{
		FFloorBlockerProof(const UCharacterMovementComponent& InMovement, const FFloorProbe& InProbe)
			: Movement(InMovement), Probe(InProbe), LevelHit(1.f)
		{
			// The floor's normal is straight up, less what the library's rounding tilts it.
			LevelHit.bBlockingHit = true;
			LevelHit.ImpactNormal = LevelHit.Normal = FVector(0.f, 0.f, 0.999f);
		}

		virtual bool Visit(const FCollisionSceneBlocker& Blocker) override
		{
			if (++NumBlockers > MaxFloorBlockers)
			{
				return false;
			}
			if (IsFlatTopBelow(Blocker, Probe))
			{
				LevelHit.Component = const_cast<UPrimitiveComponent*>(Blocker.Component);
				if (Movement.IsWalkable(LevelHit))
				{
					bFloor = true;
					return true;
				}
			}
			return IsBesideThinSweep(Blocker, Probe);
		}

		const UCharacterMovementComponent& Movement;
		const FFloorProbe& Probe;
		FHitResult LevelHit;
		int32 NumBlockers = 0;
		bool bFloor = false;
	};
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
	Probe.LocationAbsMax = CapsuleLocation.GetAbsMax();
	Probe.Shrink = (Probe.HalfHeight - Radius) * (1.f - FloorSweepShrinkScale);
	Probe.SweepDistance = GetFloorSweepDistance();
	Probe.ThinRadius = Radius - SWEEP_EDGE_REJECT_DISTANCE - KINDA_SMALL_NUMBER;
	// The floor queries' own filter: the capsule's object type and responses, its owner ignored.
	FCollisionQueryParams::IgnoreActorsArrayType IgnoreActors;
	IgnoreActors.Add((uint32)CharacterOwner->GetUniqueID());
	FCollisionSceneFilter Filter;
	Filter.Channel = UpdatedPrimitive->GetCollisionObjectType();
	Filter.QueryResponses = UpdatedPrimitive->GetCollisionResponseToChannels();
	Filter.IgnoreActors = &IgnoreActors;
	// Both sweeps keep within the capsule's footprint, from its top to the sweep's reach below its bottom.
	const FBox Reach(CapsuleLocation - FVector(Radius, Radius, Probe.HalfHeight + Probe.SweepDistance), CapsuleLocation + FVector(Radius, Radius, Probe.HalfHeight));
	FFloorBlockerProof Proof(*this, Probe);
	if (!Scene->VisitBlockers(Reach.ExpandBy(CharacterMovementFloorCheckImpl::QueryBoundsSlop), Filter, Proof) || !Proof.bFloor)
	{
		return false;
	}
	// As the check would have: a forced check is one that was made.
	const_cast<UCharacterMovementComponent*>(this)->bForceNextFloorCheck = false;
	return true;
}

void UCharacterMovementComponent::FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation, const FHitResult* DownwardSweepResult) const
{
	if (!HasValidData() || (UpdatedPrimitive != nullptr && !UpdatedPrimitive->IsQueryCollisionEnabled()))
	{
		OutFloorResult.Clear();
		return;
	}
	UCharacterMovementComponent* MutableThis = const_cast<UCharacterMovementComponent*>(this);
	if (!bAlwaysCheckFloor && bCanUseCachedLocation && !bForceNextFloorCheck && !bJustTeleported && CharacterOwner->GetMovementBase() != nullptr)
	{
		OutFloorResult = CurrentFloor;
		return;
	}
	// A character that stands still asks the same question every frame: the last sweep's answer
	// holds while nothing it depends on changed. A forced check, and one that starts from the
	// caller's own downward sweep, sweeps.
	const bool bMayReuse = !bForceNextFloorCheck && !bJustTeleported && DownwardSweepResult == nullptr;
	MutableThis->bForceNextFloorCheck = false;
	const FFloorCheckInputs Inputs = MakeFloorCheckInputs(CapsuleLocation);
	if (bMayReuse && ReuseSweptFloor(Inputs, OutFloorResult))
	{
		return;
	}
	// Walking looks a little further, so the height adjustment cannot lose the floor again.
	const float HeightCheckAdjust = IsMovingOnGround() ? MAX_FLOOR_DIST + KINDA_SMALL_NUMBER : -MAX_FLOOR_DIST;
	const float FloorSweepTraceDist = GetFloorSweepDistance();
	const float FloorLineTraceDist = FloorSweepTraceDist;
	FloorQueryBounds.Init();
	ComputeFloorDist(CapsuleLocation, FloorLineTraceDist, FloorSweepTraceDist, OutFloorResult, Inputs.Radius, DownwardSweepResult);

	// A hit far from the centre may still carry the character within its perch radius.
	if (OutFloorResult.bBlockingHit && !OutFloorResult.bLineTrace && ShouldComputePerchResult(OutFloorResult.HitResult, true))
	{
		float MaxPerchFloorDist = FMath::Max(MAX_FLOOR_DIST, MaxStepHeight + HeightCheckAdjust);
		if (IsMovingOnGround())
		{
			MaxPerchFloorDist += FMath::Max(0.f, PerchAdditionalHeight);
		}
		FFindFloorResult PerchFloorResult;
		if (ComputePerchResult(GetValidPerchRadius(), OutFloorResult.HitResult, MaxPerchFloorDist, PerchFloorResult))
		{
			// The height adjustment must not lift it beyond the perch distance.
			const float AvgFloorDist = (MIN_FLOOR_DIST + MAX_FLOOR_DIST) * 0.5f;
			const float MoveUpDist = AvgFloorDist - OutFloorResult.FloorDist;
			if (MoveUpDist + PerchFloorResult.FloorDist >= MaxPerchFloorDist)
			{
				OutFloorResult.FloorDist = AvgFloorDist;
			}
			if (!OutFloorResult.bWalkableFloor)
			{
				OutFloorResult.SetFromLineTrace(PerchFloorResult.HitResult, OutFloorResult.FloorDist, FMath::Max(OutFloorResult.FloorDist, MIN_FLOOR_DIST), true);
			}
		}
		else
		{
			OutFloorResult.bWalkableFloor = false;
		}
	}
	if (DownwardSweepResult == nullptr)
	{
		RememberSweptFloor(Inputs, OutFloorResult);
	}
	else
	{
		LastSweptFloor.bValid = false;
	}
}

void UCharacterMovementComponent::ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance, FFindFloorResult& OutFloorResult, float SweepRadius, const FHitResult* DownwardSweepResult) const
{
	OutFloorResult.Clear();
	float PawnRadius = 0.f;
	float PawnHalfHeight = 0.f;
	GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);

	bool bSkipSweep = false;
	if (DownwardSweepResult != nullptr && DownwardSweepResult->IsValidBlockingHit())
	{
		// A vertical downward sweep the caller already made serves as the floor sweep.
		const bool bVerticalDown = DownwardSweepResult->TraceStart.Z > DownwardSweepResult->TraceEnd.Z && (DownwardSweepResult->TraceStart - DownwardSweepResult->TraceEnd).SizeSquared2D() <= KINDA_SMALL_NUMBER;
		if (bVerticalDown && IsWithinEdgeTolerance(DownwardSweepResult->Location, DownwardSweepResult->ImpactPoint, PawnRadius))
		{
			bSkipSweep = true;
			const bool bIsWalkable = IsWalkable(*DownwardSweepResult);
			const float FloorDist = CapsuleLocation.Z - DownwardSweepResult->Location.Z;
			OutFloorResult.SetFromSweep(*DownwardSweepResult, FloorDist, bIsWalkable);
			if (bIsWalkable)
			{
				return;
			}
		}
	}
	if (SweepDistance < LineDistance)
	{
		return;
	}

	FCollisionQueryParams QueryParams(CharacterMovementFloorCheckImpl::GetFloorQueryTag(), false, CharacterOwner);
	FCollisionResponseParams ResponseParam;
	InitCollisionParams(QueryParams, ResponseParam);
	const ECollisionChannel CollisionChannel = UpdatedPrimitive != nullptr ? UpdatedPrimitive->GetCollisionObjectType() : ECC_Pawn;

	if (!bSkipSweep && SweepDistance > 0.f && SweepRadius > 0.f)
	{
		// A shorter capsule, so a sweep starting on a surface still reports it, and
		// penetrations can be left.
		constexpr float ShrinkScaleOverlap = 0.1f;
		float ShrinkHeight = (PawnHalfHeight - PawnRadius) * (1.f - FloorSweepShrinkScale);
		float TraceDist = SweepDistance + ShrinkHeight;
		FCollisionShape CapsuleShape = FCollisionShape::MakeCapsule(SweepRadius, PawnHalfHeight - ShrinkHeight);
		FHitResult Hit(1.f);
		NoteFloorQuery(CapsuleLocation, CapsuleLocation + FVector(0.f, 0.f, -TraceDist), CapsuleShape);
		bool bBlockingHit = FloorSweepTest(Hit, CapsuleLocation, CapsuleLocation + FVector(0.f, 0.f, -TraceDist), CollisionChannel, CapsuleShape, QueryParams, ResponseParam);
		if (bBlockingHit)
		{
			// Only the bottom of the capsule matters: hits at its side go with a thinner capsule.
			if (Hit.bStartPenetrating || !IsWithinEdgeTolerance(CapsuleLocation, Hit.ImpactPoint, CapsuleShape.GetCapsuleRadius()))
			{
				const float ThinRadius = FMath::Max(0.f, CapsuleShape.GetCapsuleRadius() - SWEEP_EDGE_REJECT_DISTANCE - KINDA_SMALL_NUMBER);
				if (ThinRadius > KINDA_SMALL_NUMBER)
				{
					ShrinkHeight = (PawnHalfHeight - PawnRadius) * (1.f - ShrinkScaleOverlap);
					TraceDist = SweepDistance + ShrinkHeight;
					CapsuleShape = FCollisionShape::MakeCapsule(ThinRadius, FMath::Max(PawnHalfHeight - ShrinkHeight, ThinRadius));
					Hit.Reset(1.f, false);
					NoteFloorQuery(CapsuleLocation, CapsuleLocation + FVector(0.f, 0.f, -TraceDist), CapsuleShape);
					bBlockingHit = FloorSweepTest(Hit, CapsuleLocation, CapsuleLocation + FVector(0.f, 0.f, -TraceDist), CollisionChannel, CapsuleShape, QueryParams, ResponseParam);
				}
			}
			// Negative distances are allowed: they lift the character out of the floor.
			const float MaxPenetrationAdjust = FMath::Max(MAX_FLOOR_DIST, PawnRadius);
			const float SweepResult = FMath::Max(-MaxPenetrationAdjust, Hit.Time * TraceDist - ShrinkHeight);
			OutFloorResult.SetFromSweep(Hit, SweepResult, false);
			if (Hit.IsValidBlockingHit() && IsWalkable(Hit) && SweepResult <= SweepDistance)
			{
				OutFloorResult.bWalkableFloor = true;
				return;
			}
		}
	}

	// The line trace is shorter than the sweep: nothing for it when the sweep hit nothing,
	// unless the sweep was stuck.
	if (!OutFloorResult.bBlockingHit && !OutFloorResult.HitResult.bStartPenetrating)
	{
		OutFloorResult.FloorDist = SweepDistance;
		return;
	}
	if (LineDistance > 0.f)
	{
		const float ShrinkHeight = PawnHalfHeight;
		const float TraceDist = LineDistance + ShrinkHeight;
		QueryParams.TraceTag = FName(TEXT("FloorLineTrace"));
		FHitResult Hit(1.f);
		const UWorld* World = GetWorld();
		NoteFloorQuery(CapsuleLocation, CapsuleLocation + FVector(0.f, 0.f, -TraceDist), FCollisionShape::LineShape);
		if (World != nullptr && World->LineTraceSingleByChannel(Hit, CapsuleLocation, CapsuleLocation + FVector(0.f, 0.f, -TraceDist), CollisionChannel, QueryParams, ResponseParam) && Hit.Time > 0.f)
		{
			const float MaxPenetrationAdjust = FMath::Max(MAX_FLOOR_DIST, PawnRadius);
			const float LineResult = FMath::Max(-MaxPenetrationAdjust, Hit.Time * TraceDist - ShrinkHeight);
			OutFloorResult.bBlockingHit = true;
			if (LineResult <= LineDistance && IsWalkable(Hit))
			{
				OutFloorResult.SetFromLineTrace(Hit, OutFloorResult.FloorDist, LineResult, true);
				return;
			}
		}
	}
	OutFloorResult.bWalkableFloor = false;
}

bool UCharacterMovementComponent::FloorSweepTest(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	if (!bUseFlatBaseForFloorChecks)
	{
		return World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, TraceChannel, CollisionShape, Params, ResponseParam);
	}
	// A box inside the capsule gives a flat base: first turned 45 degrees, then square.
	const float CapsuleRadius = CollisionShape.GetCapsuleRadius();
	const float CapsuleHeight = CollisionShape.GetCapsuleHalfHeight();
	const FCollisionShape BoxShape = FCollisionShape::MakeBox(FVector(CapsuleRadius * 0.707f, CapsuleRadius * 0.707f, CapsuleHeight));
	if (World->SweepSingleByChannel(OutHit, Start, End, FQuat(FVector(0.f, 0.f, -1.f), PI * 0.25f), TraceChannel, BoxShape, Params, ResponseParam))
	{
		return true;
	}
	OutHit.Reset(1.f, false);
	return World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, TraceChannel, BoxShape, Params, ResponseParam);
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
	// Never up vertical surfaces.
	if (!Hit.IsValidBlockingHit() || Hit.ImpactNormal.Z < KINDA_SMALL_NUMBER)
	{
		return false;
	}
	float TestWalkableZ = WalkableFloorZ;
	if (const UPrimitiveComponent* HitComponent = Hit.Component.Get())
	{
		TestWalkableZ = HitComponent->GetWalkableSlopeOverride().ModifyWalkableFloorZ(TestWalkableZ);
	}
	return Hit.ImpactNormal.Z >= TestWalkableZ;
}

void UCharacterMovementComponent::SetWalkableFloorAngle(float InWalkableFloorAngle)
{
	WalkableFloorAngle = FMath::Clamp(InWalkableFloorAngle, 0.f, 90.f);
	WalkableFloorZ = FMath::Cos(FMath::DegreesToRadians(WalkableFloorAngle));
}

void UCharacterMovementComponent::SetWalkableFloorZ(float InWalkableFloorZ)
{
	WalkableFloorZ = FMath::Clamp(InWalkableFloorZ, 0.f, 1.f);
	WalkableFloorAngle = FMath::RadiansToDegrees(FMath::Acos(WalkableFloorZ));
}

bool UCharacterMovementComponent::IsWithinEdgeTolerance(const FVector& CapsuleLocation, const FVector& TestImpactPoint, float CapsuleRadius) const
{
	const float DistFromCenterSq = (TestImpactPoint - CapsuleLocation).SizeSquared2D();
	const float ReducedRadiusSq = FMath::Square(FMath::Max(SWEEP_EDGE_REJECT_DISTANCE + KINDA_SMALL_NUMBER, CapsuleRadius - SWEEP_EDGE_REJECT_DISTANCE));
	return DistFromCenterSq < ReducedRadiusSq;
}

bool UCharacterMovementComponent::ShouldComputePerchResult(const FHitResult& InHit, bool bCheckRadius) const
{
	if (!InHit.IsValidBlockingHit() || GetPerchRadiusThreshold() <= SWEEP_EDGE_REJECT_DISTANCE)
	{
		return false;
	}
	if (bCheckRadius)
	{
		const float DistFromCenterSq = (InHit.ImpactPoint - InHit.Location).SizeSquared2D();
		if (DistFromCenterSq <= FMath::Square(GetValidPerchRadius()))
		{
			return false;
		}
	}
	return true;
}

bool UCharacterMovementComponent::ComputePerchResult(float TestRadius, const FHitResult& InHit, float InMaxFloorDist, FFindFloorResult& OutPerchFloorResult) const
{
	if (InMaxFloorDist <= 0.f)
	{
		return false;
	}
	float PawnRadius = 0.f;
	float PawnHalfHeight = 0.f;
	GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);
	// A thinner capsule may miss what the full one touched: sweep further.
	const float InHitAboveBase = FMath::Max(0.f, InHit.ImpactPoint.Z - (InHit.Location.Z - PawnHalfHeight));
	const float PerchLineDist = FMath::Max(0.f, InMaxFloorDist - InHitAboveBase);
	const float PerchSweepDist = FMath::Max(0.f, InMaxFloorDist);
	ComputeFloorDist(InHit.Location, PerchLineDist, PerchSweepDist + PawnRadius, OutPerchFloorResult, TestRadius);
	if (!OutPerchFloorResult.IsWalkableFloor())
	{
		return false;
	}
	if (InHitAboveBase + OutPerchFloorResult.FloorDist > InMaxFloorDist)
	{
		OutPerchFloorResult.bWalkableFloor = false;
		return false;
	}
	return true;
}

float UCharacterMovementComponent::GetValidPerchRadius() const
{
	float PawnRadius = 0.f;
	float PawnHalfHeight = 0.f;
	GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);
	return CharacterOwner != nullptr ? FMath::Clamp(PawnRadius - GetPerchRadiusThreshold(), 0.11f, FMath::Max(PawnRadius, 0.11f)) : 0.f;
}
