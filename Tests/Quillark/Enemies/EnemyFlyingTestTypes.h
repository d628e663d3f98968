#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingDive.h"
#include "EnemyFlyingTestTypes.generated.h"

// A dive whose states a test may set, as content does.
UCLASS()
class UEnemyTestFlyingDive : public UBehaviorFlyingDive
{
	GENERATED_BODY()

public:
	using UBehaviorFlyingDive::RequestRotation;
	using UBehaviorFlyingDive::SetState;
};

// What a dive announced, in order.
UCLASS()
class UEnemyTestDiveRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(UBehaviorFlyingDive* Dive)
	{
		Dive->NotifyDiveStarting.AddDynamic(this, &UEnemyTestDiveRecorder::OnStarting);
		Dive->NotifyDiveComplete.AddDynamic(this, &UEnemyTestDiveRecorder::OnComplete);
	}
	UFUNCTION()
	void OnStarting() { ++Starts; }
	UFUNCTION()
	void OnComplete(EFlyingDiveState FinalDiveState) { Completed.Add(FinalDiveState); }

	int32 Starts = 0;
	TArray<EFlyingDiveState> Completed;
};

// A claw's damage type: 10 damage a hit.
UCLASS()
class UEnemyTestClawDamageType : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UEnemyTestClawDamageType() { Damage = 10.f; }
};
