#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Weapons/SpawnArg.h"
#include "WeaponCollectible.generated.h"

class APlayerWeapon;

// A meta-modifier a weapon pickup puts on the weapon it gives, by code name, with its values.
USTRUCT(BlueprintType)
struct QUILLARK_API FWeaponCollectibleMetaModifier
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collectible")
	FName CodeName;

	UPROPERTY(EditAnywhere, Category = "Collectible")
	TArray<FSpawnArg> SpawnArgs;
};

// A weapon lying in the world: the pickup owns the weapon it spawned, hidden and attached to it.
UCLASS(Blueprintable)
class QUILLARK_API AWeaponCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collectible")
	TSubclassOf<APlayerWeapon> WeaponClass;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Collectible")
	APlayerWeapon* WeaponObject = nullptr;

	// Collecting this pickup destroys the weapon the player held in that slot instead of dropping it.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	bool bDestroyExistingWeaponWhenCollected = false;

	// What a weapon spawned from this pickup is given.
	UPROPERTY(EditAnywhere, Category = "Collectible")
	TArray<FSpawnArg> WeaponSpawnArgs;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collectible")
	TArray<FWeaponCollectibleMetaModifier> MetaModifiers;
};
