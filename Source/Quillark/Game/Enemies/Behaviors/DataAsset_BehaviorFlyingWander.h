/*
 * Adds the flying wander struct to the shared settings of the base asset. Applying the asset to
 * some other kind of behaviour is allowed, but then the wander part is left out.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingWander.h"
#include "DataAsset_BehaviorFlyingWander.generated.h"

// A flyer's wander leash, for many enemies at once.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFlyingWander : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFlyingWanderSettings BehaviorSettings;
};
