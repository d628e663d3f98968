#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/InteractableCondition.h"
#include "WorldObjectsBenchmarkTypes.generated.h"

// A door's condition that lets its interaction through, as a key or quest condition does when met.
UCLASS()
class UBenchmarkDoorCondition : public UActorComponent, public IInteractableCondition
{
	GENERATED_BODY()

public:
	virtual FInteractionArgs GetInteractArgs_Implementation(UObject* Interactable, const AController* InteractingController) override
	{
		return FInteractionArgs::MakePrompt(Prompt);
	}

	FText Prompt = FText::FromString(TEXT("Open"));
};
