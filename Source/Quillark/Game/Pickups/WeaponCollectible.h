#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleBase.h"
#include "WeaponCollectible.generated.h"

class APlayerWeapon;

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

	// A pickup made for a weapon a player put down: it flies out (its flight skipped to the end)
	// and holds the weapon it was made for.
	UPROPERTY(BlueprintReadWrite, Category = "Collectible")
	bool bShouldFlyOut = false;

	UPROPERTY(BlueprintReadWrite, Category = "Collectible")
	bool bFastForwardFlyOut = false;

	UPROPERTY(BlueprintReadWrite, Category = "Collectible")
	bool bWasDroppedByPlayer = false;

	UPROPERTY(BlueprintReadWrite, Category = "Collectible")
	bool bDropped = false;
};
