#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Game/Weapons/WeaponTypes.h"
#include "WeaponUpgradeCollectible.generated.h"

class APlayerWeapon;

// A timed upgrade: a block of stat modifiers added for Duration seconds to the collector's
// current weapon of its category.
UCLASS(Blueprintable)
class QUILLARK_API AWeaponUpgradeCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AWeaponUpgradeCollectible();
	explicit AWeaponUpgradeCollectible(const FObjectInitializer& ObjectInitializer);

	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;

	// Records a collected weapon upgrade in the collector's player state, under "<weapon class
	// name or none>:<Source>": directly for a local collector, else on its owning client.
	static void RecordUpgradeCollected(APlayerCharacter* Collector, const APlayerWeapon* Weapon, const FString& Source, EWeaponCategory Category,
		const FText& Name);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	FGunUpgrades Upgrades;

	// Seconds the modifiers last.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	float Duration = 0.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Collectible")
	EWeaponCategory UpgradeCategory = EWeaponCategory::MainWeapon;
};
