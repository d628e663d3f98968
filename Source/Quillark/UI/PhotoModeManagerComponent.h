#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PhotoModeManagerComponent.generated.h"

// The photo mode of one player controller.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPhotoModeManagerComponent : public UActorComponent
{
	GENERATED_BODY()
};
