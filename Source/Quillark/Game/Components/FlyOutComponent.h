#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "FlyOutComponent.generated.h"

// The short flight of a pickup that pops out of whatever dropped it.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFlyOutComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The flight is skipped to its end: the pickup lands at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	bool bFastForwardFlyOut = false;
};
