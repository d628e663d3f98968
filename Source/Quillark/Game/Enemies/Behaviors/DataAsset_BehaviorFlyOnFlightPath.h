#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorFlyOnFlightPath.h"
#include "DataAsset_BehaviorFlyOnFlightPath.generated.h"

// How fast a flyer flies its route and whether it faces its way, for many enemies at once.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFlyOnFlightPath : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFlyOnFlightPathSettings BehaviorSettings;
};
