#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/HUD.h"
#include "EngineTestActors.generated.h"

// What the test actors and components did, in order, as "Label.Event" entries.
TArray<FString>& EngineTestLog();

UCLASS()
class ATestTickActor : public AActor
{
	GENERATED_BODY()

public:
	ATestTickActor();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void OnConstruction(const FTransform& Transform) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void TickSecondary(float DeltaSeconds) override;

	UFUNCTION()
	void OnTimer();

	UPROPERTY()
	int32 SpawnValue = 0;

	FString Label;
	int32 ValueSeenAtConstruction = -1;
	int32 TimerCalls = 0;
	TArray<float> TickDeltas;
	TArray<float> SecondaryDeltas;
	TOptional<EEndPlayReason::Type> LastEndPlayReason;
	// Runs inside Tick, after the log entry.
	TFunction<void(ATestTickActor&)> OnTickHook;
	TFunction<void(ATestTickActor&)> OnBeginPlayHook;
	// Runs inside EndPlay, after the log entry.
	TFunction<void(ATestTickActor&)> OnEndPlayHook;
};

UCLASS()
class UTestTickComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UTestTickComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void TickComponentSecondary(float DeltaTime, ELevelTick TickType, FActorComponentSecondaryTickFunction* ThisTickFunction) override;

	FString Label;
	int32 BeginPlayCount = 0;
};

// A plain object that timers bind to.
UCLASS()
class UTestTimerTarget : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Fire() { ++Calls; }

	int32 Calls = 0;
};

// A Blueprint graph stand-in for latent continuations: records each output link it was called with.
UCLASS()
class UTestLatentTarget : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void ExecuteUbergraph(int32 EntryPoint) { Links.Add(EntryPoint); }

	TArray<int32> Links;
};

// A HUD that notes the player it belongs to as its play begins.
UCLASS()
class ATestOwnerHUD : public AHUD
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override
	{
		Super::BeginPlay();
		OwnerAtBeginPlay = PlayerOwner;
	}

	APlayerController* OwnerAtBeginPlay = nullptr;
};
