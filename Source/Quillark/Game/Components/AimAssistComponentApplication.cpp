// The aim assist's help for the player: friction on the look input, magnetism that turns the
// view along with the target, and auto-hit that bends a shot onto the target.
#include "Game/Components/AimAssistComponent.h"

#include "Components/CapsuleComponent.h"
#include "Curves/CurveFloat.h"
#include "Game/Aiming/AimAssistData.h"
#include "Game/Aiming/AimAssistTweakables.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Player/PlayerCharacter.h"

namespace AimAssistApplicationImpl
{
	// Input at or below this on an axis counts as none, so tiny leftover values aren't taken for
	// the player turning or moving.
	constexpr float InputThreshold = 1e-4f;
	// Relative speed (squared, units per second) below which magnetism has nothing to follow.
	constexpr float FollowSpeedSquared = 10000.f;

	// Gives the world origin for a null actor or one without a root component, so callers need no
	// null check of their own.
	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	float Smooth(float Current, float Target, float DeltaTime, float Speed)
	{
		return FMath::FInterpTo(Current, Target, DeltaTime, Speed);
	}
}

bool UAimAssistComponent::MayAimAssist()
{
	return AimAssistTweakables::AimAssistActive.Get() && IsActive();
}

// The strength is updated before the target check, so it also falls back to idle while there is no
// target. Later steps depend on earlier ones: UpdateMagnetism writes the affection and delta
// rotation that MagnetismRotation then reads.
FRotator UAimAssistComponent::ApplyAimAssist(float DeltaTime, const APlayerCharacter* Character)
{
	using namespace AimAssistApplicationImpl;
	if (!IsValid(Character) || !MayAimAssist() || AimAssistData == nullptr)
	{
		return FRotator::ZeroRotator;
	}
	const FVector2D& Look = Character->AimInputRotation;
	const bool bLookInput = FMath::Abs(Look.X) > InputThreshold || FMath::Abs(Look.Y) > InputThreshold;
	const FVector Move = Character->GetLastMovementInputVector();
	const bool bMoveInput = FMath::Abs(Move.X) > InputThreshold || FMath::Abs(Move.Y) > InputThreshold || FMath::Abs(Move.Z) > InputThreshold;
	UpdateMagnetismStrength(DeltaTime, *Character, bLookInput, bMoveInput);
	if (!IsValid(AimAssistTargetComponent))
	{
		// Without a target friction eases out, so the look speed doesn't jump, while magnetism
		// stops at once because there is nothing left to follow.
		CurrentFriction = Smooth(CurrentFriction, 0.f, DeltaTime, AimAssistTweakables::FrictionInterpSpeed.Get());
		CurrentMagnetismAffection = 0.f;
		MagnetismDeltaRotation = FRotator::ZeroRotator;
		return FRotator::ZeroRotator;
	}
	if (AimAssistData->bFrictionEnabled)
	{
		UpdateFriction(DeltaTime, *Character);
	}
	if (!AimAssistData->bMagnetismEnabled)
	{
		return FRotator::ZeroRotator;
	}
	UpdateMagnetism(DeltaTime, *Character, bLookInput);
	return MagnetismRotation(DeltaTime, *Character);
}

// Lock-on wins over everything and takes the idle strength at once. Otherwise a raised strength
// needs both some input and an aiming state, with focus aim tested before plain aim. Input without
// aiming falls through to the decay below.
void UAimAssistComponent::UpdateMagnetismStrength(float DeltaTime, const APlayerCharacter& Character, bool bLookInput, bool bMoveInput)
{
	if (Character.IsLockedOnToTarget())
	{
		CurrentMagnetismStrength = AimAssistData->MagnetismStrengthIdle;
		return;
	}
	if (bMoveInput || bLookInput)
	{
		if (Character.IsFocusAiming())
		{
			CurrentMagnetismStrength = Character.IsCurrentlyFiring() ? AimAssistData->MagnetismStrengthFocusAimShoot : AimAssistData->MagnetismStrengthFocusAim;
			return;
		}
		if (Character.IsAiming())
		{
			CurrentMagnetismStrength = AimAssistData->MagnetismStrengthShoot;
			return;
		}
	}
	// Back to idle at a rate that takes the decay duration from strength 1.
	const float Idle = AimAssistData->MagnetismStrengthIdle;
	const float Duration = AimAssistTweakables::MagnetismToIdleInterpDuration.Get();
	if (Duration > 0.f)
	{
		// With an idle strength of 0.2 and a duration of 2 s the rate is 0.4 per second: from 1 it
		// takes 2 s to reach idle, from 0.6 only 1 s.
		const float Rate = (1.f - Idle) / Duration;
		// An idle strength of 1 or more leaves no rate to move at: it is taken at once.
		CurrentMagnetismStrength = Rate > 0.f ? FMath::FInterpConstantTo(CurrentMagnetismStrength, Idle, DeltaTime, Rate) : Idle;
	}
}

