#pragma once

#include "CoreMinimal.h"
#include "Game/Spawning/RoomOverseer.h"
#include "DataRoomOverseer.generated.h"

/**
 * A room overseer whose content side comes from its data, standing in for a room's own content
 * class in our test content: each pass registers CategoryEntries and CategoryWeights, then draws
 * categories (each used category weighed out of the pass) until none can spawn. It reports the
 * room in the log, one line each: a pass's spawns per category, each kill of an enemy
 * of its room with the room's count, the room's clearing and its completion.
 */
UCLASS()
class QUILLARK_API ADataRoomOverseer : public ARoomOverseer
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	virtual void HandleSpawning_Implementation(ERoomActivationEventType ActivationEventType) override;
	virtual void AllEnemiesKilled_Implementation() override;

	// One spawn pass of Overseer from data: the entries and weights registered, then categories
	// drawn until none can spawn; the pass's spawns reported in one log line.
	static void SpawnFromData(ARoomOverseer& Overseer, const TArray<FCategorySpawnInfo>& Entries, const TMap<FName, float>& Weights, ERoomActivationEventType ActivationEventType);

	UPROPERTY(EditAnywhere, Category = "Spawning")
	TArray<FCategorySpawnInfo> CategoryEntries;

	UPROPERTY(EditAnywhere, Category = "Spawning")
	TMap<FName, float> CategoryWeights;

private:
	UFUNCTION()
	void OnEnemyKilled(AEnemyBase* Enemy);
	UFUNCTION()
	void OnRoomCleared(int32 RoomIndex);
};
