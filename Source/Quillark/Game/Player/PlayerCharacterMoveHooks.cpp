// The player's part of each predicted movement step that the jump relies on: the gravity the jump
// asks for reaches the movement, the attribute set eases, and the fall is timed.

#include "Game/Player/PlayerCharacter.h"

#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"

using namespace PlayerMovementTweakables;

void APlayerCharacter::ApplyMovementSettings()
{
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->AirControl = JumpAirControl.Get();
		Movement->AirControlBoostMultiplier = JumpAirControlBoostMultiplier.Get();
		Movement->AirControlBoostVelocityThreshold = JumpAirControlBoostVelocityThreshold.Get();
	}
	JumpMaxHoldTime = JumpNewActive.Get() ? JumpNewFullDuration.Get() : JumpOldHoldTimeMax.Get();
}

void APlayerCharacter::UpdateStateBeforeMovement(float DeltaSeconds)
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement != nullptr)
	{
		Movement->GravityScale = ActiveGravityScale;
	}
	// A correction replay runs moves again: the easing and the wanted gravity go on from where the
	// live moves left them.
	if (!bClientUpdating)
	{
		if (UPlayerAttributeSet* Attributes = GetPlayerAttributeSet())
		{
			Attributes->TickInterpolatedAttributes(DeltaSeconds);
		}
		if (IsLocallyControlled())
		{
			ActiveGravityScale = CurrentGravityScale * GetGravityScaleAttribute();
		}
	}
}

void APlayerCharacter::PostCharacterMovementUpdate(float DeltaSeconds, FVector OldLocation, FVector OldVelocity)
{
	Super::PostCharacterMovementUpdate(DeltaSeconds, OldLocation, OldVelocity);
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	bIsGrounded = Movement != nullptr && Movement->IsMovingOnGround();
	FallDuration = Movement != nullptr && Movement->IsFalling() ? FallDuration + DeltaSeconds : 0.f;
}
