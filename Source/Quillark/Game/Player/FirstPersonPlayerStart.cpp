#include "Game/Player/FirstPersonPlayerStart.h"

#include "Components/CapsuleComponent.h"

AFirstPersonPlayerStart::AFirstPersonPlayerStart()
{
	// The size of the pawn that starts here.
	GetCapsuleComponent()->InitCapsuleSize(40.f, 92.f);
	bCanBeDamaged = false;
}
