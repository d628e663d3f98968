#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Enemies/EnemyPathFollowingTypes.h"
#include "BaseEnemyMovementBehaviour.generated.h"

class AEnemyBase;
class AEnemyControllerBase;
class UEnemyPathFollowingComponent;

/**
 * One way of walking a path segment (on foot, jumping, climbing), a component of the enemy's
 * controller. The path following enters it for a segment the controller chose it for, asks it for
 * the direction to move in and hands it the speed to apply; it never ticks by itself.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBaseEnemyMovementBehaviour : public UActorComponent
{
	GENERATED_BODY()

public:
	UBaseEnemyMovementBehaviour();

	void CacheOwningActors(UEnemyPathFollowingComponent* PathFollowing, AEnemyBase* Enemy, AEnemyControllerBase* Controller);
	// The segment from Current to Next is walked with this behaviour from now on.
	void Enter(const FCorvainPathNode& Current, const FCorvainPathNode& Next);
	void Exit();
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	bool IsRunning() const { return bIsRunning; }

	// While true the path following keeps the current segment even once its end is reached.
	virtual bool BlockUpdatingPathSegment() const { return false; }
	// The direction to move in this update.
	virtual void UpdateMovement(float DeltaTime, FVector& OutDirection) { OutDirection = FVector::ZeroVector; }
	// Moves the character along Direction at Speed (units per second).
	virtual void ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed) {}

	const FCorvainPathNode& GetSegmentStart() const { return SegmentStart; }
	const FCorvainPathNode& GetSegmentEnd() const { return SegmentEnd; }

protected:
	virtual void HandleEnter() {}
	virtual void HandleExit() {}

	UPROPERTY(Transient)
	UEnemyPathFollowingComponent* PathFollowingComponent = nullptr;
	UPROPERTY(Transient)
	AEnemyBase* EnemyCharacter = nullptr;
	UPROPERTY(Transient)
	AEnemyControllerBase* EnemyController = nullptr;

private:
	FCorvainPathNode SegmentStart;
	FCorvainPathNode SegmentEnd;
	bool bIsRunning = false;
};
