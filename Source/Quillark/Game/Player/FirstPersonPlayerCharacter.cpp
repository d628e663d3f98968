#include "Game/Player/FirstPersonPlayerCharacter.h"

#include "Game/Player/CorvainPlayerController.h"

AFirstPersonPlayerCharacter::AFirstPersonPlayerCharacter()
{
}

AFirstPersonPlayerCharacter::AFirstPersonPlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void AFirstPersonPlayerCharacter::SetMovementEnabledCounted(bool bEnabled)
{
	MovementLockCount = bEnabled ? FMath::Max(MovementLockCount - 1, 0) : MovementLockCount + 1;
}

bool AFirstPersonPlayerCharacter::IsMovementEnabled() const
{
	return MovementLockCount <= 0 && (CachedController == nullptr || !CachedController->IsMoveInputIgnored());
}
