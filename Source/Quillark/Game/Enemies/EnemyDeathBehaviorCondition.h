#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "EnemyDeathBehaviorCondition.generated.h"

class AEnemyBase;
class UEnemyDeathBehaviorBase;

// An extra test a death behaviour makes of a death before it takes the body over; content
// derives the tests.
UCLASS(Abstract, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UEnemyDeathBehaviorCondition : public UObject
{
	GENERATED_BODY()

public:
	// True for any valid enemy unless content says otherwise.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy|Death")
	bool CanRunDeathBehavior(const UEnemyDeathBehaviorBase* DeathBehavior, const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const;
	virtual bool CanRunDeathBehavior_Implementation(const UEnemyDeathBehaviorBase* DeathBehavior, const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const;
};
