/*
 * Defines the gameplay tag names that code refers to, so that a tag's spelling is written in one
 * place. Three of the names also back cached tags, for checks too frequent to look up by name each
 * time. GetAll gathers the names into one list, and CountMissingFromTagTable walks that list to
 * compare code with the loaded tag table. A new name therefore needs its definition here, its
 * declaration in the header and an entry in the list; without the last, the count cannot notice
 * that it is missing.
 */
#include "CorvainGameplayTags.h"

#include "GameplayTagContainer.h"

namespace CorvainGameplayTags
{
	const FName Global_ActivateFail_CodeCheck(TEXT("Global.ActivateFail.CodeCheck"));
	const FName Player_Abilities_AltFireOff(TEXT("Player.Abilities.AltFireOff"));
	const FName Player_Abilities_CombatOff(TEXT("Player.Abilities.CombatOff"));
	const FName Player_Abilities_Dash(TEXT("Player.Abilities.Dash"));
	const FName Player_Abilities_DashDebuff(TEXT("Player.Abilities.DashDebuff"));
	const FName Player_Abilities_EnvResistanceSuit(TEXT("Player.Abilities.EnvResistanceSuit"));
	const FName Player_Abilities_FireWeaponOff(TEXT("Player.Abilities.FireWeaponOff"));
	const FName Player_Abilities_FocusAimOff(TEXT("Player.Abilities.FocusAimOff"));
	const FName Player_Abilities_InteractOff(TEXT("Player.Abilities.InteractOff"));
	const FName Player_HUD_CrosshairOff(TEXT("Player.HUD.CrosshairOff"));
	const FName Player_HUD_CombatOff(TEXT("Player.HUD.CombatOff"));
	const FName Player_HUD_Off(TEXT("Player.HUD.Off"));
	const FName Player_Abilities_LockOnOff(TEXT("Player.Abilities.LockOnOff"));
	const FName Player_Abilities_Melee(TEXT("Player.Abilities.Melee"));
	const FName Player_Abilities_MeleeOverdrive(TEXT("Player.Abilities.MeleeOverdrive"));
	const FName Player_Abilities_Movement(TEXT("Player.Abilities.Movement"));
	const FName Player_Abilities_MovementOff(TEXT("Player.Abilities.MovementOff"));
	const FName Player_Abilities_RunOff(TEXT("Player.Abilities.RunOff"));
	const FName Player_Abilities_SprintOff(TEXT("Player.Abilities.SprintOff"));
	const FName Player_Abilities_Vault(TEXT("Player.Abilities.Vault"));
	const FName Status_BlockSuspendPointCreation(TEXT("Status.BlockSuspendPointCreation"));
	const FName Status_Env_Hazard(TEXT("Status.Env.Hazard"));
	const FName Status_Env_Sandstorm(TEXT("Status.Env.Sandstorm"));
	const FName Status_Env_Underwater(TEXT("Status.Env.Underwater"));
	const FName Status_Immobilized(TEXT("Status.Immobilized"));
	// Dots form the tag hierarchy: this is a child of Status.Immobilized, so a character holding
	// it also matches a non-exact check for the parent.
	const FName Status_Immobilized_KnockedDown(TEXT("Status.Immobilized.KnockedDown"));
	const FName Status_Immunity_GrabAttacks(TEXT("Status.Immunity.GrabAttacks"));
	const FName Status_Player_InvisibleToEnemies(TEXT("Status.Player.InvisibleToEnemies"));
	const FName Status_Player_PlayerTetheringOff(TEXT("Status.Player.PlayerTetheringOff"));
	const FName Status_SafeLocationOff(TEXT("Status.SafeLocationOff"));
	const FName Status_SoftCollisionOff(TEXT("Status.SoftCollisionOff"));

	// These must stay below the names they are built from: constants in one source file are
	// initialised from top to bottom, so a cached tag placed higher would be given a name not yet
	// constructed.
	const FCachedGameplayTag CombatOffTag(Player_Abilities_CombatOff);
	const FCachedGameplayTag FireWeaponOffTag(Player_Abilities_FireWeaponOff);
	const FCachedGameplayTag LockOnOffTag(Player_Abilities_LockOnOff);

	const TArray<FName>& GetAll()
	{
		// Built on the first call and shared by later ones, which makes the returned reference
		// valid for the rest of the run. It copies the names, so the first call must come after
		// the constants above are initialised.
		static const TArray<FName> All = {
			Global_ActivateFail_CodeCheck,
			Player_Abilities_AltFireOff,
			Player_Abilities_CombatOff,
			Player_Abilities_Dash,
			Player_Abilities_DashDebuff,
			Player_Abilities_EnvResistanceSuit,
			Player_Abilities_FireWeaponOff,
			Player_Abilities_FocusAimOff,
			Player_Abilities_InteractOff,
			Player_HUD_CombatOff,
			Player_HUD_CrosshairOff,
			Player_HUD_Off,
			Player_Abilities_LockOnOff,
			Player_Abilities_Melee,
			Player_Abilities_MeleeOverdrive,
			Player_Abilities_Movement,
			Player_Abilities_MovementOff,
			Player_Abilities_RunOff,
			Player_Abilities_SprintOff,
			Player_Abilities_Vault,
			Status_BlockSuspendPointCreation,
			Status_Env_Hazard,
			Status_Env_Sandstorm,
			Status_Env_Underwater,
			Status_Immobilized,
			Status_Immobilized_KnockedDown,
			Status_Immunity_GrabAttacks,
			Status_Player_InvisibleToEnemies,
			Status_Player_PlayerTetheringOff,
			Status_SafeLocationOff,
			Status_SoftCollisionOff,
		};
		return All;
	}

	// Zero means that every listed name is in the table. Call it only once the tag table is
	// loaded, since before that names would count as missing.
	int32 CountMissingFromTagTable()
	{
		int32 Missing = 0;
		for (const FName& Name : GetAll())
		{
			// A name the table lacks yields an empty tag, which is not valid. The loop carries on
			// after a miss, so one run reports all of them: with two rows absent it returns 2.
			if (!FGameplayTag::RequestGameplayTag(Name).IsValid())
			{
				++Missing;
			}
		}
		return Missing;
	}
}
