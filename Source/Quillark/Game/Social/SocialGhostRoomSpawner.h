#pragma once

#include "CoreMinimal.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Templates/SubclassOf.h"
#include "SocialGhostRoomSpawner.generated.h"

class AActor;
class AEnemyBase;
class APlayerCharacter;
class ASocialGhost;
class UActorAdornmentWidget;

// The enemy wave of a ghost's avenge fight or of an ambush; the ghost keeps its class resident.
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostRoomSpawner : public ARoomOverseer
{
	GENERATED_BODY()

public:
	// The ghost whose fight this is; set before the spawn finishes.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	ASocialGhost* InitiatingGhost = nullptr;

	// Readies an enemy of a ghost's fight: it goes for Instigator at once, wears the adornment and
	// names the ghost it avenges.
	static void PrepareAvengeEnemy(AEnemyBase* Enemy, APlayerCharacter* Instigator, TSubclassOf<UActorAdornmentWidget> Adornment, FName GhostName);

protected:
	// Each enemy goes to the ghost (or the reply that owns the spawner) here rather than through
	// content, so no spawner content can leave a fight without its aggro, adornment and death notice.
	virtual void ActorSpawned_Implementation(AActor* Actor) override;
};
