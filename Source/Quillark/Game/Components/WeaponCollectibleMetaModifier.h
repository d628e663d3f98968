#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/SpawnArg.h"
#include "WeaponCollectibleMetaModifier.generated.h"

class UMetaModifierComponent;
class UObject;

// One trait of a weapon pickup: a meta-modifier the weapon gets, by code name, with its resolved
// values (or a placeholder name the pickup's roll replaces).
USTRUCT(BlueprintType)
struct QUILLARK_API FWeaponCollectibleMetaModifier
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collectible")
	FName CodeName;

	UPROPERTY(EditAnywhere, Category = "Collectible")
	TArray<FSpawnArg> SpawnArgs;

	// A meta-modifier component under Outer carrying the trait (its code name, then each argument
	// applied in order); not registered.
	UMetaModifierComponent* MakeComponent(UObject* Outer) const;

	bool operator==(const FWeaponCollectibleMetaModifier& Other) const;
	bool operator!=(const FWeaponCollectibleMetaModifier& Other) const { return !(*this == Other); }
};
