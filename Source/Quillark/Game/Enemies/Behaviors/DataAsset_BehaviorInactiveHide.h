/*
 * Couples the hide struct with the base asset's settings. The asset is const while it is applied,
 * so applying it to several behaviours in turn leaves its own values as authored.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorInactiveHide.h"
#include "DataAsset_BehaviorInactiveHide.generated.h"

// How an inactive enemy hides, authored once for many enemies.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorInactiveHide : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorInactiveHideSettings BehaviorSettings;
};
