#pragma once

#include "CoreMinimal.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "LockOnTargetComponent.generated.h"

// Where the player's lock-on takes hold of an actor; an aim-assist target as well.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULockOnTargetComponent : public UAimAssistTargetComponent
{
	GENERATED_BODY()

public:
	// Whether the target may be locked onto; a lock-on volley drops a marked target that loses it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LockOn")
	bool bIsLockOnAllowed = true;
};
