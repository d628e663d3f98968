#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialGhostRoomSpawner.h"
#include "DataSocialGhostRoomSpawner.generated.h"

/**
 * A ghost's room spawner whose content side comes from its data, standing in for the spawner's
 * own content class in our test content: each activation spawns as a data room overseer does.
 */
UCLASS()
class QUILLARK_API ADataSocialGhostRoomSpawner : public ASocialGhostRoomSpawner
{
	GENERATED_BODY()

public:
	virtual void HandleSpawning_Implementation(ERoomActivationEventType ActivationEventType) override;

	UPROPERTY(EditAnywhere, Category = "Spawning")
	TArray<FCategorySpawnInfo> CategoryEntries;

	UPROPERTY(EditAnywhere, Category = "Spawning")
	TMap<FName, float> CategoryWeights;
};
