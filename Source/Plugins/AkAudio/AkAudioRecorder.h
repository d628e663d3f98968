#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"
#include "AkAudioRecorder.generated.h"

class AActor;

// One event posted in a world other than through a sound component: at a location (managed ones
// went through the event grouping) or on an actor's game object.
struct AKAUDIO_API FAkPostedEvent
{
	FString EventName;
	FVector Location = FVector::ZeroVector;
	FRotator Orientation = FRotator::ZeroRotator;
	TWeakObjectPtr<AActor> Actor;
	uint32 PlayingId = 0;
	bool bAtLocation = false;
	bool bManaged = false;
};

// The sound engine is outside this system: each world keeps the events posted in it, oldest
// first and bounded, so tests can read them back.
UCLASS()
class AKAUDIO_API UAkAudioRecorder : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// The recorder of the context's world; null without a world.
	static UAkAudioRecorder* Get(const UObject* WorldContextObject);

	void Record(const FAkPostedEvent& Event) { Posted.Add(Event); }
	const TRecordedCalls<FAkPostedEvent>& GetPostedEvents() const { return Posted; }
	void Clear() { Posted.Empty(); }

	// An event posted on the actor's game object that stops when the actor is destroyed (as a
	// sound component set to stop with its owner does). The actor's newest 256 are kept; an
	// actor leaving play otherwise lets go of them unstopped.
	void StopWhenDestroyed(AActor* Actor, uint32 PlayingId);
	int32 NumStoppingWithActor(const AActor* Actor) const;

	// A parameter set on an actor without a sound component of its own (a room's volume): the
	// sound engine keeps it on the actor's game object.
	void RecordActorRTPC(const AActor* Actor, FName RTPC, float Value) { ActorRTPCs.FindOrAdd(Actor).Add(RTPC, Value); }
	// The last value set on the actor, or null.
	const float* FindActorRTPC(const AActor* Actor, FName RTPC) const
	{
		const TMap<FName, float>* Values = ActorRTPCs.Find(Actor);
		return Values != nullptr ? Values->Find(RTPC) : nullptr;
	}

private:
	UFUNCTION()
	void HandleActorEndPlay(AActor* Actor, EEndPlayReason::Type EndPlayReason);

	TRecordedCalls<FAkPostedEvent> Posted{8192};
	TMap<TWeakObjectPtr<AActor>, TArray<uint32>> StoppingWithActor;
	TMap<TWeakObjectPtr<const AActor>, TMap<FName, float>> ActorRTPCs;
};
