/*
 * Keeps a strafe's struct under the name Settings, unlike the sibling assets with their
 * BehaviorSettings. The override copies it to the behaviour's member of the same name, after the
 * base class's shared settings.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorStrafeToTarget.h"
#include "DataAsset_BehaviorStrafeToTarget.generated.h"

// A strafe behaviour's distances and speeds, authored once for many enemies.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorStrafeToTarget : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorStrafeToTargetSettings Settings;
};
