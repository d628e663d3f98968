// The flying movement's tilt, its co-op sync and the flight-path probe.
#include "Game/Characters/CorvainFlyingMovementComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "WorldCollision.h"

namespace CorvainFlyingTiltImpl
{
	// Quantity over threshold, within [-1, 1]. Without a positive threshold the value is full
	// on: bPositiveIsPlus says which sign a positive quantity gets then.
	float TiltRatio(float Quantity, float Threshold, bool bPositiveIsPlus)
	{
		if (Threshold > 0.f)
		{
			// With a threshold of 600, a quantity of 300 gives 0.5 and 900 is cut to 1. The sign
			// follows the quantity here, whatever bPositiveIsPlus says.
			return FMath::Clamp(Quantity / Threshold, -1.f, 1.f);
		}
		// Zero counts as negative, so this branch returns -1 or 1 and nothing between.
		const float Sign = Quantity > 0.f ? 1.f : -1.f;
		return bPositiveIsPlus ? Sign : -Sign;
	}

	// The base threshold scaled by how far the limit is overridden; while the effective limit is
	// not positive (zeroed, or a client before the first sync) the base threshold applies.
	float ScaledThreshold(float Threshold, float Base, float Effective)
	{
		// A threshold of 400 with a base of 800 and an effective limit of 400 becomes 800.
		const float Scaled = Effective > 0.f ? Threshold * (Base / Effective) : Threshold;
		// A tiny effective limit can push the quotient to infinity; the base threshold is used
		// then.
		return FMath::IsFinite(Scaled) ? Scaled : Threshold;
	}

	// The collision channel flyers sweep their capsule on for flight paths.
	constexpr ECollisionChannel FlightPathChannel = static_cast<ECollisionChannel>(21);
}

void UCorvainFlyingMovementComponent::TickTilt(float DeltaTime)
{
	using namespace CorvainFlyingTiltImpl;
	AActor* Owner = GetOwner();
	// Everything below divides by the frame time, so a frame without time is left out and the
	// previous values stay for the next one.
	if (!IsValid(Owner) || DeltaTime <= 0.f)
	{
		return;
	}
	const FVector Location = Owner->GetActorLocation();
	const FRotator Rotation = Owner->GetActorRotation();
	// Speed from the real change of place, turned into the enemy's own axes: X forward, Y to the
	// right. A move of 10 units in 0.02 s reads as 500.
	const FVector Local = Rotation.UnrotateVector(Location - PreviousLocation) / DeltaTime;
	// Normalizing takes the short way round: from 179 to -179 degrees is a turn of 2, not -358.
	const float YawRate = (Rotation - PreviousRotation).GetNormalized().Yaw / DeltaTime;
	const float AccelForward = (Local.X - PreviousLocalPlanarVelocity.X) / DeltaTime;
	const float AccelSide = (Local.Y - PreviousLocalPlanarVelocity.Y) / DeltaTime;
	// On a client both calls return the same synced value, so a positive limit leaves the
	// threshold unscaled.
	const float SpeedThreshold = ScaledThreshold(TiltSettings.SpeedThreshold, GetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, true),
		GetEffectiveParam(EFlyingMovementParameter::MaxSpeedXY));
	const float AccelThreshold = ScaledThreshold(TiltSettings.AccelerationThreshold, GetMovementParameterValue(EFlyingMovementParameter::AccelerationXY, true),
		GetEffectiveParam(EFlyingMovementParameter::AccelerationXY));
	TiltForwardRaw = TiltRatio(Local.X, SpeedThreshold, false);
	TiltSideRaw = TiltRatio(Local.Y, SpeedThreshold, true);
	TiltTurnRaw = TiltRatio(YawRate, TiltSettings.RotationSpeedThreshold, true);
	TiltAccelForwardRaw = TiltRatio(AccelForward, AccelThreshold, false);
	TiltAccelSideRaw = TiltRatio(AccelSide, AccelThreshold, false);
	if (TiltSettings.bApplyTiltAsDirectRotation)
	{
		// The share of the remaining angle covered this frame. With a share of 0.1, a pitch of 0
		// heading for 10 degrees moves to 1.
		const float Step = DeltaTime * TiltSettings.TiltLerpSpeed;
		FRotator Tilted = Rotation;
		Tilted.Pitch += FRotator::NormalizeAxis(TiltForwardRaw * TiltSettings.TiltAngle - Rotation.Pitch) * Step;
		Tilted.Roll += FRotator::NormalizeAxis(TiltSideRaw * TiltSettings.TiltAngle - Rotation.Roll) * Step;
		Owner->SetActorRotation(Tilted);
	}
	PreviousLocation = Location;
	// The rotation read at the start, before any tilt was applied. Tilting leaves yaw alone, so
	// the next turn rate does not pick it up.
	PreviousRotation = Rotation;
	PreviousLocalPlanarVelocity = FVector2D(Local.X, Local.Y);
}

void UCorvainFlyingMovementComponent::UpdateSyncedMovementValues()
{
	// Only the host writes these; a client doing so would replace what it has received.
	if (!UCorvainMultiplayerStatics::IsHostingMultiplayer(this))
	{
		return;
	}
	SyncedMovementValues.SetNum(static_cast<int32>(EFlyingMovementParameter::MaxValue));
	for (int32 Index = 0; Index < SyncedMovementValues.Num(); ++Index)
	{
		SyncedMovementValues[Index] = MovementParamLookup.IsValidIndex(Index) ? MovementParamLookup[Index].GetEffective() : 0.f;
	}
	const AActor* Owner = GetOwner();
	// When the engine replicates the movement it already sends the transform, so the two fields
	// are left alone.
	if (IsValid(Owner) && !Owner->IsReplicatingMovement())
	{
		SyncedLocation = Owner->GetActorLocation();
		SyncedRotation = Owner->GetActorRotation();
	}
}

