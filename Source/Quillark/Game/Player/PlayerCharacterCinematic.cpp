// What the player character does as a cinematic starts, runs and stops, and whether its soft
// collision counts.
#include "Game/Player/PlayerCharacter.h"

#include "AkComponent.h"
#include "CorvainGameplayTags.h"
#include "Game/Cinematics/CinematicActor.h"

void APlayerCharacter::PreStartCinematic_Implementation(ACinematicActor* Cinematic)
{
	// The teleport is broken off before the listeners hear of the cinematic, and only for one
	// running in cinematic mode with an origin device still set.
	if (bCinematicMode && bTeleportFromDevice && CurrentTeleportOrigin != nullptr)
	{
		InterruptTeleport();
	}
	if (IsImmobilized())
	{
		EscapeImmobilizingHazard();
	}
	OnPreStartCinematicEvent.Broadcast(Cinematic);
}

void APlayerCharacter::StartCinematic_Implementation(ACinematicActor* Cinematic)
{
	// The mode is kept as it stood at the start, so running and stopping still agree with each
	// other if bCinematicMode changes meanwhile.
	bCinematicObjectActive = bCinematicMode;
	ResetMeshOffset();
}

void APlayerCharacter::RunCinematic_Implementation(ACinematicActor* Cinematic)
{
	if (bCinematicObjectActive && IsValid(Cinematic) && Cinematic->bHidePlayerWeapon)
	{
		MulticastSetWeaponsVisibility(false);
	}
}

void APlayerCharacter::StopCinematic_Implementation(ACinematicActor* Cinematic)
{
	// This also makes a second stop do nothing, since the first one clears the flag.
	if (!bCinematicObjectActive)
	{
		return;
	}
	bCinematicObjectActive = false;
	if (IsValid(Cinematic) && Cinematic->bHidePlayerWeapon)
	{
		MulticastSetWeaponsVisibility(true);
	}
	// The cinematic may have moved the character: none of that is motion.
	ResetRealizedVelocityOrigin();
	// With pitch and roll dropped, the full speed carries on level along the facing: a velocity of
	// (300, 0, 400) at yaw 90 becomes (0, 500, 0).
	MovementTargetRotation = FRotator(0.f, GetActorRotation().Yaw, 0.f);
	const FVector Carried = MovementTargetRotation.Vector() * GetVelocity().Size();
	RealizedVelocity = Carried;
	CharacterMovementVelocity = Carried;
	if (!bWakeUpEventPosted)
	{
		bWakeUpEventPosted = true;
		if (WakeUpCinematicEndedEvent != nullptr)
		{
			Sounds->PostAkEvent(WakeUpCinematicEndedEvent);
		}
	}
}

bool APlayerCharacter::IsCollisionValid_Implementation() const
{
	return !HasMatchingGameplayTagByName(CorvainGameplayTags::Status_SoftCollisionOff);
}
