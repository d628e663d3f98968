#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Melee.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "UObject/Object.h"
#include "MeleeTestTypes.generated.h"

// Content's melee weapon: the base with its defaults.
UCLASS()
class AMeleeTestWeapon : public AMeleeWeaponBase
{
	GENERATED_BODY()
};

// Writes down what a melee weapon broadcasts, in order.
UCLASS()
class UMeleeEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(AMeleeWeaponBase* Weapon);

	UFUNCTION()
	void HeardBegin(AMeleeWeaponBase* Weapon) { Events.Add(TEXT("Begin")); }
	UFUNCTION()
	void HeardEnd(AMeleeWeaponBase* Weapon) { Events.Add(TEXT("End")); }
	UFUNCTION()
	void HeardCooldownEnd(AMeleeWeaponBase* Weapon) { Events.Add(TEXT("CooldownEnd")); }
	UFUNCTION()
	void HeardReloadDone() { Events.Add(TEXT("ReloadDone")); }

	int32 Count(const TCHAR* Event) const;

	TArray<FString> Events;
};

// The melee ability as content binds it: pressed by the "Melee" input.
UCLASS()
class UMeleeTestAbility : public UGameplayAbility_Melee
{
	GENERATED_BODY()

public:
	UMeleeTestAbility() { InputBind = ECorvainGameplayAbilityInputBind::Ability3; }
};
