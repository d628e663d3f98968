#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MinimapObject.generated.h"

// Shows its owner on the minimap.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMinimapObject : public UActorComponent
{
	GENERATED_BODY()

public:
	// The map draws a trail behind the owner.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	bool bLeaveTrail = false;
};
