/*
 * Kicks the camera when the player lands. PreProcessCamera binds HandlePlayerLanding to the
 * player's landing event; the handler filters the landing, turns its vertical speed into a target
 * rotation and starts the countdown. While time is left ShouldBeEnabled can pass, and ModifyCamera
 * runs the time down and has KickView swing, rotate or lower the view. The handler and the
 * per-frame methods share only member fields, so an accepted landing during a running kick
 * replaces its target and restarts the time.
 */
#include "Game/Camera/Modifiers/CameraModifier_PlayerLanding.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainGameplayTags.h"
#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Player/PlayerCharacter.h"

UCameraModifier_PlayerLanding::UCameraModifier_PlayerLanding() = default;

void UCameraModifier_PlayerLanding::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	Super::PreProcessCamera(ViewTarget, DeltaTime);
	if (bLandingHandlerBound)
	{
		// The flag follows the weak pointer: once the bound player is destroyed it drops to false,
		// and the next call looks for a player again.
		bLandingHandlerBound = LandedPlayer.IsValid();
		return;
	}
	if (APlayerCharacter* Player = CameraModifierPlayer::Find(*this, ViewTarget))
	{
		Player->OnPlayerLanded.AddUniqueDynamic(this, &UCameraModifier_PlayerLanding::HandlePlayerLanding);
		LandedPlayer = Player;
		bLandingHandlerBound = true;
	}
}

bool UCameraModifier_PlayerLanding::ShouldBeEnabled(AActor* ViewTarget) const
{
	return Super::ShouldBeEnabled(ViewTarget) && LandingTimeRemaining > 0.f;
}

void UCameraModifier_PlayerLanding::HandlePlayerLanding(const FHitResult& Hit, FVector Velocity, bool bHardLand)
{
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this);
	if (Player == nullptr)
	{
		return;
	}
	const UPlayerFellOutOfWorldComponent* Fall = Player->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
	if (ensureMsgf(Fall != nullptr, TEXT("The player %s has no fell-out-of-world component, which its constructor makes"), *Player->GetName()) && !Fall->IsIdle())
	{
		return;
	}
	// Knocked down outranks hard: a hard landing while knocked down is type 4, so a LandingTypes
	// of 3 (1 + 2) does not react to it.
	const uint8 Type = Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Status_Immobilized_KnockedDown) ? 4 : (bHardLand ? 2 : 1);
	if ((LandingTypes & Type) == 0)
	{
		return;
	}
	const float Speed = FMath::Abs(Velocity.Z);
	float L = 0.f;
	if (FMath::Abs(LandingVelRange.Y - LandingVelRange.X) > 1e-8f)
	{
		// With a range of 500 to 1500 a speed of 1000 gives 0.5; strengths of 0 to 1 then yield
		// 0.5, and a RotationMod pitch of 10 becomes a target of 5.
		L = (Speed - LandingVelRange.X) / (LandingVelRange.Y - LandingVelRange.X);
	}
	else
	{
		L = LandingVelRange.Y <= Speed ? 1.f : 0.f;
	}
	LandingStrength = FMath::Lerp(LandingStrengthRange.X, LandingStrengthRange.Y, FMath::Clamp(L, 0.f, 1.f));
	if (FMath::Abs(LandingStrength) <= 1e-8f)
	{
		// The time is left alone, so a kick already running keeps its target and countdown.
		return;
	}
	TargetLandingRotation = RotationMod * LandingStrength;
	LandingTimeRemaining = Duration;
	if (bApplyAsSocketOffset && CameraOwner != nullptr)
	{
		CameraData.SocketOffsetMode = 2;
		const AActor* Target = GetViewTarget();
		const FVector Root = Target != nullptr ? Target->GetActorLocation() : FVector::ZeroVector;
		// The rise of a swing by the target pitch at the camera's present distance: 400 units and
		// 5 degrees give about 34.9. It is measured once, at the landing.
		LandingSocketOffsetHeight = (CameraOwner->GetCameraLocation() - Root).Size() * FMath::Sin(FMath::DegreesToRadians(TargetLandingRotation.Pitch));
	}
}

void UCameraModifier_PlayerLanding::KickView(float F, FMinimalViewInfo& InOutPOV)
{
	const FRotator Target = TargetLandingRotation.GetNormalized();
	if (FMath::Abs(Target.Pitch) <= 1e-4f && FMath::Abs(Target.Yaw) <= 1e-4f && FMath::Abs(Target.Roll) <= 1e-4f)
	{
		return;
	}
	if (bMoveCamera)
	{
		const APlayerCharacter* Player = CameraModifierPlayer::Find(*this);
		const FVector P = Player != nullptr ? Player->GetActorLocation() : InOutPOV.Location;
		const FVector O = InOutPOV.Location - P;
		const FQuat Orientation = O.ToOrientationQuat();
		const FVector Swung = FQuat(Orientation.GetAxisY(), FMath::DegreesToRadians(TargetLandingRotation.Pitch)).RotateVector(Orientation.GetAxisX());
		InOutPOV.Location = FMath::Lerp(InOutPOV.Location, P + Swung.GetSafeNormal() * O.Size(), F);
	}
	if (bRotateCamera)
	{
		// Each call closes the share F of the gap that is left, the shorter way round: with F at
		// 0.5 and a target of 10 it reads 5, 7.5, 8.75.
		CurrentLandingRotation += (TargetLandingRotation - CurrentLandingRotation).GetNormalized() * F;
		InOutPOV.Rotation += CurrentLandingRotation;
	}
	if (bApplyAsSocketOffset)
	{
		CameraData.SocketOffsetZ = -(F * LandingSocketOffsetHeight);
	}
}

bool UCameraModifier_PlayerLanding::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	if (CameraModifierPlayer::Find(*this) == nullptr)
	{
		return false;
	}
	LandingTimeRemaining = FMath::Max(LandingTimeRemaining - DeltaTime, 0.f);
	// 0 at touchdown, rising to 1 as the time runs out (a Duration not above 0 counts as run out).
	const float TimeFactor = bReduceAlphaOverTime ? 1.f - (Duration > 0.f ? FMath::Clamp(LandingTimeRemaining / Duration, 0.f, 1.f) : 0.f) : 1.f;
	// KickView goes first because it writes the SocketOffsetZ that the next call applies in this
	// same frame.
	KickView(GetFinalAlpha(Alpha) * TimeFactor, InOutPOV);
	ApplyCameraDataWithUnrelatedAlpha(CameraData, TimeFactor, InOutPOV);
	return false;
}
