#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "EnemyTargetingTestTypes.generated.h"

// The enemy perception with its candidate list and target in a test's hands.
UCLASS()
class UEnemyTestPerception : public UCorvainEnemyPerceptionComponent
{
	GENERATED_BODY()

public:
	// A candidate seen directly now, DistSq from its distance to the origin.
	FTargetInfo& AddCandidate(AActor* Target, float Now)
	{
		FTargetInfo& Info = TargetInformation.Emplace_GetRef(Target);
		Info.DirectlyVisible = true;
		Info.InsideActivationRange = true;
		Info.bAlive = true;
		Info.PathCheckPassed = true;
		Info.LastKnownPos = Target->GetActorLocation();
		Info.DistSq = Info.LastKnownPos.SizeSquared();
		Info.TimeFirstSeen = Now;
		Info.TimeLastSeen = Now;
		return Info;
	}
	void SetCurrentTarget(AActor* Target, float ChangeTime)
	{
		TargetActor = Target;
		LastTargetChangeTime = ChangeTime;
	}
};

// An enemy controller whose perception is the test's.
UCLASS()
class AEnemyTestPerceptionController : public AEnemyControllerBase
{
	GENERATED_BODY()

public:
	AEnemyTestPerceptionController();
	explicit AEnemyTestPerceptionController(const FObjectInitializer& ObjectInitializer);
};
