#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyOnFlightPath.h"
#include "Game/Enemies/Behaviors/BehaviorFlyFigureOfEight.h"
#include "DataAsset_BehaviorFlyFigureOfEight.generated.h"

// A flyer's figure-of-eight size and retest delay, with the route settings of its base.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFlyFigureOfEight : public UDataAsset_BehaviorFlyOnFlightPath
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFlyFigureOfEightSettings Settings;
};