void UAimAssistComponent::UpdateFriction(float DeltaTime, const APlayerCharacter& Character)
{
	float Phase = AimAssistTweakables::OverridesFriction.Get();
	// A negative tweakable means no override; 0 is a real value that forces friction off.
	if (Phase < 0.f)
	{
		const FVector2D& Range = Character.IsFocusAiming() ? AimAssistData->FrictionPhaseRangeFocusAim : AimAssistData->FrictionPhaseRange;
		// A range of 0.2 to 0.6 at a centering of 0.5 gives 0.4. With a friction multiplier of 1,
		// GetCurrentAimSpeedMultiplier then eases towards 0.6.
		Phase = FMath::Lerp(Range.X, Range.Y, TargetCentering);
	}
	const float Target = Phase * AimAssistTargetComponent->GetFrictionMultiplier();
	CurrentFriction = AimAssistApplicationImpl::Smooth(CurrentFriction, Target, DeltaTime, AimAssistTweakables::FrictionInterpSpeed.Get());
}

// Predicts where player and target will be one frame on and stores how far the direction between
// them turns. How much of that turn is applied is decided separately, through the affection.
void UAimAssistComponent::UpdateMagnetism(float DeltaTime, const APlayerCharacter& Character, bool bLookInput)
{
	using namespace AimAssistApplicationImpl;
	if (TargetCentering <= 0.f)
	{
		CurrentMagnetismAffection = 0.f;
		MagnetismDeltaRotation = FRotator::ZeroRotator;
		return;
	}
	const AActor* Owner = AimAssistTargetComponent->GetOwner();
	const FVector P0 = RootLocation(&Character);
	const FVector T0 = RootLocation(Owner);
	const FVector PlayerVelocity = Character.GetRealizedVelocity();
	FVector TargetVelocity = FVector::ZeroVector;
	if (const ACorvainCharacter* TargetCharacter = Cast<ACorvainCharacter>(Owner))
	{
		TargetVelocity = TargetCharacter->GetRealizedVelocity();
	}
	else if (!bAimAssistTargetChanged && DeltaTime != 0.f)
	{
		TargetVelocity = (T0 - PreviousTargetLocation) / DeltaTime;
	}
	// Must follow the velocity above, which needs the old value.
	PreviousTargetLocation = T0;
	const FVector P1 = P0 + PlayerVelocity * DeltaTime;
	const FVector T1 = T0 + TargetVelocity * DeltaTime;
	// For a resting player at the origin and a target at (1000, 0, 0) moving 600 units per second
	// along Y, a 1/60 s frame puts T1 at (1000, 10, 0): a yaw of about 0.57 degrees.
	MagnetismDeltaRotation = ((T1 - P1).Rotation() - (T0 - P0).Rotation()).GetNormalized();

	const float AffectionOverride = AimAssistTweakables::OverridesMagnetismAffection.Get();
	if (AffectionOverride >= 0.f)
	{
		CurrentMagnetismAffection = AffectionOverride;
	}
	else
	{
		const float Base = FMath::Lerp(AimAssistData->MagnetismAffectionRange.X, AimAssistData->MagnetismAffectionRange.Y, TargetCentering);
		const float JustMoving = AimAssistTweakables::MagnetismAffectionMultWhenJustMoving.Get();
		float Target = 0.f;
		if (AimAssistTweakables::MagnetismAlwaysOn.Get())
		{
			Target = Base * (bLookInput ? 1.f : JustMoving);
		}
		else if ((PlayerVelocity - TargetVelocity).SizeSquared() > FollowSpeedSquared)
		{
			// With look input the full base applies. Without it, the player must be moving faster
			// than 100 units per second to get the reduced share, so a player standing still with
			// the stick at rest isn't turned by a passing target.
			Target = bLookInput ? Base : JustMoving > 0.f && PlayerVelocity.SizeSquared() > FollowSpeedSquared ? Base * JustMoving : 0.f;
		}
		CurrentMagnetismAffection = Smooth(CurrentMagnetismAffection, Target, DeltaTime, AimAssistTweakables::MagnetismInterpSpeed.Get());
	}
	if (MagnetismOverDistanceCurve != nullptr)
	{
		const ACorvainCharacter* TargetCharacter = Cast<ACorvainCharacter>(Owner);
		const float Radius = TargetCharacter != nullptr && TargetCharacter->GetCapsuleComponent() != nullptr ? TargetCharacter->GetCapsuleComponent()->GetScaledCapsuleRadius() : 0.f;
		// Measured to the capsule's surface, not its centre: 500 units apart with a radius of 40
		// reads the curve at 460. Targets that aren't characters count with radius 0.
		CurrentMagnetismAffection *= MagnetismOverDistanceCurve->GetFloatValue(FVector::Dist2D(P0, T0) - Radius);
	}
}

