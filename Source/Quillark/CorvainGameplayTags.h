#pragma once

#include "CoreMinimal.h"
#include "GameplayTagsManager.h"

/**
 * Names of the gameplay tags that code checks on the player and on characters. The tag table
 * itself is Config/DefaultGameplayTags.ini; each name here must be one of its rows.
 */
namespace CorvainGameplayTags
{
	extern QUILLARK_API const FName Global_ActivateFail_CodeCheck;
	extern QUILLARK_API const FName Player_Abilities_AltFireOff;
	extern QUILLARK_API const FName Player_Abilities_CombatOff;
	extern QUILLARK_API const FName Player_Abilities_Dash;
	extern QUILLARK_API const FName Player_Abilities_DashDebuff;
	extern QUILLARK_API const FName Player_Abilities_EnvResistanceSuit;
	extern QUILLARK_API const FName Player_Abilities_FireWeaponOff;
	extern QUILLARK_API const FName Player_Abilities_FocusAimOff;
	extern QUILLARK_API const FName Player_Abilities_InteractOff;
	extern QUILLARK_API const FName Player_HUD_CombatOff;
	extern QUILLARK_API const FName Player_HUD_CrosshairOff;
	extern QUILLARK_API const FName Player_HUD_Off;
	extern QUILLARK_API const FName Player_Abilities_LockOnOff;
	extern QUILLARK_API const FName Player_Abilities_Melee;
	extern QUILLARK_API const FName Player_Abilities_MeleeOverdrive;
	extern QUILLARK_API const FName Player_Abilities_Movement;
	extern QUILLARK_API const FName Player_Abilities_MovementOff;
	extern QUILLARK_API const FName Player_Abilities_RunOff;
	extern QUILLARK_API const FName Player_Abilities_SprintOff;
	extern QUILLARK_API const FName Player_Abilities_Vault;
	extern QUILLARK_API const FName Status_BlockSuspendPointCreation;
	extern QUILLARK_API const FName Status_Env_Hazard;
	extern QUILLARK_API const FName Status_Env_Sandstorm;
	extern QUILLARK_API const FName Status_Env_Underwater;
	extern QUILLARK_API const FName Status_Immobilized;
	extern QUILLARK_API const FName Status_Immobilized_KnockedDown;
	extern QUILLARK_API const FName Status_Immunity_GrabAttacks;
	extern QUILLARK_API const FName Status_Player_InvisibleToEnemies;
	extern QUILLARK_API const FName Status_Player_PlayerTetheringOff;
	extern QUILLARK_API const FName Status_SafeLocationOff;
	extern QUILLARK_API const FName Status_SoftCollisionOff;

	/** Tags checked every frame, looked up in the table once (again after it changes). */
	extern QUILLARK_API const FCachedGameplayTag CombatOffTag;
	extern QUILLARK_API const FCachedGameplayTag FireWeaponOffTag;
	extern QUILLARK_API const FCachedGameplayTag LockOnOffTag;

	/** Every tag name above, in a fixed order. */
	QUILLARK_API const TArray<FName>& GetAll();

	/** Requests each name above from the tag table (each missing one logs an error); returns how many are missing. */
	QUILLARK_API int32 CountMissingFromTagTable();
}
