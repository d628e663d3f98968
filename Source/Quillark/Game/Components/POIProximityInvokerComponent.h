#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "POIProximityInvokerComponent.generated.h"

// Tells the player's points of interest that the owner is near, through the owner's component
// of the given name. Only its setting so far: nothing reads it yet.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPOIProximityInvokerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "POI")
	FName OverlapComponentName;
};
