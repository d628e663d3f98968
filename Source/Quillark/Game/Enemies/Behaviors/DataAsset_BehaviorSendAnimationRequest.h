/*
 * Stores an animation request's settings next to the inherited ones. Applying the asset only
 * writes these settings onto the behaviour; starting the behaviour, and so making the request, is
 * left to whoever runs it.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/DataAsset_EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/BehaviorSendAnimationRequest.h"
#include "DataAsset_BehaviorSendAnimationRequest.generated.h"

// The animation request a behaviour plays, authored once for many enemies.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_BehaviorSendAnimationRequest : public UDataAsset_EnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void ApplyToBehavior_Implementation(UEnemyBehaviorBase* Behavior) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorSendAnimationRequestSettings BehaviorSettings;
};
