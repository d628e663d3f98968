#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "EnemyBenchmarkTypes.generated.h"

// The enemy perception with its candidate list and current target in a benchmark's hands.
UCLASS()
class UTargetSortBenchmarkPerception : public UCorvainEnemyPerceptionComponent
{
	GENERATED_BODY()

public:
	TArray<FTargetInfo>& Candidates() { return TargetInformation; }
	void SetCurrentTarget(AActor* Target, float ChangeTime)
	{
		TargetActor = Target;
		LastTargetChangeTime = ChangeTime;
	}
	void SetUpdateTime(float Time) { thisUpdateTime = Time; }
};
