#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ShoulderDroidComponent.generated.h"

// A hook for content: every player interaction the game state reports reaches PlayerInteract.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UShoulderDroidComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UShoulderDroidComponent();

	virtual void BeginPlay() override;

protected:
	UFUNCTION(BlueprintImplementableEvent, Category = "ShoulderDroid")
	void PlayerInteract(UObject* InteractingController, UObject* InteractTarget);
};
