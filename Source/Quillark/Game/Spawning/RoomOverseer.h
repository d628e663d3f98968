#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "RoomOverseer.generated.h"

// Activates a room and spawns its enemies; its statics answer which room an actor is in.
UCLASS()
class QUILLARK_API ARoomOverseer : public AActor
{
	GENERATED_BODY()

public:
	// Play of a single hand-made room: a level that boots as SingleRoomPIE (or has no biome
	// manager) and has no generated map.
	static bool IsSingleRoomPIE(const UObject* WorldContextObject);

	// The actor's room: 0 in single-room play, -1 for an invalid actor or without a map. Where
	// rooms overlap at the actor's location, PreferredRoomIndex wins when it holds the location.
	static int32 GetActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex);
};
