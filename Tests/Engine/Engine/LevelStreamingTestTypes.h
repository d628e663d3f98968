#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelStreamingTestTypes.generated.h"

class ULevelStreaming;

// A placed actor of a streamed map that counts its plays.
UCLASS()
class ALevelStreamingTestActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelStreamingTestActor();

	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	int32 Initializations = 0;
	int32 BeginPlays = 0;
	int32 EndPlays = 0;
	TOptional<EEndPlayReason::Type> LastEndPlayReason;
};

// Bound to a streaming level's four events: records each with whether the world was updating its
// level streaming, and runs a hook inside the handler.
UCLASS()
class ULevelStreamingEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(ULevelStreaming* InLevel);

	UFUNCTION()
	void OnLoaded() { Record(TEXT("Loaded")); }
	UFUNCTION()
	void OnShown() { Record(TEXT("Shown")); }
	UFUNCTION()
	void OnHidden() { Record(TEXT("Hidden")); }
	UFUNCTION()
	void OnUnloaded() { Record(TEXT("Unloaded")); }

	TArray<FString> Events;
	int32 EventsOutsideUpdate = 0;
	TFunction<void(const FString&, ULevelStreaming&)> Hook;

private:
	void Record(const TCHAR* Event);

	UPROPERTY()
	ULevelStreaming* Level = nullptr;
};
