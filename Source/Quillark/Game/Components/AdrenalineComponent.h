#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "AdrenalineComponent.generated.h"

// The player's adrenaline levels, gained by damage dealt and lost by damage taken.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAdrenalineComponent : public UActorComponent
{
	GENERATED_BODY()
};
