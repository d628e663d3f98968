#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnemyBehaviorConditionBase.generated.h"

class AEnemyBase;
class AEnemyControllerBase;
class UEnemyBehaviorBase;

/**
 * A small test content places in a behaviour's custom conditions or a sequence's branching groups;
 * each owner holds its own instance. Content overrides IsFulfilled; Evaluate adds the owner checks
 * and the negation.
 */
UCLASS(Abstract, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UEnemyBehaviorConditionBase : public UObject
{
	GENERATED_BODY()

public:
	// False without a valid enemy and controller, negated or not; else IsFulfilled, negated on demand.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	bool Evaluate(AEnemyBase* Enemy, AEnemyControllerBase* Controller, UEnemyBehaviorBase* Behavior);
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool SkipIfBehaviorRunning() const { return bSkipIfBehaviorRunning; }

	// The runnable test skips this condition while its behaviour runs.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bSkipIfBehaviorRunning = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bNegate = false;

protected:
	UFUNCTION(BlueprintNativeEvent, Category = "Behavior")
	bool IsFulfilled(AEnemyBase* Enemy, AEnemyControllerBase* Controller, UEnemyBehaviorBase* Behavior);
	virtual bool IsFulfilled_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller, UEnemyBehaviorBase* Behavior) { return true; }
};
