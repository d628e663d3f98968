#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/EnemyAnimInstance.h"
#include "EnemyAnimTestTypes.generated.h"

// An enemy animation whose request state the test sets.
UCLASS()
class UEnemyTestAnimInstance : public UEnemyAnimInstance
{
	GENERATED_BODY()

public:
	void SetHasActiveRequest(bool bActive) { bHasActiveRequest = bActive; }
	void Calculate() { CalculateHitReactionIntensity(); }
};
