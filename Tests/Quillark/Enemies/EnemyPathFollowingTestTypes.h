#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "EnemyPathFollowingTestTypes.generated.h"

// Walks a segment straight at its end on the character's movement and notes what it was told.
UCLASS()
class UEnemyTestWalkBehaviour : public UBaseEnemyMovementBehaviour
{
	GENERATED_BODY()

public:
	virtual bool BlockUpdatingPathSegment() const override { return bBlockSegment; }
	virtual void UpdateMovement(float DeltaTime, FVector& OutDirection) override;
	virtual void ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed) override;

	bool bBlockSegment = false;
	int32 Enters = 0;
	int32 Exits = 0;
	TArray<FCorvainPathNode> EnteredSegmentEnds;
	float LastSpeed = 0.f;
	float TopSpeed = 0.f;

protected:
	virtual void HandleEnter() override;
	virtual void HandleExit() override { ++Exits; }
};

// A controller whose segments are walked by its one walking behaviour (none while bNoBehaviour).
UCLASS()
class AEnemyTestPathController : public AEnemyControllerBase
{
	GENERATED_BODY()

public:
	AEnemyTestPathController();

	UEnemyTestWalkBehaviour* Walk = nullptr;
	bool bNoBehaviour = false;

protected:
	virtual UBaseEnemyMovementBehaviour* SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next) override;
};
