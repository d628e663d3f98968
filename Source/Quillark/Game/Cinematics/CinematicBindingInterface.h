#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "CinematicBindingInterface.generated.h"

class ACinematicActor;
class UCinematicSequenceComponent;

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UCinematicBindingInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor (or a component of one) bound into a cinematic's sequence: told when the sequence
// starts, when the cinematic is skipped and when it stops.
class QUILLARK_API ICinematicBindingInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void BindingStartCinematic(ACinematicActor* Cinematic, UCinematicSequenceComponent* Source);
	virtual void BindingStartCinematic_Implementation(ACinematicActor* Cinematic, UCinematicSequenceComponent* Source) {}
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void BindingSkipCinematic(ACinematicActor* Cinematic, UCinematicSequenceComponent* Source, FName SkipGate);
	virtual void BindingSkipCinematic_Implementation(ACinematicActor* Cinematic, UCinematicSequenceComponent* Source, FName SkipGate) {}
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Cinematic")
	void BindingStopCinematic(ACinematicActor* Cinematic, UCinematicSequenceComponent* Source);
	virtual void BindingStopCinematic_Implementation(ACinematicActor* Cinematic, UCinematicSequenceComponent* Source) {}
};
