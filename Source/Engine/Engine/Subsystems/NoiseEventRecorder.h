#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "Subsystems/WorldSubsystem.h"
#include "NoiseEventRecorder.generated.h"

class AActor;
class APawn;

// One noise an actor made: what the hearing side of perception is told.
struct ENGINE_API FNoiseEvent
{
	TWeakObjectPtr<AActor> NoiseMaker;
	TWeakObjectPtr<APawn> NoiseInstigator;
	float Loudness = 1.f;
	FVector Location = FVector::ZeroVector;
	float MaxRange = 0.f;
	FName Tag;
};

// Noises reach AI perception through AActor::MakeNoise. Until a hearing sense listens, each
// world keeps the noises made in it, oldest first and bounded (guns make one per shot), so the
// perception code and tests can read them back.
UCLASS()
class ENGINE_API UNoiseEventRecorder : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// The recorder of the context's world; null without a world.
	static UNoiseEventRecorder* Get(const UObject* WorldContextObject);

	void Record(const FNoiseEvent& Event) { Events.Add(Event); }
	const TRecordedCalls<FNoiseEvent>& GetEvents() const { return Events; }
	void Clear() { Events.Empty(); }

private:
	TRecordedCalls<FNoiseEvent> Events{4096};
};
