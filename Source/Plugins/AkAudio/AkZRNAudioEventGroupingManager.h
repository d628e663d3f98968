#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "AkZRNAudioEventGroupingManager.generated.h"

class UAkAudioEvent;
class UAkComponent;

// The in-house pool of sound components for short events posted at a place (impacts, shots): a
// component is reused once its event no longer plays, so bursts cost no new components.
UCLASS()
class AKAUDIO_API UAkZRNAudioEventGroupingManager : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// The most components the pool holds; past them the oldest use is stopped and reused.
	static constexpr int32 MaxPooledComponents = 64;

	// The manager of the context's world; null without a world.
	static UAkZRNAudioEventGroupingManager* Get(const UObject* WorldContextObject);

	// Posts the event on a free pooled component placed at the location; that component, or null
	// without an event or a sound engine.
	UAkComponent* PostManagedEventAtLocation(UAkAudioEvent* Event, const FVector& Location, const FRotator& Orientation = FRotator::ZeroRotator);

	// Where the player hears from, given each frame.
	void SetPlayerLocation(const FVector& Location) { PlayerLocation = Location; }
	const FVector& GetPlayerLocation() const { return PlayerLocation; }
	int32 GetNumPooledComponents() const { return Pool.Num(); }

	virtual void Deinitialize() override;

private:
	UAkComponent* FindFreeComponent();

	UPROPERTY()
	TArray<UAkComponent*> Pool;
	FVector PlayerLocation = FVector::ZeroVector;
	int32 NextToReuse = 0;
};
