#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UBiomeManager;

/*
 * Waits until the room of an actor (or of a location) is loaded, not unloading, shown and not
 * hiding, then fires its continuation once.
 *
 * Each update: the biome manager gone, or single-room boot: done. No map view yet: wait. The
 * actor form follows its live actor's location; the room is resolved once (the actor's room, or
 * the room at the last known location) and kept. A location in no room, or a room the map does
 * not have: done.
 */
class QUILLARK_API FRoomReadyLatentAction : public FPendingLatentAction
{
public:
	FRoomReadyLatentAction(AActor* InActor, const FVector& InLocation, UBiomeManager* InBiomeManager, const FLatentActionInfo& LatentInfo);

	virtual void UpdateOperation(FLatentResponse& Response) override;

	TWeakObjectPtr<AActor> Actor;
	FVector Location = FVector::ZeroVector;
	int32 RoomIndex = -1;
	TWeakObjectPtr<UBiomeManager> BiomeManager;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;

private:
	bool IsDone();
};
