#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "FocusAimComponent.generated.h"

class UAimAssistComponent;

// Focus aim: the slowed, precise aim the player can hold.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFocusAimComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "FocusAim")
	bool IsFocusAiming() const { return bIsFocusAiming; }
	// The aim assist of the focus aim's player controller; may be null.
	UAimAssistComponent* GetCachedAimAssistComponent() const { return CachedAimAssistComponent; }

protected:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "FocusAim")
	bool bIsFocusAiming = false;

	UPROPERTY(Transient)
	UAimAssistComponent* CachedAimAssistComponent = nullptr;
};
