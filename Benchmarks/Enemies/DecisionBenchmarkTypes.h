#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTicketScoringFunction.h"
#include "DecisionBenchmarkTypes.generated.h"

// Scores by distance to the target and counts its calls.
UCLASS()
class UDecisionBenchScoring : public UEnemyTicketScoringFunction
{
	GENERATED_BODY()

public:
	virtual void CalculateScoreForEnemy_Implementation(const AEnemyBase* Enemy, uint8 ScoringCategory, float& OutScore, bool& OutBlockTicket) const override;

	mutable int64 Calls = 0;
};

// Turns toward the target while it runs, through the rotation arbiter.
UCLASS()
class UDecisionBenchBehavior : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void Update(float DeltaTime) override;

	float YawOffset = 0.f;
};

// Four behaviours with distance bands and cooldowns; each selection keeps a random runnable one.
UCLASS()
class ADecisionBenchController : public AEnemyControllerBase
{
	GENERATED_BODY()

public:
	ADecisionBenchController();

	using AEnemyControllerBase::UpdateBehaviorComponents;
	using AEnemyControllerBase::CachedTargetValues;

	TArray<UEnemyBehaviorBase*> Choices;

protected:
	virtual void ConfigureActiveBehaviors_Implementation() override;
};
