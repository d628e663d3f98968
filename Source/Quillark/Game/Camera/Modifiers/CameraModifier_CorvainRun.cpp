/*
 * Shifts the camera by how far a mesh socket has moved from its resting offset, scaled by the
 * player's speed. The resting offset is sampled whenever the player stands still on the ground and
 * reused while it moves.
 */
#include "Game/Camera/Modifiers/CameraModifier_CorvainRun.h"

#include "Components/SkeletalMeshComponent.h"
#include "Curves/CurveFloat.h"
#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"

bool UCameraModifier_CorvainRun::ShouldBeEnabled(AActor* ViewTarget) const
{
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this, ViewTarget);
	return Super::ShouldBeEnabled(ViewTarget) && Player != nullptr && !Player->IsVaulting() && Player->bIsGrounded && !Player->IsAiming();
}

bool UCameraModifier_CorvainRun::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this);
	const USkeletalMeshComponent* Mesh = Player != nullptr ? Player->GetMesh() : nullptr;
	if (Mesh == nullptr)
	{
		return false;
	}
	const FVector S = Mesh->GetSocketLocation(CameraReferenceSocketName);
	const FVector P = Player->GetActorLocation();
	const UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
	const float MaxSpeed = Movement != nullptr ? Movement->GetMaxSpeed() : 0.f;
	const float Quotient = MaxSpeed > 0.f ? Player->GetRealizedVelocity().Size2D() / MaxSpeed : 0.f;
	// Speed as a fraction of the maximum; a maximum of 0 counts as standing still.
	const float R = FMath::IsNaN(Quotient) ? 0.f : FMath::Clamp(Quotient, 0.f, 1.f);
	if (R < 1e-4f && Player->bIsGrounded)
	{
		// Sampled only near zero speed, as a sample taken while running would cancel the motion
		// measured below.
		RestSocketOffset = S - P;
	}
	const float V = OffsetCurve != nullptr ? OffsetCurve->GetFloatValue(R) : R;
	// Without a curve, at half speed and multiplier 0.5, a socket 4 units off rest moves the
	// camera 4 * 0.5 * 0.5 = 1 unit.
	InOutPOV.Location += (S - (P + RestSocketOffset)) * V * OffsetMultiplier;
	return false;
}
