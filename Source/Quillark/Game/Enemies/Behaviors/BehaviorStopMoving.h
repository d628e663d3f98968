#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorStopMoving.generated.h"

// Holds the enemy where it is: while it runs, nothing else that moves the enemy is chosen.
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorStopMoving : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	// No effect and no entry sound.
	virtual void Enter() override {}
	virtual FName GetBehaviorName() const override { return FName(TEXT("StopMoving")); }
};
