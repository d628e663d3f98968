/*
 * Carries one follow struct beside the inherited condition and run settings. Callers go through
 * the base class's ApplyToBehavior event, so they need not know which kind of asset they hold.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorFollowPlayer.h"
#include "DataAsset_BehaviorFollowPlayer.generated.h"

// A follow behaviour's speeds and distances, authored once for many enemies.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFollowPlayer : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFollowPlayerSettings BehaviorSettings;
};
