#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorConditionBase.h"
#include "ConditionTargetUnobstructed.generated.h"

// Whether the enemy's capsule, shrunk a little, can slide to the controller's current target.
UCLASS(meta = (DisplayName = "Target Unobstructed"))
class QUILLARK_API UConditionTargetUnobstructed : public UEnemyBehaviorConditionBase
{
	GENERATED_BODY()

public:
	// The eleventh game trace channel.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	TEnumAsByte<ECollisionChannel> TraceChannel = ECC_GameTraceChannel11;
	// Added to the enemy's capsule for the sweep; negative shrinks it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float CollisionShapeInflation = -30.f;

protected:
	virtual bool IsFulfilled_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller, UEnemyBehaviorBase* Behavior) override;
};
