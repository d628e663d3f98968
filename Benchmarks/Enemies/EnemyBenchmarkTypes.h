#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/ThreatManager.h"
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

// A threat manager whose every frame holds one table of levels, all 90 of them in use.
UCLASS()
class UThreatBenchmarkManager : public UThreatManager
{
	GENERATED_BODY()

protected:
	virtual void TrackThreats(float DeltaTime) override
	{
		for (int32 Entry = 0; Entry < NumBands * NumSteps; ++Entry)
		{
			// Every sector shown, each mesh threshold crossed by some.
			WriteLevel(Entry, 0.05f + 0.9f * static_cast<float>(Entry % NumSteps) / NumSteps);
		}
	}
};
