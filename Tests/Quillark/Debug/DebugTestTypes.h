#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Debug/CorvainInfluxDatabase.h"
#include "Interfaces/IHttpResponse.h"
#include "ZRNSaveGame.h"
#include "ZRNScreenWidget.h"

#include "DebugTestTypes.generated.h"

// The metrics writer with its transport replaced: batches are kept, and requests complete only
// when the test says so.
UCLASS()
class UTestInfluxDatabase : public UCorvainInfluxDatabase
{
	GENERATED_BODY()

public:
	TArray<FString> SentBatches;

	void CompleteOne() { HandlePostEventCompleted(nullptr, nullptr, false); }
	// The writer's own request task, past the replaced transport.
	void PostForReal(const FString& Batch) { UCorvainInfluxDatabase::Send(Batch); }

protected:
	virtual void Send(const FString& Payload) override
	{
		++RequestsInFlight;
		SentBatches.Add(Payload);
	}
};

// The game instance with a save game and nothing else of its start-up.
UCLASS()
class UDebugTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};

// The boot level's video-settings screen, by its content name.
UCLASS()
class UWBP_VideoBootSettings_C : public UZRNScreenWidget
{
	GENERATED_BODY()
};

// Any other screen that may start the benchmark, and the results screen.
UCLASS()
class UBenchmarkTestScreen : public UZRNScreenWidget
{
	GENERATED_BODY()
};

// Counts the save game's change notices and the benchmark's end.
UCLASS()
class USaveChangeRecorder : public UObject
{
	GENERATED_BODY()

public:
	int32 Changes = 0;
	int32 Ends = 0;

	UFUNCTION()
	void OnSaveGameDirty(ESavePriority Priority) { ++Changes; }

	UFUNCTION()
	void OnBenchmarkEnd() { ++Ends; }
};
