// The flying movement's velocity: requests turned into per-axis motion, and the height band.
#include "Game/Characters/CorvainFlyingMovementComponent.h"

#include "Animation/AnimMontage.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "MathUtil.h"

namespace CorvainFlyingVelocityImpl
{
	// Splits a horizontal amount over X and Y as the horizontal direction of V divides it.
	FVector2D SplitHorizontal(const FVector& V, float Amount)
	{
		// Only X and Y count, and the results carry no sign: V = (3, -4, 0) with Amount 10 gives
		// (6, 8). Callers put the direction back themselves.
		const FVector2D Flat(V.X, V.Y);
		const float Squared = Flat.SizeSquared();
		// A vertical or zero V has no horizontal direction, and normalising it would divide by
		// about zero.
		if (Squared <= 1e-8f)
		{
			return FVector2D::ZeroVector;
		}
		const FVector2D Unit = Flat / FMath::Sqrt(Squared);
		return FVector2D(Amount * FMath::Abs(Unit.X), Amount * FMath::Abs(Unit.Y));
	}

	// Keeps the horizontal and vertical amounts in the slope of V (horizontal per vertical).
	void KeepSlope(const FVector& V, float& InOutXY, float& InOutZ)
	{
		// A level V has no finite slope, so both amounts stay as they came in.
		if (V.Z == 0.f || InOutZ == 0.f)
		{
			return;
		}
		const float Slope = FVector2D(V.X, V.Y).Size() / FMath::Abs(V.Z);
		// Only one amount is ever lowered, so neither limit is exceeded. With 800 and 800, V =
		// (300, 0, 100) has slope 3 and cuts Z to about 267, while V = (100, 0, 400) has slope
		// 0.25 and cuts XY to 200.
		if (InOutXY / InOutZ >= Slope)
		{
			InOutXY = Slope * InOutZ;
		}
		else if (Slope != 0.f)
		{
			InOutZ = InOutXY / Slope;
		}
	}

	bool IsLiveAndAlive(const AActor* Owner)
	{
		if (!IsValid(Owner))
		{
			return false;
		}
		const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Owner);
		// An owner of another class has no health to ask about and counts as alive.
		return Character == nullptr || Character->GetHealthComponent()->IsAlive();
	}
}

// The two forced requests set Velocity outright, with no acceleration, height band or root-motion
// scaling. Everything else, including no request at all, goes through the height correction and
// MoveWithTargetVelocityDir.
void UCorvainFlyingMovementComponent::TickVelocity(float DeltaTime)
{
	using namespace CorvainFlyingVelocityImpl;
	AActor* Owner = GetOwner();
	if (!IsLiveAndAlive(Owner))
	{
		return;
	}
	switch (CurrentRequest)
	{
	case EFlyingMovementRequest::ForceVelocity:
		Velocity = RequestedVector;
		SetTargetLocomotionVelocity(Velocity);
		return;
	case EFlyingMovementRequest::ForceTowardsLocation:
	{
		const FVector Way = RequestedVector - Owner->GetActorLocation();
		// With 5 units to go, a frame of 0.1 s and a requested speed of 100, the speed is min(50,
		// 100) = 50, which lands on the target.
		const float Distance = Way.Size();
		// Never further than the target within the frame.
		Velocity = Distance >= 1e-4f && DeltaTime != 0.f ? Way / Distance * FMath::Min(Distance / DeltaTime, RequestedSpeed) : FVector::ZeroVector;
		SetTargetLocomotionVelocity(Velocity);
		return;
	}
	default:
		break;
	}
	const bool bMoveRequest = CurrentRequest == EFlyingMovementRequest::MoveWithVelocityDir || CurrentRequest == EFlyingMovementRequest::MoveTowardsLocation;
	FVector Dir = bMoveRequest ? RequestedVector : FVector::ZeroVector;
	float DesiredHeight = 0.f;
	const FVector Correction = GetHeightCorrectionVelocity(DeltaTime, DesiredHeight);
	if (!Correction.IsZero())
	{
		if (bMoveRequest)
		{
			// A blend, not a sum: factor 0 keeps the request and 1 replaces it by straight up or
			// down. A request of (1, 0, 0) with correction (0, 0, 1) and factor 0.25 becomes
			// (0.75, 0, 0.25).
			Dir += (Correction - Dir) * GetEffectiveParam(EFlyingMovementParameter::HeightCorrectionFactor);
		}
		else
		{
			// Nothing asked: head back into the band.
			CurrentRequest = EFlyingMovementRequest::MoveTowardsLocation;
			Dir = Correction;
			// MoveAxes steers to this point for a MoveTowardsLocation request, so it must be set
			// before the move. X and Y stay put and only the height changes, to the middle of the
			// band.
			RequestedDestination = FVector(Owner->GetActorLocation().X, Owner->GetActorLocation().Y, DesiredHeight);
		}
	}
	MoveWithTargetVelocityDir(Dir, DeltaTime);
}

