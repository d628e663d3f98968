#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CinematicSequenceComponent.generated.h"

class ALevelSequenceActor;

// Plays a cinematic's level sequences. The engine layer has no sequence player, so this keeps the
// bindings it is given and no sequence ever plays: the playing queries answer false.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicSequenceComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Binds Actor under BindingName in the sequence; false for a missing sequence or actor or no name.
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	virtual bool AddSequenceBinding(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor);
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	virtual bool IsSequencePlaying(ALevelSequenceActor* SequenceActor) const { return false; }
	// Whether the sequence plays and ends within Duration seconds.
	UFUNCTION(BlueprintPure, Category = "Cinematic")
	virtual bool IsSequencePlaybackEndWithin(ALevelSequenceActor* SequenceActor, float Duration) const { return false; }
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	virtual void StopSequence(ALevelSequenceActor* SequenceActor) {}

	// The actor bound under the name in the sequence, or null.
	AActor* FindBinding(const ALevelSequenceActor* SequenceActor, FName BindingName) const;

private:
	struct FBinding
	{
		TWeakObjectPtr<ALevelSequenceActor> Sequence;
		FName Name;
		TWeakObjectPtr<AActor> Actor;
	};
	TArray<FBinding> Bindings;
};
