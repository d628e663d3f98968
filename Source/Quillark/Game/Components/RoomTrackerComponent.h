#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "RoomTrackerComponent.generated.h"

// Owns its actor's room membership as the actor moves between rooms: an actor that carries one
// never falls back to the room it came from when it stands outside every room.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URoomTrackerComponent : public UActorComponent
{
	GENERATED_BODY()
};
