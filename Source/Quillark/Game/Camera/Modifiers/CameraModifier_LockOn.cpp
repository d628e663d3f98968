/*
 * Steers the view so that a locked-on target stays framed. Enabling resets the margin boxes and
 * forgets the last screen position; each view rotation pass then eases the boxes, measures the
 * target on screen, works out a correction and adds it to the frame's delta rotation after damping
 * the look input. TargetScreenPosition, the current margins, MarginState and NewInputTime carry
 * over between frames, and the helpers read them, so the order of steps in
 * UpdateLockOnViewRotation matters. The view rotation itself is only read; the result leaves
 * through OutDeltaRot.
 */
#include "Game/Camera/Modifiers/CameraModifier_LockOn.h"

#include "Camera/PlayerCameraManager.h"
#include "CameraUtil.h"
#include "Curves/CurveFloat.h"
#include "Game/Aiming/LockOnTweakables.h"
#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "MathUtil.h"
#include "ZRNCameraSpringArmComponent.h"

namespace LockOnCameraImpl
{
	float Sign(float Value) { return Value > 0.f ? 1.f : (Value < 0.f ? -1.f : 0.f); }
}

const ULockOnComponent* UCameraModifier_LockOn::FindLockOn(AActor* ViewTarget) const
{
	const AActor* Focus = FindFocusTargetActor(ViewTarget);
	return Focus != nullptr ? Focus->FindComponentByClass<ULockOnComponent>() : nullptr;
}

bool UCameraModifier_LockOn::ShouldBeEnabled(AActor* ViewTarget) const
{
	const ULockOnComponent* LockOn = FindLockOn(ViewTarget);
	return Super::ShouldBeEnabled(ViewTarget) && IsValid(LockOn) && LockOn->IsLockedOnToTarget();
}

bool UCameraModifier_LockOn::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	ApplyCameraData(CameraData, InOutPOV);
	return false;
}

void UCameraModifier_LockOn::EnableModifier()
{
	Super::EnableModifier();
	MarginState = 0;
	// A position measured during an earlier lock must not steer this one, so corrections wait for
	// a fresh projection.
	bHasTargetScreenPosition = false;
	TargetScreenPosition = FVector2D::ZeroVector;
	// The boxes start at the plain tweakable sizes; EaseMargins then moves them towards the sizes
	// adjusted for height.
	CurrentSoftMargin = FVector2D(LockOnTweakables::CameraMarginSoftX.Get(), LockOnTweakables::CameraMarginSoftY.Get());
	CurrentHardMargin = FVector2D(LockOnTweakables::CameraMarginHardX.Get(), LockOnTweakables::CameraMarginHardY.Get());
}

bool UCameraModifier_LockOn::ProcessViewRotation(AActor* ViewTarget, float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot)
{
	if (Super::ProcessViewRotation(ViewTarget, DeltaTime, OutViewRotation, OutDeltaRot))
	{
		return true;
	}
	UpdateLockOnViewRotation(ViewTarget, DeltaTime, OutViewRotation, OutDeltaRot, Alpha);
	return false;
}

float UCameraModifier_LockOn::LinearStep(float A, float B, float X)
{
	// Equal ends would divide by zero, so the ramp becomes a step. A may also lie above B, which
	// gives a falling ramp; BlendTrackingTurn relies on that.
	if (A == B)
	{
		return X >= B ? 1.f : 0.f;
	}
	const float T = (X - A) / (B - A);
	return FMath::IsNaN(T) ? 0.f : FMath::Clamp(T, 0.f, 1.f);
}

int32 UCameraModifier_LockOn::ComputeMarginState(const FVector2D& ScreenPosition, const FVector2D& Soft, const FVector2D& Hard)
{
	if (IsWithinMargin(ScreenPosition, Soft))
	{
		return 0;
	}
	return IsWithinMargin(ScreenPosition, Hard) ? 1 : 2;
}

