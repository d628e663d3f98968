#pragma once

#include "CoreMinimal.h"
#include "Game/Spawning/RoomOverseer.h"
#include "SocialGhostRoomSpawner.generated.h"

class ASocialGhost;

// The enemy wave of a ghost's avenge fight or of an ambush; the ghost keeps its class resident.
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostRoomSpawner : public ARoomOverseer
{
	GENERATED_BODY()

public:
	// The ghost whose fight this is; set before the spawn finishes.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	ASocialGhost* InitiatingGhost = nullptr;

protected:
	// Each enemy goes to the ghost here rather than through content, so no spawner content can
	// leave a fight without its aggro, adornment and death notice.
	virtual void ActorSpawned_Implementation(AActor* Actor) override;
};