void UCorvainFlyingMovementComponent::OnRep_SyncedMovementValues(const TArray<float>& OldValues)
{
	// The host only ever sends finite limits: anything else keeps what this client had.
	for (int32 Index = 0; Index < SyncedMovementValues.Num(); ++Index)
	{
		// Checked one by one, so a bad entry does not cost the client the good ones. An entry with
		// no old value becomes 0.
		if (!FMath::IsFinite(SyncedMovementValues[Index]))
		{
			SyncedMovementValues[Index] = OldValues.IsValidIndex(Index) ? OldValues[Index] : 0.f;
		}
	}
}

void UCorvainFlyingMovementComponent::OnRep_CurrentRequest(EFlyingMovementRequest OldRequest)
{
	if (CurrentRequest >= EFlyingMovementRequest::MaxValue)
	{
		CurrentRequest = OldRequest;
	}
}

void UCorvainFlyingMovementComponent::OnRep_SyncedLocation(FVector OldLocation)
{
	// Puts the old value back before leaving, so no NaN stays in the property or reaches the
	// actor.
	if (SyncedLocation.ContainsNaN())
	{
		SyncedLocation = OldLocation;
		return;
	}
	AActor* Owner = GetOwner();
	if (!IsValid(Owner) || Owner->IsReplicatingMovement())
	{
		return;
	}
	// Smaller differences are left to the client's own movement. At the default of 300, an enemy
	// 299 units off stays where it is and one 300 off is moved.
	if (FVector::Dist(Owner->GetActorLocation(), SyncedLocation) >= NetLocationSnapDistance)
	{
		Owner->SetActorLocation(SyncedLocation);
	}
}

void UCorvainFlyingMovementComponent::OnRep_SyncedRotation(FRotator OldRotation)
{
	if (SyncedRotation.ContainsNaN())
	{
		SyncedRotation = OldRotation;
		return;
	}
	AActor* Owner = GetOwner();
	if (IsValid(Owner) && !Owner->IsReplicatingMovement())
	{
		// Unlike the location, rotation has no tolerance and is applied on each update.
		Owner->SetActorRotation(SyncedRotation);
	}
}

void UCorvainFlyingMovementComponent::GetFlightPathToLocation(const FVector& TargetPosition, bool& bOutFoundPath, bool& bOutNeedIntermediatePosition,
	FVector& OutIntermediatePosition, bool CapsuleTrace, bool bVisualLog) const
{
	using namespace CorvainFlyingTiltImpl;
	const AActor* Owner = GetOwner();
	const UWorld* World = GetWorld();
	if (Owner == nullptr || World == nullptr)
	{
		// The other outputs are not written when no path is found, so callers have to test
		// bOutFoundPath first.
		bOutFoundPath = false;
		return;
	}
	// Ignores the owner, since each probe from Start begins inside its own collision.
	FCollisionQueryParams Params(TEXT("FlightPath"), false, Owner);
	const ACharacter* Character = Cast<ACharacter>(Owner);
	const UCapsuleComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
	// An owner that is not a character has no capsule to sweep, so it falls back to a line trace,
	// which uses the visibility channel.
	const bool bSweep = CapsuleTrace && Capsule != nullptr;
	const FCollisionShape Shape = bSweep ? FCollisionShape::MakeCapsule(Capsule->GetScaledCapsuleRadius(), Capsule->GetScaledCapsuleHalfHeight()) : FCollisionShape();
	const auto IsClear = [&](const FVector& From, const FVector& To)
	{
		FHitResult Hit;
		return bSweep ? !World->SweepSingleByChannel(Hit, From, To, FQuat::Identity, FlightPathChannel, Shape, Params)
					  : !World->LineTraceSingleByChannel(Hit, From, To, ECC_Visibility, Params);
	};
	const FVector Start = Owner->GetActorLocation();
	if (IsClear(Start, TargetPosition))
	{
		bOutFoundPath = true;
		bOutNeedIntermediatePosition = false;
		return;
	}
	const FVector Way = TargetPosition - Start;
	const FVector Dir = Way.GetSafeNormal();
	FVector Across = FVector::CrossProduct(Dir, FVector::UpVector).GetSafeNormal();
	// Flying straight up or down leaves no sideways direction from the cross product, so the
	// owner's right stands in.
	if (Across.IsZero())
	{
		Across = Owner->GetActorRightVector();
	}
	const FVector Normal = FVector::CrossProduct(Dir, Across).GetSafeNormal();
	// The cosine of 45 degrees, which puts each candidate level with the middle of the way. For
	// 1000 units the reach is 707, a point 500 along and 500 off the line, so the second leg is as
	// long as the first.
	const float Reach = 0.7071f * Way.Size();
	// Over and under the obstacle first, then round either side of it.
	const FVector Candidates[] = {Start + Dir.RotateAngleAxis(45.f, Across) * Reach, Start + Dir.RotateAngleAxis(-45.f, Across) * Reach,
		Start + Dir.RotateAngleAxis(45.f, Normal) * Reach, Start + Dir.RotateAngleAxis(-45.f, Normal) * Reach};
	for (const FVector& Candidate : Candidates)
	{
		// Both legs have to be clear. The detours are equally long, so the first clear one is
		// taken.
		if (IsClear(Start, Candidate) && IsClear(Candidate, TargetPosition))
		{
			bOutFoundPath = true;
			bOutNeedIntermediatePosition = true;
			OutIntermediatePosition = Candidate;
			return;
		}
	}
	bOutFoundPath = false;
}
