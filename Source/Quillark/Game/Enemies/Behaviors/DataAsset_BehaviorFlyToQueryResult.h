#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorFlyToQueryResult.h"
#include "DataAsset_BehaviorFlyToQueryResult.generated.h"

// How a flyer flies to a query's point, for many enemies at once.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFlyToQueryResult : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFlyToQueryResultSettings BehaviorSettings;
};
