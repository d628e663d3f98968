/*
 * Holds the circling values that content edits on the asset and Blueprints can only read. They
 * take effect on a behaviour when ApplyToBehavior runs, which replaces that behaviour's own
 * BehaviorSettings as a whole.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingStrafeAroundPlayer.h"
#include "DataAsset_BehaviorFlyingStrafeAroundPlayer.generated.h"

// How a flyer circles a player, for many enemies at once.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFlyingStrafeAroundPlayer : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFlyingStrafeAroundPlayerSettings BehaviorSettings;
};
