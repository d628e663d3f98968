#pragma once

#include "CoreMinimal.h"

// The player character's fixed names, built once when the module loads: input names, sockets,
// collision profiles, particle resources, effect parameters and tags.
namespace PlayerCharacterNames
{
	// Input names of the base input set-up.
	extern QUILLARK_API const FName Evasion;
	extern QUILLARK_API const FName Discover;
	extern QUILLARK_API const FName Fire;
	extern QUILLARK_API const FName LookUpRate;
	extern QUILLARK_API const FName MouseX;
	extern QUILLARK_API const FName MouseY;
	extern QUILLARK_API const FName Reload;
	extern QUILLARK_API const FName Sprint;
	extern QUILLARK_API const FName TurnRate;
	extern QUILLARK_API const FName MoveForward;
	extern QUILLARK_API const FName MoveRight;
	extern QUILLARK_API const FName Jump;
	extern QUILLARK_API const FName Interact;
	extern QUILLARK_API const FName SecondaryInteract;
	// Input names of the player character's own set-up.
	extern QUILLARK_API const FName SprintOwn;
	extern QUILLARK_API const FName AimTrigger;
	extern QUILLARK_API const FName FireTrigger;
	extern QUILLARK_API const FName MoveForwardSprint;
	extern QUILLARK_API const FName MoveRightSprint;
	extern QUILLARK_API const FName Ping;

	// The capsule's collision profile, also the channel of the floor probes.
	extern QUILLARK_API const FName PlayerProfile;
	extern QUILLARK_API const FName FirstPersonPlayerCharacter;
	extern QUILLARK_API const FName GunSocket;
	extern QUILLARK_API const FName HeadSocket;
	// Particle resources of the local and of a remote player's mesh.
	extern QUILLARK_API const FName PlayerSkeletalMeshResource;
	extern QUILLARK_API const FName PlayerSkeletalMeshRemoteResource;
	extern QUILLARK_API const FName PlayerSkeletalMesh;
	extern QUILLARK_API const FName VacuumCenter;
	extern QUILLARK_API const FName Phase;
	extern QUILLARK_API const FName MetaModifier;
	extern QUILLARK_API const FName PistolIntro;

	// Tags and time-dilation names the constructor gives the character.
	extern QUILLARK_API const FName PersistentTag;
	extern QUILLARK_API const FName PlayerTag;
	extern QUILLARK_API const FName PlayerTimeDilation;
}
