#include "Game/Player/FirstPersonPlayerCharacter.h"

AFirstPersonPlayerCharacter::AFirstPersonPlayerCharacter()
{
}

AFirstPersonPlayerCharacter::AFirstPersonPlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}
