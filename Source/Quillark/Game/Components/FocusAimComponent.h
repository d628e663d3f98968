#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "FocusAimComponent.generated.h"

// Focus aim: the slowed, precise aim the player can hold.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFocusAimComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "FocusAim")
	bool IsFocusAiming() const { return bIsFocusAiming; }

protected:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FocusAim")
	bool bIsFocusAiming = false;
};
