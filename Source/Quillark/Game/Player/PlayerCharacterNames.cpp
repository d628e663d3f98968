/*
 * Defines the names the header declares, so that users share one FName instead of repeating its
 * text. They are built during static initialisation, so another file's static initialiser must not
 * rely on them being ready.
 */
#include "Game/Player/PlayerCharacterNames.h"

namespace PlayerCharacterNames
{
	const FName Evasion(TEXT("Evasion"));
	const FName Discover(TEXT("Discover"));
	const FName Fire(TEXT("Fire"));
	const FName LookUpRate(TEXT("LookUpRate"));
	const FName MouseX(TEXT("MouseX"));
	const FName MouseY(TEXT("MouseY"));
	const FName Reload(TEXT("Reload"));
	const FName Sprint(TEXT("Sprint"));
	const FName TurnRate(TEXT("TurnRate"));
	const FName MoveForward(TEXT("MoveForward"));
	const FName MoveRight(TEXT("MoveRight"));
	const FName Jump(TEXT("Jump"));
	const FName Interact(TEXT("Interact"));
	const FName SecondaryInteract(TEXT("SecondaryInteract"));
	// Same text as Sprint, so the two compare equal; changing one alone would separate the two
	// input set-ups.
	const FName SprintOwn(TEXT("Sprint"));
	const FName AimTrigger(TEXT("AimTrigger"));
	const FName FireTrigger(TEXT("FireTrigger"));
	const FName MoveForwardSprint(TEXT("MoveForwardSprint"));
	const FName MoveRightSprint(TEXT("MoveRightSprint"));
	const FName Ping(TEXT("Ping"));

	const FName PlayerProfile(TEXT("Player"));
	const FName FirstPersonPlayerCharacter(TEXT("FirstPersonPlayerCharacter"));
	const FName GunSocket(TEXT("GunSocket"));
	const FName HeadSocket(TEXT("head"));
	const FName PlayerSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh"));
	const FName PlayerSkeletalMeshRemoteResource(TEXT("G_PlayerSkeletalMeshRemote"));
	const FName PlayerSkeletalMesh(TEXT("PlayerSkeletalMesh"));
	const FName VacuumCenter(TEXT("vacuum_center"));
	const FName Phase(TEXT("phase"));
	const FName MetaModifier(TEXT("MetaModifier"));
	const FName PistolIntro(TEXT("PistolIntro"));

	const FName PersistentTag(TEXT("Persistent"));
	const FName PlayerTag(TEXT("Player"));
	// PlayerProfile, PlayerTag and this name are equal FNames with separate uses, so a rename of
	// one must not be carried to the others blindly.
	const FName PlayerTimeDilation(TEXT("Player"));
}
