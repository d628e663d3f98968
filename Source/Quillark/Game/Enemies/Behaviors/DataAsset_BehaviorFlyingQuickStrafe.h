#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingQuickStrafe.h"
#include "DataAsset_BehaviorFlyingQuickStrafe.generated.h"

// How far and how freely a flyer dashes aside, for many enemies at once.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorFlyingQuickStrafe : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFlyingQuickStrafeSettings BehaviorSettings;
};
