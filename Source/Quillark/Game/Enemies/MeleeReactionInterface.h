#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "MeleeReactionInterface.generated.h"

class AActor;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UMeleeReactionInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor that reacts to a blade's hits; a melee hit on it stops time as a hit on an enemy does.
class QUILLARK_API IMeleeReactionInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Melee")
	void TriggerMeleeReaction(AActor* InstigatorActor);
	virtual void TriggerMeleeReaction_Implementation(AActor* InstigatorActor) {}
};
