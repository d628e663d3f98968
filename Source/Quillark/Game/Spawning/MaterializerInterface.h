#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "MaterializerInterface.generated.h"

// How a portal decides to bring its enemy in.
UENUM(BlueprintType)
enum class EMaterializeTriggerMethod : uint8
{
	// After a random delay.
	Timer = 0,
	// Once the room's count is down to two.
	RoomClearedPercentage = 1,
	// Once the room's count is down to the portal's threshold.
	AbsoluteEnemiesLeft = 2,
};

// The record between a materializer and the room overseer: how a spawned portal triggers, and
// what the enemy it releases becomes (elite, identifier, a copy of the portal's lockdown settings).
USTRUCT(BlueprintType)
struct QUILLARK_API FCategoryMaterializerSpawnInfo
{
	GENERATED_BODY()

	// The record is filled and is to be applied.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	bool bUseMaterializerSpawnInfo = false;
	UPROPERTY()
	bool bMaterializerHasLockdownComponent = false;
	UPROPERTY()
	bool bLockdownComponentIsAutoLockdown = false;
	UPROPERTY()
	bool bLockdownComponentLocksdownWhenPlayerSeen = false;
	// Bit mask of biomes; all of them by default.
	UPROPERTY()
	int32 EnabledInBiomes = 0x7FFFFFFF;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	EMaterializeTriggerMethod MaterializeMethod = EMaterializeTriggerMethod::Timer;
	// Seconds; -1: the portal keeps its own.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	int32 MinSpawnTime = -1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	int32 MaxSpawnTime = -1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	float MaterializePercentage = 0.f;

	// Written by the materializer and read by no spawn path.
	int32 UnusedIndex = -1;
	int32 UnusedCount = 0;

	uint32 EnemyID = 0;
	bool bElite = false;
};

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UMaterializerInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor the room overseer spawns that takes its trigger settings from the spawn record, before
// its construction finishes.
class QUILLARK_API IMaterializerInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Materializer")
	void SetupMaterializerSpawnInfo(const FCategoryMaterializerSpawnInfo& SpawnInfo);
	virtual void SetupMaterializerSpawnInfo_Implementation(const FCategoryMaterializerSpawnInfo& SpawnInfo) {}
};
