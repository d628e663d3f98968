#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Characters/CorvainCharacterTypes.h"

// The gameplay effects the player character holds for its downed, reviving and low-health
// states, and the control flags a revive set itself; kept on each machine, never replicated.
struct FPlayerDowningState
{
	FCorvainGameplayEffectHandle DownedEffectsHandle;
	FCorvainGameplayEffectHandle RevivingAllyEffectsHandle;
	FCorvainGameplayEffectHandle LowHealthEffectHandle;
	// Of DisableMovement and DisableWeaponUsage, the ones no one else had set when the revive began.
	ECharacterControlFlags ReviveControlFlags = ECharacterControlFlags::AllowAll;
};