// Gives a unit vector up or down, or zero inside the band. It also advances the two band timers by
// DeltaTime, so a second call in the same frame would count that time twice.
FVector UCorvainFlyingMovementComponent::GetHeightCorrectionVelocity(float DeltaTime, float& OutDesiredHeight)
{
	const AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return FVector::ZeroVector;
	}
	constexpr float MinBand = 100.f;
	float Lo = GroundHeight + MinHeightAboveGround;
	float Hi = CeilingHeight - MinHeightBelowCeiling;
	FVector Focus;
	const bool bFocus = TryGetFocusLocation(Focus);
	float FocusLo = 0.f;
	float FocusHi = 0.f;
	if (bFocus)
	{
		FocusLo = Focus.Z + HeightAboveFocus.Min;
		FocusHi = Focus.Z + HeightAboveFocus.Max;
		const float Horizontal = FVector::Dist2D(Owner->GetActorLocation(), Focus);
		// The angle is an elevation seen from the focus: at 45 degrees and 1000 units of
		// horizontal distance the floor is 1000 above it. Angles outside 0 to 90 are ignored, and
		// the angles can only narrow the range.
		if (AngleFromFocusInDegrees.Min > 0.f && AngleFromFocusInDegrees.Min < 90.f)
		{
			FocusLo = FMath::Max(FocusLo, Focus.Z + FMath::Tan(FMath::DegreesToRadians(AngleFromFocusInDegrees.Min)) * Horizontal);
		}
		if (AngleFromFocusInDegrees.Max > 0.f && AngleFromFocusInDegrees.Max < 90.f)
		{
			FocusHi = FMath::Min(FocusHi, Focus.Z + FMath::Tan(FMath::DegreesToRadians(AngleFromFocusInDegrees.Max)) * Horizontal);
		}
	}
	float CombinedLo = Lo;
	float CombinedHi = Hi;
	// Too little room between ground and ceiling: the focus is ignored and a band of 100 is laid
	// around the middle. Limits of 300 and 340 give 270 to 370.
	if (Hi - Lo < MinBand)
	{
		const float Middle = (Lo + Hi) * 0.5f;
		Lo = CombinedLo = Middle - MinBand * 0.5f;
		Hi = CombinedHi = Middle + MinBand * 0.5f;
	}
	else
	{
		if (bFocus)
		{
			CombinedLo = FMath::Max(FocusLo, Lo);
			CombinedHi = FMath::Min(FocusHi, Hi);
		}
		if (CombinedHi - CombinedLo < MinBand)
		{
			// Widen upwards first, and shift down from the top limit if that goes past it. With
			// limits 200 to 1000 and a focus range of 950 to 1300, 950 to 1000 becomes 950 to 1050
			// and then 900 to 1000. Hi - Lo is at least MinBand here, so the shifted band still
			// respects Lo.
			CombinedHi = CombinedLo + MinBand;
			if (CombinedHi > Hi)
			{
				CombinedLo = Hi - MinBand;
				CombinedHi = Hi;
			}
		}
	}
	const float Z = Owner->GetActorLocation().Z;
	TimeOutsideFocusHeightBand = bFocus && (Z < CombinedLo || Z > CombinedHi) ? TimeOutsideFocusHeightBand + DeltaTime : 0.f;
	// The focus band takes effect only after the owner has been outside it for ReactionTime; until
	// then just the ground and ceiling limits steer. Coming back inside sets the timer to 0 again.
	const bool bEnvironmentBand = TimeOutsideFocusHeightBand < ReactionTime;
	const float UsedLo = bEnvironmentBand ? Lo : CombinedLo;
	const float UsedHi = bEnvironmentBand ? Hi : CombinedHi;
	if (bFocus)
	{
		// Compared with the focus range before it was clamped, so this times how long the band in
		// use and the wanted range have had no height in common.
		const bool bApart = UsedLo >= FocusHi || UsedHi <= FocusLo;
		TimeUnableToReachFocusHeightBand = bApart ? TimeUnableToReachFocusHeightBand + DeltaTime : 0.f;
	}
	LastHeightBand = FVector2D(UsedLo, UsedHi);
	OutDesiredHeight = (UsedLo + UsedHi) * 0.5f;
	if (Z < UsedLo)
	{
		return FVector(0.f, 0.f, 1.f);
	}
	return Z > UsedHi ? FVector(0.f, 0.f, -1.f) : FVector::ZeroVector;
}

