#pragma once

#include "CoreMinimal.h"

// The weapons' fixed names, built once when the module loads. The player's time-dilation name
// is PlayerCharacterNames::PlayerTimeDilation, shared with the character and the controller.
namespace WeaponNames
{
	// The modular gun's shot-sound audio component.
	extern QUILLARK_API const FName BarrelSounds;
	// The modular gun's reload and not-ready sound component.
	extern QUILLARK_API const FName MechanicalSounds;
	// The gun mesh's socket where bullets leave.
	extern QUILLARK_API const FName Muzzle;
	// The melee weapon's socket of its damage shapes.
	extern QUILLARK_API const FName SwordSocket;
	// Tag a held weapon carries so that it goes with the player to the next level.
	extern QUILLARK_API const FName Persistent;
	// Visibility vote of SetVisibility, and the vote a dropped weapon withdraws.
	extern QUILLARK_API const FName PlayerWeaponVisibility;
	extern QUILLARK_API const FName NotSelectedGun;
}
