#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/Object.h"
#include "AbilitySystemGlobals.generated.h"

class UGameplayCueManager;

// Project-wide ability settings, read from the game config, section
// "/Script/GameplayAbilities.AbilitySystemGlobals": the names of the tags a refused activation
// reports (ActivateFailCooldownName, ActivateFailCostName, ActivateFailTagsBlockedName,
// ActivateFailTagsMissingName, ActivateFailNetworkingName) and the cue manager's class path
// (GlobalGameplayCueManagerClass). A name that is not in the tag table logs an error and gives
// the empty tag (a refusal then reports no tag for that reason).
UCLASS(Config = Game)
class GAMEPLAYABILITIES_API UAbilitySystemGlobals : public UObject
{
	GENERATED_BODY()

public:
	static UAbilitySystemGlobals& Get();

	// Reads the settings and resolves the failure tags; the first Get does it.
	void InitGlobalData();
	// The configured cue manager (the engine's own class when none is set). No cue plays in
	// this layer; the manager only answers its settings.
	UGameplayCueManager* GetGameplayCueManager();

	FGameplayTag ActivateFailCooldownTag;
	FGameplayTag ActivateFailCostTag;
	FGameplayTag ActivateFailTagsBlockedTag;
	FGameplayTag ActivateFailTagsMissingTag;
	FGameplayTag ActivateFailNetworkingTag;

	UPROPERTY(Config)
	FString ActivateFailCooldownName;

	UPROPERTY(Config)
	FString ActivateFailCostName;

	UPROPERTY(Config)
	FString ActivateFailTagsBlockedName;

	UPROPERTY(Config)
	FString ActivateFailTagsMissingName;

	UPROPERTY(Config)
	FString ActivateFailNetworkingName;

	UPROPERTY(Config)
	FString GlobalGameplayCueManagerClass;

private:
	UPROPERTY(Transient)
	UGameplayCueManager* GlobalGameplayCueManager = nullptr;
};