bool UCorvainFlyingMovementComponent::TryGetFocusLocation(FVector& OutLocation) const
{
	if (!bFocusPlayer || !IsValid(EnemyOwner))
	{
		return false;
	}
	// The perceived target is the one the controller copies from its perception each frame.
	const AEnemyControllerBase* Controller = Cast<AEnemyControllerBase>(EnemyOwner->GetController());
	const AActor* Perceived = Controller != nullptr ? Controller->GetTargetCharacter(false) : nullptr;
	const AActor* Current = EnemyOwner->GetCurrentTarget();
	if (!IsValid(Perceived) || !IsValid(Current))
	{
		return false;
	}
	const ACharacter* CurrentCharacter = Cast<ACharacter>(Current);
	// A target character that is not on the ground gives no focus, so the height band does not
	// follow its jumps.
	if (CurrentCharacter != nullptr && (CurrentCharacter->GetCharacterMovement() == nullptr || !CurrentCharacter->GetCharacterMovement()->IsMovingOnGround()))
	{
		return false;
	}
	// The position comes from the perceived target, although the ground test above looked at the
	// current one.
	OutLocation = Perceived->GetActorLocation();
	return true;
}

void UCorvainFlyingMovementComponent::MoveWithTargetVelocityDir(const FVector& Dir, float DeltaTime)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// An attached owner is carried by its parent, so it gets no velocity of its own.
	if (Owner->GetAttachParentActor() != nullptr)
	{
		Velocity = FVector::ZeroVector;
		return;
	}
	// Must run before MoveAxes: besides returning the factor, it puts the unscaled velocity back
	// into Velocity, which the acceleration has to start from.
	const float Multiplier = GetRootMotionVelocityMultiplier();
	const FVector Unit = Dir.SizeSquared() < 1e-8f ? FVector::ZeroVector : Dir.GetUnsafeNormal();
	float SpeedXY = 0.f;
	float SpeedZ = 0.f;
	const FVector Target = GetTargetVelocity(Unit, SpeedXY, SpeedZ);
	MoveAxes(Unit, Target, SpeedXY, SpeedZ, DeltaTime);
	if (bUseRootMotionVelocityMultiplier)
	{
		// Saved before scaling, or the factor would compound from tick to tick. At 400 and a
		// factor of 0.5 the owner moves at 200, and the next tick accelerates from 400 again.
		SavedUnscaledVelocity = Velocity;
		Velocity *= Multiplier;
	}
	// While braking for the goal the animation is told to aim for standstill, although Velocity is
	// not zero yet.
	SetTargetLocomotionVelocity(bStoppingAtTarget ? FVector::ZeroVector : Target);
}

