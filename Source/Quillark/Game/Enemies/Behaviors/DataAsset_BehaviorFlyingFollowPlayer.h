/*
 * Pairs the inherited condition and run settings with a flying follow's own struct. The override
 * of ApplyToBehavior_Implementation writes both onto a behaviour, so one asset edit serves each
 * enemy it is applied to.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingFollowPlayer.h"
#include "DataAsset_BehaviorFlyingFollowPlayer.generated.h"

// How a flyer follows its target, for many enemies at once.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFlyingFollowPlayer : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFlyingFollowPlayerSettings BehaviorSettings;
};
