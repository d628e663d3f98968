/*
 * Narrows burst fire to a single shot and reports a fixed average rate of 1, however fast the
 * trigger is pressed.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/FiringBehaviors/BurstFire.h"
#include "SingleShot.generated.h"

// One shot per press of the trigger.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USingleShot : public UBurstFire
{
	GENERATED_BODY()

public:
	USingleShot();

	virtual float GetAverageFireRate() const override { return 1.f; }
};