float UCorvainFlyingMovementComponent::GetRootMotionVelocityMultiplier()
{
	if (!bUseRootMotionVelocityMultiplier)
	{
		return 1.f;
	}
	float Multiplier = 1.f;
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwner());
	const URootMotionMovementComponent* RootMotion = IsValid(Character) ? Character->GetRootMotionMovementComponent() : nullptr;
	const FAnimMontageInstance* Instance = RootMotion != nullptr ? RootMotion->GetCurrentLocomotionMontageInstance() : nullptr;
	if (Instance != nullptr)
	{
		// Scaling needs the same montage to have advanced since the last call. A new montage, a
		// loop back or a paused one gives a factor of 1 for that tick.
		if (Instance->Montage == LastLocomotionMontage.Get() && Instance->GetPosition() > LastLocomotionMontagePosition)
		{
			const FLocomotionAnim& Anim = RootMotion->GetCurrentLocomotionAnim();
			const ELocomotionAnimMovementType Type = Anim.Data.AnimMovementType;
			const FLocomotionAnimInfo& Info = Type == ELocomotionAnimMovementType::Accelerating ? Anim.Data.EndInfo
				: Type == ELocomotionAnimMovementType::Decelerating                          ? Anim.Data.StartInfo
																							 : Anim.Data.AverageInfo;
			const float AnimSpeed = Info.GetEffective().Velocity.Size();
			// A nearly still animation would give a huge factor. Above the threshold, a suggested
			// speed of 300 over an animation speed of 600 gives 0.5.
			if (AnimSpeed > 10.f)
			{
				Multiplier = RootMotion->LocomotionSuggestedMovementSpeed / AnimSpeed;
			}
		}
		LastLocomotionMontage = Instance->Montage;
		LastLocomotionMontagePosition = Instance->GetPosition();
	}
	else
	{
		// Forgotten so that the next montage is not taken for a continuation of the last.
		LastLocomotionMontage.Reset();
	}
	Velocity = SavedUnscaledVelocity;
	return Multiplier;
}

FVector UCorvainFlyingMovementComponent::GetTargetVelocity(const FVector& Dir, float& OutSpeedXY, float& OutSpeedZ) const
{
	using namespace CorvainFlyingVelocityImpl;
	OutSpeedXY = GetEffectiveParam(EFlyingMovementParameter::MaxSpeedXY);
	OutSpeedZ = GetEffectiveParam(EFlyingMovementParameter::MaxSpeedZ);
	if (Dir.IsZero())
	{
		return FVector::ZeroVector;
	}
	// The speeds are cut to the slope of Dir, so the flight path keeps its direction. With both
	// limits at 800, Dir = (0.6, 0, 0.8) has slope 0.75 and yields (600, 0, 800).
	KeepSlope(Dir, OutSpeedXY, OutSpeedZ);
	const FVector2D Horizontal = SplitHorizontal(Dir, OutSpeedXY);
	return FVector(FMath::Sign(Dir.X) * Horizontal.X, FMath::Sign(Dir.Y) * Horizontal.Y, FMath::Sign(Dir.Z) * OutSpeedZ);
}

