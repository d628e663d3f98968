#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include <atomic>
#include "LevelGenBaseActor.generated.h"

class ULevelGenMap;
class ULevelGenMapIngame;

// Generates a biome's map, or on a network client receives it from the host.
UCLASS()
class QUILLARK_API ALevelGenBaseActor : public AActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	bool IsShutDownInitiated() const { return bShutDownInitiated; }
	void InitiateShutDown() { bShutDownInitiated = true; }
	// Set when the actor began play on a network client, which never generates.
	bool IsClient() const { return bIsClient; }

	// True once the actor's map is finished; read from other threads, so atomic.
	bool IsFinished() const { return bMapFinished.load(); }
	void SetMapFinished(bool bFinished) { bMapFinished.store(bFinished); }

	// A client goes on with the map rebuilt from the host's bytes as if it had made it.
	virtual void SetMapDataReceivedFromServer(ULevelGenMap* Map);

	// Its seed is the generator's seed.
	FRandomStream Random;

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	ULevelGenMapIngame* FinishedMap = nullptr;

private:
	std::atomic<bool> bMapFinished = false;
	bool bShutDownInitiated = false;
	bool bIsClient = false;
};
