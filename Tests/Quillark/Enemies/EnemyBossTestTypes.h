#pragma once

#include "CoreMinimal.h"
#include "Game/Components/TTBossMoveComponent.h"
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
