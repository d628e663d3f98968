#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "EnemyTestTypes.h"
#include "EnemyPathFollowingTestTypes.generated.h"

class UEnvQuery;

class UJumpClimbEnemyMovementBehaviour;
class ULerpEnemyMovementBehaviour;
class URootMotionEnemyMovementBehaviour;
class UStandardEnemyMovementBehaviour;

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

// The enemies' movement, noting every velocity it is asked to walk at.
UCLASS()
class UEnemyTestRecordingMovement : public UCorvainFlyingMovementComponent
{
	GENERATED_BODY()

public:
	virtual void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed) override;

	TArray<FVector> Requests;
};

// A test enemy walking on the recording movement.
UCLASS()
class AEnemyTestWalkingEnemy : public AEnemyTestEnemy
{
	GENERATED_BODY()

public:
	explicit AEnemyTestWalkingEnemy(const FObjectInitializer& ObjectInitializer);

	UEnemyTestRecordingMovement* Recorded() const { return Cast<UEnemyTestRecordingMovement>(GetCharacterMovement()); }
};

// A controller with one of each ground movement behaviour; its segments are walked by Chosen.
UCLASS()
class AEnemyTestLocomotionController : public AEnemyControllerBase
{
	GENERATED_BODY()

public:
	AEnemyTestLocomotionController();

	UStandardEnemyMovementBehaviour* Standard = nullptr;
	ULerpEnemyMovementBehaviour* Lerp = nullptr;
	URootMotionEnemyMovementBehaviour* RootMotion = nullptr;
	UJumpClimbEnemyMovementBehaviour* JumpClimb = nullptr;
	UBaseEnemyMovementBehaviour* Chosen = nullptr;

protected:
	virtual UBaseEnemyMovementBehaviour* SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next) override { return Chosen; }
};

// Offers the query the points it is given.
UCLASS()
class UEnemyTestPointGenerator : public UEnvQueryGenerator
{
	GENERATED_BODY()

public:
	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const override;
	// A query of one option whose generator offers Points.
	static UEnvQuery* MakeQuery(UObject* Outer, const TArray<FVector>& Points);

	TArray<FVector> Points;
};
