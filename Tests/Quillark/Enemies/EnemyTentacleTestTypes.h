#pragma once

#include "CoreMinimal.h"
#include "EnemyTestTypes.h"
#include "Game/Enemies/EnemyTentacleComponent.h"
#include "EnemyTentacleTestTypes.generated.h"

// Tentacles that count the multicasts each machine applies, with the phase each one left.
UCLASS()
class UEnemyTestTentacleComponent : public UEnemyTentacleComponent
{
	GENERATED_BODY()

public:
	virtual void MulticastSetTentacleState_Implementation(ETentacleState InTentacleState, int32 InStateId, float InDuration) override
	{
		++Multicasts;
		UEnemyTentacleComponent::MulticastSetTentacleState_Implementation(InTentacleState, InStateId, InDuration);
	}
	using UEnemyTentacleComponent::TickTentacleState;

	int32 Multicasts = 0;
};

// A test enemy with tentacles of its class, so a client's copy has them too.
UCLASS()
class AEnemyTestTentacleEnemy : public AEnemyTestEnemy
{
	GENERATED_BODY()

public:
	AEnemyTestTentacleEnemy() { Tentacles = CreateDefaultSubobject<UEnemyTestTentacleComponent>(TEXT("Tentacles")); }

	UPROPERTY()
	UEnemyTestTentacleComponent* Tentacles = nullptr;
};
