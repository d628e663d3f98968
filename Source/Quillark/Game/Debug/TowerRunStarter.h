#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "TowerRunStarter.generated.h"

class APlayerCharacter;
class UArcadeReporter;
class UTimelessTowerManager;

/*
 * Placed in the tower test biome's map, it stands in for the content that starts a tower run:
 * once the biome runs it sets the phase counter "TTPhaseCount" to 0, tags one room of the map as
 * a reward room and begins the tower with a reporter listening; it ends the tower when the
 * auto-pilot has stood in every room, when the game is over, or when play ends.
 */
UCLASS()
class QUILLARK_API ATowerRunStarter : public AInfo
{
	GENERATED_BODY()

public:
	ATowerRunStarter();

	virtual void Tick(float DeltaSeconds) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The room of the biome map given RewardRoomTag when the run starts (none outside the map).
	UPROPERTY(EditAnywhere, Category = "Tower")
	int32 RewardRoomIndex = 3;
	UPROPERTY(EditAnywhere, Category = "Tower")
	FName RewardRoomTag = TEXT("RewardOptional");

private:
	void StartRun(UTimelessTowerManager& Tower);
	void EndRun();
	bool HasVisitedEveryRoom() const;

	// Held here: the manager's delegates keep no reporter alive.
	UPROPERTY(Transient)
	UArcadeReporter* Reporter = nullptr;
	bool bStarted = false;
	bool bEnded = false;
};
