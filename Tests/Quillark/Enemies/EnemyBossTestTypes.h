#pragma once

#include "CoreMinimal.h"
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
		RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
		Oscillation = CreateDefaultSubobject<UJudgeBossPlatformOscillationComponent>(TEXT("Oscillation"));
		Oscillation->SetupAttachment(RootComponent);
		Oscillation->SetIsReplicatedByDefault(true);
	}

	UPROPERTY()
	UJudgeBossPlatformOscillationComponent* Oscillation = nullptr;
};