FRotator UAimAssistComponent::MagnetismRotation(float DeltaTime, const APlayerCharacter& Character) const
{
	float Alpha = CurrentMagnetismAffection * CurrentMagnetismStrength * AimAssistTargetComponent->GetMagnetismMultiplier();
	// Written as a negated test so that NaN is rejected along with negative values.
	if (!(Alpha >= 0.f))
	{
		return FRotator::ZeroRotator;
	}
	Alpha = FMath::Min(Alpha, 1.f);
	if (Alpha == 0.f)
	{
		return FRotator::ZeroRotator;
	}
	const FQuat Turn = MagnetismDeltaRotation.Quaternion();
	const float W = FMath::Clamp(Turn.W, -1.f, 1.f);
	// Splits the turn into axis and angle so that it can be scaled: W is the cosine of half the
	// angle, S its sine. When S is near zero the division would be unstable, and any axis will do
	// for so small an angle.
	const float Angle = 2.f * FMath::Acos(W);
	const float S = FMath::Sqrt(FMath::Max(1.f - W * W, 0.f));
	const FVector Axis = S >= 1e-4f ? FVector(Turn.X, Turn.Y, Turn.Z) / S : FVector(1.f, 0.f, 0.f);
	const float MaxStep = DeltaTime * AimAssistTweakables::MagnetismMaxDegPerS.Get() * PI / 180.f;
	// The cap is in radians for this frame. At 60 degrees per second and 1/60 s it is 1 degree, so
	// a 4 degree turn with an alpha of 0.5 asks for 2 and gets 1.
	const float Step = FMath::Clamp(Angle * Alpha, -MaxStep, MaxStep);
	const FRotator R = FQuat(Axis, Step).Rotator();
	// Never against the stick on an axis the player is turning.
	const FVector2D& Look = Character.AimInputRotation;
	// Opposite signs give a negative product and drop that axis alone; an axis without input gives
	// 0 and keeps its turn.
	return FRotator(R.Pitch * Look.Y >= 0.f ? R.Pitch : 0.f, R.Yaw * Look.X >= 0.f ? R.Yaw : 0.f, R.Roll);
}

// The outputs are written only once a correction has been computed. The earlier exits leave them
// untouched, so read them only when this returns true.
bool UAimAssistComponent::GetAutoHitData(const FVector& Start, const FRotator& AimRotation, const APlayerCharacter* Character, FRotator& OutRotation, FVector& OutLocation) const
{
	if (!IsValid(AimAssistTargetComponent) || TargetCentering <= 0.f || !IsValid(Character) || AimAssistData == nullptr || !AimAssistData->bAutoHitEnabled)
	{
		return false;
	}
	const float MaxCorrection = Character->IsFocusAiming() ? AimAssistData->AutoHitAngleAngleFocusAim : AimAssistData->AutoHitAngleAngle;
	const float MarginOverride = AimAssistTweakables::OverridesTargetEdgeMarginAutoHit.Get();
	// Here 0 means no override, unlike the friction and affection tweakables, where a negative
	// value does.
	const float Margin = MarginOverride != 0.f ? MarginOverride : AimAssistTargetComponent->EdgeMarginInWorldAutoHit;
	const FVector End = Start + AimRotation.Vector() * AimAssistTweakables::MaxDistanceAimAssist.Get();
	// A shot already passing this close to the centre is left as the player aimed it.
	if (AimAssistTargetComponent->GetDistanceFromLineToCenter(Start, End) <= Margin)
	{
		return false;
	}
	FVector OnLine;
	FVector OnCapsule;
	AimAssistTargetComponent->ClosestPointOnCapsuleAgainstLine(Start, End, Margin, OnLine, OnCapsule);
	const FRotator Corrected = (OnCapsule - Start).Rotation();
	// The difference is normalised first, as RotationAngleDegrees expects; otherwise yaws of 179
	// and -179 would seem 358 degrees apart instead of 2.
	const bool bWithin = RotationAngleDegrees((AimRotation - Corrected).GetNormalized()) <= MaxCorrection;
	OutRotation = bWithin ? Corrected : FRotator::ZeroRotator;
	OutLocation = bWithin ? OnCapsule : FVector::ZeroVector;
	return bWithin;
}
