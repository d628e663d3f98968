#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CitadelTTDroneFixerUpperHack.generated.h"

// Content drives this component from its Blueprint: it only needs to tick and to be active
// from the start, so the native class sets that and nothing else.
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCitadelTTDroneFixerUpperHack : public UActorComponent
{
	GENERATED_BODY()

public:
	UCitadelTTDroneFixerUpperHack();
};
