#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingDive.h"
#include "ArenaFlyingDive.generated.h"

// The test arena flyer's dive as its content plays it: the dive only closes in, and the flyer's
// own class turns it into the claw attack once its target is within the attack's reach; the
// attack then runs until the target is passed or its time is up, and the flyer recovers.
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UArenaFlyingDive : public UBehaviorFlyingDive
{
	GENERATED_BODY()

public:
	virtual void Update(float DeltaTime) override;
};
