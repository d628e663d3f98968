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
};
