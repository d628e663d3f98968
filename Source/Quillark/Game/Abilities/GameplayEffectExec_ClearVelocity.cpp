/*
 * Changes the movement component of the target's avatar directly, and does nothing when the avatar
 * is not a character.
 */
#include "Game/Abilities/GameplayEffectExec_ClearVelocity.h"

#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

void UGameplayEffectExec_ClearVelocity::Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams,
	FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const
{
	Super::Execute_Implementation(ExecutionParams, OutExecutionOutput);
	const ACharacter* Character = Cast<ACharacter>(GetTargetAvatar(ExecutionParams));
	UCharacterMovementComponent* Movement = Character != nullptr ? Character->GetCharacterMovement() : nullptr;
	if (Movement == nullptr || Movement->IsBeingDestroyed())
	{
		return;
	}
	if (ClearType == EClearVelocityType::ClearAll)
	{
		// Returns afterwards, because the Z-only path below would add nothing.
		Movement->StopMovementImmediately();
		return;
	}
	// Keeps X and Y: (300, 0, -800) becomes (300, 0, 0).
	Movement->Velocity.Z = 0.f;
	// Copies the edited velocity to the moved component, whose own velocity would otherwise lag
	// behind.
	Movement->UpdateComponentVelocity();
}
