#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BehaviorTreeAttackCondition.generated.h"

class AActor;
class AEnemyBase;
class AEnemyControllerBase;

// A test content evaluates before an attack; the rule itself is a content override.
UCLASS(Abstract, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UBehaviorTreeAttackCondition : public UObject
{
	GENERATED_BODY()

public:
	virtual UWorld* GetWorld() const override;

	// Remembers the enemy, then the content rule, negated on demand; no validity test is made.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	bool Evaluate(AEnemyBase* Enemy, AEnemyControllerBase* Controller, AActor* TargetActor, FVector AttackLocation);

	// Read by content only.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bCanCancelAttack = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bAffectsTargetTracking = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bNegate = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	AEnemyBase* OwnerEnemy = nullptr;

protected:
	UFUNCTION(BlueprintNativeEvent, Category = "Behavior")
	bool BlueprintEvaluate(AEnemyBase* Enemy, AEnemyControllerBase* Controller, AActor* TargetActor, FVector AttackLocation) const;
	virtual bool BlueprintEvaluate_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller, AActor* TargetActor, FVector AttackLocation) const
	{
		return true;
	}
};