float UCameraModifier_LockOn::DampInput(float Input, float ScreenAxis, float Ratio)
{
	// A centred target has sign 0 and matches no non-zero input, so input either way is damped
	// there. Input 2 with ScreenAxis -0.3 and Ratio 0.25 becomes 1.5; with ScreenAxis 0.3 it stays
	// 2.
	if (Input == 0.f || LockOnCameraImpl::Sign(Input) == LockOnCameraImpl::Sign(ScreenAxis))
	{
		return Input;
	}
	return Input - Input * Ratio;
}

float UCameraModifier_LockOn::TopPitchFactor(float ViewPitch, float MinAngle, float MaxPitch)
{
	// Taking the smaller value keeps the ramp from running backwards when MinAngle exceeds
	// MaxPitch; it is then a step at MaxPitch. Otherwise a pitch of 50 between 20 and 80 gives
	// 0.5.
	return LinearStep(FMath::Min(MinAngle, MaxPitch), MaxPitch, ViewPitch);
}

float UCameraModifier_LockOn::TopScreenFactor(float ScreenY, float SoftY)
{
	// Zero at the screen centre and below, and 1 from the soft box's upper edge on: with SoftY
	// 0.4, a ScreenY of 0.3 gives 0.5.
	return LinearStep(0.f, 1.f - SoftY, ScreenY);
}

void UCameraModifier_LockOn::EaseMargins(float Height, float DeltaTime)
{
	FVector2D Soft(LockOnTweakables::CameraMarginSoftX.Get(), LockOnTweakables::CameraMarginSoftY.Get());
	FVector2D Hard(LockOnTweakables::CameraMarginHardX.Get(), LockOnTweakables::CameraMarginHardY.Get());
	if (VerticalMarginCurveX != nullptr)
	{
		// Soft and hard margins get the same addition, and each is clamped on its own to 0..1.
		const float Added = VerticalMarginCurveX->GetFloatValue(Height);
		Soft.X = FMath::Clamp(Soft.X + Added, 0.f, 1.f);
		Hard.X = FMath::Clamp(Hard.X + Added, 0.f, 1.f);
	}
	if (VerticalMarginCurveY != nullptr)
	{
		const float Added = VerticalMarginCurveY->GetFloatValue(Height);
		Soft.Y = FMath::Clamp(Soft.Y + Added, 0.f, 1.f);
		Hard.Y = FMath::Clamp(Hard.Y + Added, 0.f, 1.f);
	}
	// Easing keeps the boxes from jumping when the target's height or a tweakable changes
	// suddenly.
	CurrentSoftMargin = FMath::Vector2DInterpTo(CurrentSoftMargin, Soft, DeltaTime, LockOnTweakables::CameraMarginSoftInterpSpeed.Get());
	CurrentHardMargin = FMath::Vector2DInterpTo(CurrentHardMargin, Hard, DeltaTime, LockOnTweakables::CameraMarginHardInterpSpeed.Get());
}

// Steps 8 and 9: the state, the hard correction outside the hard box, the soft one eased in, and
// the time the player has pushed against the framing.
FRotator UCameraModifier_LockOn::MarginCorrection(float FOV, float DeltaTime)
{
	const FRotator SoftDelta = GetMarginDeltaRotation(FOV, GetMarginOverOffset(TargetScreenPosition, CurrentSoftMargin));
	const FRotator HardDelta = GetMarginDeltaRotation(FOV, GetMarginOverOffset(TargetScreenPosition, CurrentHardMargin));
	MarginState = ComputeMarginState(TargetScreenPosition, CurrentSoftMargin, CurrentHardMargin);
	const float InputDuration = LockOnTweakables::CameraInputDuration.Get();
	FRotator Correction = FRotator::ZeroRotator;
	if (MarginState == 2)
	{
		Correction.Pitch = HardDelta.Pitch;
		Correction.Yaw = HardDelta.Yaw;
		// Outside the hard box the time goes straight to its maximum, so the caller's ratio is 1
		// and input against the target's side is removed entirely.
		NewInputTime = InputDuration;
	}
	ApplyMarginDeltaRotation(Correction, SoftDelta, LockOnTweakables::CameraSpeedSoft.Get(), DeltaTime);
	// Between the boxes the time grows by each frame and is capped at the duration: after 0.3 s of
	// a 0.5 s duration the damping ratio is 0.6. Back inside the soft box it drops to 0.
	NewInputTime = MarginState == 0 ? 0.f : FMath::Min(NewInputTime + DeltaTime, InputDuration);
	return Correction;
}

