#pragma once

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Game/Components/JudgeBossPlatformComponent.h"
#include "Game/Components/JudgeBossPlatformOscillationComponent.h"
#include "Game/Components/TTBossMoveComponent.h"
#include "GameFramework/Actor.h"
#include "EnemyBossTestTypes.generated.h"

// Counts a boss mover's end announcements.
UCLASS()
class UEnemyTestMoveFinishedCounter : public UObject
{
	GENERATED_BODY()

public:
	void Listen(UTTBossMoveComponent* Mover) { Mover->OnMovementFinished.AddDynamic(this, &UEnemyTestMoveFinishedCounter::OnFinished); }
	UFUNCTION()
	void OnFinished() { ++Count; }

	int32 Count = 0;
};

// A Judge platform as content makes one: a replicated actor whose movement does not replicate,
// moved by its replicated oscillation component.
UCLASS()
class AEnemyTestJudgePlatform : public AActor
{
	GENERATED_BODY()

public:
	AEnemyTestJudgePlatform()
	{
		SetReplicates(true);
		SetReplicateMovement(false);
		// A 400-unit slab that blocks every channel, so players find it under their feet.
		UBoxComponent* Slab = CreateDefaultSubobject<UBoxComponent>(TEXT("Root"));
		Slab->InitBoxExtent(FVector(200.f, 200.f, 20.f));
		Slab->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
		Slab->SetCollisionResponseToAllChannels(ECR_Block);
		RootComponent = Slab;
		Oscillation = CreateDefaultSubobject<UJudgeBossPlatformOscillationComponent>(TEXT("Oscillation"));
		Oscillation->SetupAttachment(RootComponent);
		Oscillation->SetIsReplicatedByDefault(true);
	}

	UPROPERTY()
	UJudgeBossPlatformOscillationComponent* Oscillation = nullptr;
};

// The boss arena: the platform generator at its root, replicated.
UCLASS()
class AEnemyTestJudgeArena : public AActor
{
	GENERATED_BODY()

public:
	AEnemyTestJudgeArena()
	{
		SetReplicates(true);
		Generator = CreateDefaultSubobject<UJudgeBossPlatformComponent>(TEXT("Generator"));
		RootComponent = Generator;
	}

	UPROPERTY()
	UJudgeBossPlatformComponent* Generator = nullptr;
};

// What a platform generator told content, in order: "landed A", "left A", "high A", ...
UCLASS()
class UEnemyTestJudgeRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(UJudgeBossPlatformComponent* Generator)
	{
		Generator->OnPlayerLanded.AddDynamic(this, &UEnemyTestJudgeRecorder::OnLanded);
		Generator->OnPlayerLeft.AddDynamic(this, &UEnemyTestJudgeRecorder::OnLeft);
		Generator->OnPlatformToHigh.AddDynamic(this, &UEnemyTestJudgeRecorder::OnHigh);
	}
	void ListenToPooling(UJudgeBossPlatformComponent* Generator) { Generator->OnPlatformDeactivated.AddDynamic(this, &UEnemyTestJudgeRecorder::OnDeactivated); }
	UFUNCTION()
	void OnLanded(AActor* Platform, APlayerCharacter* Player) { Heard.Add(TEXT("landed ") + GetNameSafe(Platform)); Players.Add(Player); }
	UFUNCTION()
	void OnLeft(AActor* Platform, APlayerCharacter* Player) { Heard.Add(TEXT("left ") + GetNameSafe(Platform)); Players.Add(Player); }
	UFUNCTION()
	void OnHigh(AActor* Platform) { Heard.Add(TEXT("high ") + GetNameSafe(Platform)); }
	UFUNCTION()
	void OnDeactivated(AActor* Platform) { Heard.Add(TEXT("pooled ") + GetNameSafe(Platform)); }

	TArray<FString> Heard;
	// The player of each landing and leaving, in the same order.
	TArray<APlayerCharacter*> Players;
};
