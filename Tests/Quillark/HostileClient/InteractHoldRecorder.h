#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractableComponent.h"
#include "GameFramework/Controller.h"
#include "UObject/Object.h"
#include "InteractHoldRecorder.generated.h"

// Records the holds an interactable sees on its own machine: "press <controller>" as a hold
// begins, "release <controller>" or "complete <controller>" as it ends.
UCLASS()
class UInteractHoldRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UInteractableComponent* Interactable)
	{
		Interactable->OnBeginDelayedInteract.AddUniqueDynamic(this, &UInteractHoldRecorder::Pressed);
		Interactable->OnEndDelayedInteract.AddUniqueDynamic(this, &UInteractHoldRecorder::Ended);
	}

	UFUNCTION()
	void Pressed(AController* InteractingController, EInteractMode Mode)
	{
		Events.Add(FString::Printf(TEXT("press %s%s"), *GetNameSafe(InteractingController), Mode == EInteractMode::Primary ? TEXT("") : TEXT(" (not primary)")));
	}

	UFUNCTION()
	void Ended(AController* InteractingController, EInteractMode Mode, bool Complete)
	{
		Events.Add(FString::Printf(TEXT("%s %s%s"), Complete ? TEXT("complete") : TEXT("release"), *GetNameSafe(InteractingController),
			Mode == EInteractMode::Primary ? TEXT("") : TEXT(" (not primary)")));
	}

	TArray<FString> Events;
};