void UCameraModifier_LockOn::ApplyTopModifier(AActor* ViewTarget, const FRotator& ViewRotation, const FVector& Target, const FVector& Player, float FOV, float InAlpha) const
{
	UZRNCameraSpringArmComponent* Arm = FindSpringArmComponent(ViewTarget);
	if (Arm == nullptr || CameraOwner == nullptr)
	{
		return;
	}
	const float O = TopPitchFactor(FRotator::NormalizeAxis(ViewRotation.Pitch), LockOnTweakables::CameraTopModMinAngle.Get(), CameraOwner->ViewPitchMax);
	const float J = TopScreenFactor(TargetScreenPosition.Y, CurrentSoftMargin.Y);
	// The factors are multiplied, so the effect vanishes if the view is not steep, the target is
	// not in the upper half, or the modifier has no alpha.
	const float E = UMathUtil::EaseSineIn(O * J * InAlpha);
	// FOV * PI / 360 is half the field of view in radians, so R is half the view's width at the
	// target's horizontal distance: 400 units at 90 degrees gives 400.
	const float R = FVector::Dist2D(Target, Player) * FMath::Tan(FOV * UE_PI / 360.f);
	Arm->AddSocketOffsetZ(FMath::Min(R * LockOnTweakables::CameraDistanceToSocketOffsetZ.Get() * E, LockOnTweakables::CameraMaxSocketOffsetZ.Get()));
	Arm->AddArmLength(FMath::Min(E * R, LockOnTweakables::CameraMaxArmLength.Get()));
}

FRotator UCameraModifier_LockOn::BlendTrackingTurn(const ULockOnComponent& LockOn, const FRotator& Correction, const FRotator& ViewRotation, const FVector& View,
	const FVector& Target, float DeltaTime, float InAlpha) const
{
	const float Y = TargetScreenPosition.Y;
	// Both weights are 0 at the soft edge and 1 at the hard edge. With a hard margin of 0.1 and a
	// soft one of 0.4, Y = 0.75 is halfway from 0.6 to 0.9, so Top is 0.5 and Bottom 0.
	const float Top = 1.f - LinearStep(1.f - CurrentHardMargin.Y, 1.f - CurrentSoftMargin.Y, Y);
	const float Bottom = 1.f - LinearStep(CurrentHardMargin.Y - 1.f, CurrentSoftMargin.Y - 1.f, Y);
	const FRotator Desired = (Target - View).Rotation() - LockOn.GetLockOnAimOffset();
	// The constant speed limits the tracking turn to one frame's step, so the delta is comparable
	// to the margin correction it is blended with.
	const FRotator Tracked = FMath::RInterpConstantTo(ViewRotation, Desired, DeltaTime, LockOnTweakables::CameraTrackInterpSpeed.Get());
	const FRotator TrackDelta = Tracked - ViewRotation;
	const float W = UMathUtil::EaseSineIn(FMath::Max(Top, Bottom) * InAlpha);
	const auto QuatOf = [](const FRotator& Rotation) {
		const FQuat Q = Rotation.Quaternion();
		return Q.SizeSquared() < 1e-8f ? FQuat::Identity : Q;
	};
	// W = 0 keeps the margin correction and W = 1 takes the tracking turn alone. This slerp does
	// not return a unit quaternion, hence the normalization before converting to a rotator.
	FQuat Blend = FQuat::Slerp_NotNormalized(QuatOf(Correction), QuatOf(TrackDelta), W);
	Blend.Normalize();
	return Blend.Rotator();
}

