#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "GameplayAbilityGrant.generated.h"

class UGameplayAbility;

// Identifies one given ability of a component; valid once given (never 0 or -1).
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAbilitySpecHandle
{
	GENERATED_BODY()

	FGameplayAbilitySpecHandle() = default;

	bool IsValid() const { return Handle != INDEX_NONE; }
	void GenerateNewHandle();

	bool operator==(const FGameplayAbilitySpecHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FGameplayAbilitySpecHandle& Other) const { return Handle != Other.Handle; }
	friend uint32 GetTypeHash(const FGameplayAbilitySpecHandle& InHandle) { return GetTypeHash(InHandle.Handle); }
	FString ToString() const { return FString::Printf(TEXT("%d"), Handle); }

	UPROPERTY()
	int32 Handle = INDEX_NONE;
};

// One ability given to a component: the class default object, its level, input slot and source,
// and on each machine the instance it made for an instanced-per-actor ability.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayAbilitySpec
{
	GENERATED_BODY()

	FGameplayAbilitySpec() = default;
	// InAbility is the ability's class default object.
	FGameplayAbilitySpec(UGameplayAbility* InAbility, int32 InLevel = 1, int32 InInputID = INDEX_NONE, UObject* InSourceObject = nullptr);
	FGameplayAbilitySpec(TSubclassOf<UGameplayAbility> InAbilityClass, int32 InLevel = 1, int32 InInputID = INDEX_NONE, UObject* InSourceObject = nullptr);

	// The instance this machine runs, or the class default object for a non-instanced ability.
	UGameplayAbility* GetPrimaryInstance() const;
	bool IsActive() const { return ActiveCount > 0; }

	UPROPERTY()
	FGameplayAbilitySpecHandle Handle;

	UPROPERTY()
	UGameplayAbility* Ability = nullptr;

	UPROPERTY()
	int32 Level = 1;

	UPROPERTY()
	int32 InputID = INDEX_NONE;

	UPROPERTY()
	UObject* SourceObject = nullptr;

	// How many activations are running (0 or 1 for an instanced-per-actor ability).
	UPROPERTY(NotReplicated)
	uint8 ActiveCount = 0;

	UPROPERTY(NotReplicated)
	bool InputPressed = false;

	// Set while the component removes the ability record inside a walk over its abilities.
	UPROPERTY(NotReplicated)
	bool PendingRemove = false;

	UPROPERTY(NotReplicated)
	UGameplayAbility* Instance = nullptr;
};
