/*
 * Extends the base asset with the settings struct of the turn-at-player behaviour. The struct type
 * comes from the behaviour's own header, so asset and behaviour share one definition and cannot
 * drift apart.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorTurnAtPlayer.h"
#include "DataAsset_BehaviorTurnAtPlayer.generated.h"

// A turn-at-player behaviour's turning settings, authored once for many enemies.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorTurnAtPlayer : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorTurnAtPlayerSettings BehaviorSettings;
};
