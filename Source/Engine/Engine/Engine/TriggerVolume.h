#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "TriggerVolume.generated.h"

// A region that only reports what enters and leaves it: its brush blocks nothing and overlaps
// every channel, with overlap events.
UCLASS(Blueprintable)
class ENGINE_API ATriggerVolume : public AVolume
{
	GENERATED_BODY()

public:
	ATriggerVolume();
	explicit ATriggerVolume(const FObjectInitializer& ObjectInitializer);

private:
	void SetUpCollision();
};
