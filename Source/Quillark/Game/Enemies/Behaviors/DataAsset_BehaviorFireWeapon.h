/*
 * Declares a data asset that holds one set of firing settings and writes it into the behaviour it
 * is applied to.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorFireWeapon.h"
#include "DataAsset_BehaviorFireWeapon.generated.h"

// A weapon behaviour's firing settings, authored once for many enemies.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFireWeapon : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	// Copied as a whole, replacing the settings the behaviour held.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFireWeaponSettings BehaviorSettings;
};
