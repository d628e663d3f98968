#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "TimeDilationManagerComponent.generated.h"

// Names of the time-dilation tracks.
struct ZRNGAME_API FTransientTimeDilation
{
	// The track that slows or speeds up the whole world.
	static const FName WorldTrackName;
};

// The in-house time-dilation manager of a level; games own one on their game state.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UTimeDilationManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The manager on the world's game state, or null.
	static UTimeDilationManagerComponent* TryGetInstance(const UObject* WorldContextObject);

	// A track's dilation; 1.0 for a track nobody set.
	float GetTrackTimeDilation(FName Track) const;
	void SetTrackTimeDilation(FName Track, float Dilation);

private:
	TMap<FName, float> TrackDilations;
};
