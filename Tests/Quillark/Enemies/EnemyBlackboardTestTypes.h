#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "EnemyBlackboardTestTypes.generated.h"

// Records the subscribed blackboard keys it hears change.
UCLASS()
class AEnemyBlackboardTestController : public AEnemyControllerBase
{
	GENERATED_BODY()

public:
	virtual void OnSubscribedBlackboardValueChanged_Implementation(FName Key) override { Heard.Add(Key); }

	TArray<FName> Heard;
};
