#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "GenericTeamAgentInterface.h"
#include "Perception/AIPerceptionTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "AIPerceptionSystem.generated.h"

class UAIPerceptionComponent;
class UAISense;

// A perception component as its world's perception system sees it. Its eyes, team and body are
// taken afresh in each update when a sense first asks for them (GetFreshListener): a sense walks
// only some of its pairs a frame, and most listeners are never asked.
struct AIMODULE_API FPerceptionListener
{
	TWeakObjectPtr<UAIPerceptionComponent> Listener;
	FPerceptionListenerID ListenerID = INDEX_NONE;
	// The system's update in which the fields below were last taken.
	uint32 RefreshedInUpdate = 0;
	FVector CachedLocation = FVector::ZeroVector;
	FVector CachedDirection = FVector::ForwardVector;
	FGenericTeamId TeamIdentifier;
	// The pawn it perceives through (never sensed by it); null without one.
	TWeakObjectPtr<const AActor> BodyActor;

	bool IsValid() const { return ListenerID != INDEX_NONE; }
};

/**
 * A world's perception: its senses, the actors they can sense and the components that listen.
 * Once a frame, after the actors ticked (so on a later frame than a change a listener makes in
 * its tick), it ages what listeners remember, lets every sense update and hands each listener
 * what it sensed. Every pawn is a sight source; other actors become sources through a stimuli
 * source component or RegisterPerceptionStimuliSource.
 */
UCLASS()
class AIMODULE_API UAIPerceptionSystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize() override;
	virtual void Deinitialize() override;

	static UAIPerceptionSystem* GetCurrent(UWorld* World);
	static UAIPerceptionSystem* GetCurrent(const UObject* WorldContextObject);

	// Registers or refreshes a listener (its senses may have changed).
	void UpdateListener(UAIPerceptionComponent& Listener);
	void UnregisterListener(UAIPerceptionComponent& Listener);
	void OnListenerForgetsAll(const UAIPerceptionComponent& Listener);
	// The record as last refreshed (its eyes may be from an earlier update).
	const FPerceptionListener* GetListener(FPerceptionListenerID ListenerID) const
	{
		return Listeners.IsValidIndex(ListenerID) && Listeners[ListenerID].IsValid() ? &Listeners[ListenerID] : nullptr;
	}
	// The record with its eyes, team and body as they are in this update: a sense's view of a
	// listener. Inline: a sense asks it for every pair it walks. No gameplay runs while the senses
	// update, so what is taken at the first ask is what the update's start would have taken.
	const FPerceptionListener* GetFreshListener(FPerceptionListenerID ListenerID)
	{
		if (!Listeners.IsValidIndex(ListenerID) || !Listeners[ListenerID].IsValid())
		{
			return nullptr;
		}
		FPerceptionListener& Record = Listeners[ListenerID];
		if (Record.RefreshedInUpdate != UpdateSerial)
		{
			RefreshListener(Record);
		}
		return &Record;
	}
	// Every registered listener's slot (free slots are not IsValid).
	const TArray<FPerceptionListener>& GetListeners() const { return Listeners; }

	void RegisterSource(TSubclassOf<UAISense> Sense, AActor& SourceActor);
	// From one sense, or from all when Sense is null.
	void UnregisterSource(AActor& SourceActor, TSubclassOf<UAISense> Sense = nullptr);
	UFUNCTION(BlueprintCallable, Category = "AI|Perception", meta = (WorldContext = "WorldContextObject"))
	static bool RegisterPerceptionStimuliSource(UObject* WorldContextObject, TSubclassOf<UAISense> Sense, AActor* Target);

	// What a sense tells one listener of one actor, handed over at the end of this update.
	void RegisterStimulus(FPerceptionListenerID ListenerID, AActor& Source, const FAIStimulus& Stimulus);

	UAISense* GetSense(FAISenseID SenseID) const { return Senses.IsValidIndex(SenseID.Index) ? Senses[SenseID.Index] : nullptr; }
	UAISense* GetOrCreateSense(TSubclassOf<UAISense> SenseClass);

	// One update, as the world's frame runs it.
	void Update(float DeltaSeconds);

private:
	void OnWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds);
	void OnActorSpawned(AActor* Actor);
	void RefreshListener(FPerceptionListener& Record) const;

	// By sense id; null where a sense no listener or source asked for.
	UPROPERTY(Transient)
	TArray<UAISense*> Senses;

	TArray<FPerceptionListener> Listeners;
	// Counts the updates; a record stamped with another is refreshed when next asked.
	uint32 UpdateSerial = 0;
	FDelegateHandle PostActorTickHandle;
	FDelegateHandle ActorSpawnedHandle;
};