void UCameraModifier_LockOn::UpdateLockOnViewRotation(AActor* ViewTarget, float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot, float InAlpha)
{
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(FindViewTargetPlayerController(ViewTarget));
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this, ViewTarget);
	if (Controller == nullptr || Player == nullptr || CameraOwner == nullptr)
	{
		return;
	}
	const ULockOnComponent* LockOn = Player->LockOnComponent;
	if (!LockOn->IsLockedOnToTarget() || LockOn->IsUsingCameraLock())
	{
		return;
	}
	if (LockOn->GetManualOffsetMax() > 0.f)
	{
		// The player's look input moves the aim point instead while the camera tracks.
		OutDeltaRot = FRotator::ZeroRotator;
	}
	const FVector Target = LockOn->GetLockOnTargetPosition();
	const FVector PlayerLocation = Player->GetActorLocation();
	EaseMargins(Target.Z - PlayerLocation.Z, DeltaTime);
	FVector2D Screen;
	const APlayerCameraManager* View = Controller->PlayerCameraManager;
	// A target at or behind the camera plane has no usable projection, so the last measured
	// position stays in use until the target is in front again.
	const bool bTargetInFront = View != nullptr && View->GetCameraRotation().UnrotateVector(Target - View->GetCameraLocation()).X > KINDA_SMALL_NUMBER;
	if (bTargetInFront && FCameraUtil::GetPlayerViewProjectionLocation(Controller, Target, Screen))
	{
		TargetScreenPosition = Screen;
		bHasTargetScreenPosition = true;
	}
	if (!bHasTargetScreenPosition)
	{
		return;
	}
	const FRotator Look = Controller->GetLookInputThisFrame().GetNormalized();
	// This reset has to come before MarginCorrection, which adds to the time: without look input
	// the count restarts each frame instead of building up.
	if (FMath::Abs(Look.Pitch) <= 0.01f && FMath::Abs(Look.Yaw) <= 0.01f && FMath::Abs(Look.Roll) <= 0.01f)
	{
		NewInputTime = 0.f;
	}
	const float FOV = CameraOwner->GetFOVAngle();
	FRotator Correction = MarginCorrection(FOV, DeltaTime);
	const float InputDuration = LockOnTweakables::CameraInputDuration.Get();
	// A duration of zero cannot be divided by, so damping is then all or nothing: none inside the
	// soft box, full outside it.
	const float Ratio = InputDuration > 0.f ? NewInputTime / InputDuration : (MarginState == 0 ? 0.f : 1.f);
	OutDeltaRot.Pitch = DampInput(OutDeltaRot.Pitch, TargetScreenPosition.Y, Ratio);
	OutDeltaRot.Yaw = DampInput(OutDeltaRot.Yaw, TargetScreenPosition.X, Ratio);
	Correction.Pitch *= LockOnTweakables::CameraPitchMultiplier.Get();
	Correction.Yaw *= LockOnTweakables::CameraYawMultiplier.Get();
	if (LockOnTweakables::CameraTopModEnabled.Get())
	{
		ApplyTopModifier(ViewTarget, OutViewRotation, Target, PlayerLocation, FOV, InAlpha);
	}
	if (LockOnTweakables::CameraTrackTurnEnabled.Get())
	{
		// The blend takes the correction after its pitch and yaw multipliers, so those do not
		// scale the tracking turn.
		Correction = BlendTrackingTurn(*LockOn, Correction, OutViewRotation, CameraOwner->GetCameraLocation(), Target, DeltaTime, InAlpha);
	}
	OutDeltaRot += Correction;
}