void UCorvainFlyingMovementComponent::MoveAxes(const FVector& Dir, const FVector& TargetVelocity, float SpeedXY, float SpeedZ, float DeltaTime)
{
	using namespace CorvainFlyingVelocityImpl;
	AActor* Owner = GetOwner();
	float AccXY = GetEffectiveParam(EFlyingMovementParameter::AccelerationXY);
	float AccZ = GetEffectiveParam(EFlyingMovementParameter::AccelerationZ);
	float DecXY = GetEffectiveParam(EFlyingMovementParameter::DecelerationXY);
	float DecZ = GetEffectiveParam(EFlyingMovementParameter::DecelerationZ);
	const FVector Change = TargetVelocity - Velocity;
	// Limits follow the slope of the velocity change, so the axes finish together. A change of
	// (300, 0, -100) with limits of 800 gets 800 on X and about 267 on Z, and both need 0.375 s.
	KeepSlope(Change, AccXY, AccZ);
	KeepSlope(Change, DecXY, DecZ);
	const FVector2D Acc = SplitHorizontal(Change, AccXY);
	const FVector2D Dec = SplitHorizontal(Change, DecXY);
	const FVector Accelerations(Acc.X, Acc.Y, AccZ);
	const FVector Decelerations(Dec.X, Dec.Y, DecZ);
	const FVector Location = Owner->GetActorLocation();
	const bool bPlaceOwner = IsClientWithoutMovementReplication();
	if (Dir.IsZero())
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			// Stops at 0 without overshooting: 100 with a deceleration of 800 is 20 after 0.1 s.
			Velocity[Axis] = FMath::FInterpConstantTo(Velocity[Axis], 0.f, DeltaTime, Decelerations[Axis]);
		}
		if (bPlaceOwner)
		{
			Owner->SetActorLocation(Location + Velocity * DeltaTime);
		}
		return;
	}
	// Without a destination the goal is put far ahead, 8000 units at a top speed of 800, and moves
	// on with the owner at each call.
	const FVector Goal = CurrentRequest == EFlyingMovementRequest::MoveTowardsLocation ? RequestedDestination : Location + Dir * 10.f * FMath::Max(SpeedZ, SpeedXY);
	FVector NewPosition;
	FVector NewVelocity;
	bool bAllBraking = true;
	bool bSnapped = false;
	FVector Snapped = Location;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		NewPosition[Axis] = UMathUtil::EvaluateMovement1D(Accelerations[Axis], Decelerations[Axis], FMath::Abs(TargetVelocity[Axis]), Goal[Axis], DeltaTime,
			Location[Axis], Velocity[Axis], NewVelocity[Axis]);
		// One axis that speeds up towards its target, or is not below its target speed, clears the
		// flag for all three.
		bAllBraking &= FMath::Sign(NewVelocity[Axis] - Velocity[Axis]) != FMath::Sign(TargetVelocity[Axis]) && FMath::Abs(Velocity[Axis]) < FMath::Abs(TargetVelocity[Axis]);
		if (NewVelocity[Axis] == 0.f && NewPosition[Axis] == Goal[Axis])
		{
			// Only axes that have arrived take the exact goal; the others keep their current
			// coordinate.
			Snapped[Axis] = Goal[Axis];
			bSnapped = true;
		}
	}
	Velocity = NewVelocity;
	UpdateStoppingState(bAllBraking);
	if (bPlaceOwner)
	{
		Owner->SetActorLocation(NewPosition);
	}
	else if (bSnapped)
	{
		Owner->SetActorLocation(Snapped);
	}
}

void UCorvainFlyingMovementComponent::UpdateStoppingState(bool bRawStopping)
{
	// The published state follows the raw one only once they disagreed for a few frames running.
	if (bRawStopping == bStoppingAtTarget)
	{
		StoppingStateFrames = 0;
		return;
	}
	// With a threshold of 3, the third disagreeing frame in a row flips the state. One agreeing
	// frame in between restarts the count.
	if (++StoppingStateFrames >= StoppingStateFrameThreshold)
	{
		bStoppingAtTarget = bRawStopping;
		StoppingStateFrames = 0;
	}
}

void UCorvainFlyingMovementComponent::SetTargetLocomotionVelocity(const FVector& WorldVelocity) const
{
	ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwner());
	if (Character == nullptr)
	{
		return;
	}
	const USceneComponent* Root = Character->GetRootComponent();
	// Handed over in the root's local space: for an unscaled owner turned 90 degrees in yaw, a
	// world velocity of (0, 300, 0) becomes (300, 0, 0).
	Character->SetTargetLocomotionVelocity(Root != nullptr ? Root->GetComponentTransform().InverseTransformVector(WorldVelocity) : WorldVelocity);
}

bool UCorvainFlyingMovementComponent::IsClientWithoutMovementReplication() const
{
	const AActor* Owner = GetOwner();
	// With replicated movement the server's position arrives by itself, and placing the owner here
	// as well would compete with it.
	return Owner != nullptr && !Owner->IsReplicatingMovement() && UCorvainMultiplayerStatics::IsMultiplayerClient(this);
}
