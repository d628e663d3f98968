/*
 * Joins the ground wander struct to the shared settings. The override fits UBehaviorWander and its
 * subclasses; the flying wander has an asset class of its own with a different struct.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorWander.h"
#include "DataAsset_BehaviorWander.generated.h"

// A ground wander's leash and pauses, authored once for many enemies.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorWander : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorWanderSettings BehaviorSettings;
};
