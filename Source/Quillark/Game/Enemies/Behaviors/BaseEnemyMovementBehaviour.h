#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Enemies/EnemyPathFollowingTypes.h"
#include "BaseEnemyMovementBehaviour.generated.h"

class AEnemyBase;
class AEnemyControllerBase;
class UCharacterMovementComponent;
class UEnemyPathFollowingComponent;
struct FEnemyRotationRequest;

/**
 * One way of walking a path segment (on foot, gliding, by an animation, jumping and climbing), a
 * component of the enemy's controller. The path following enters it for a segment the controller
 * chose it for, asks it for the direction to move in and hands it the speed to apply; it never
 * ticks by itself.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBaseEnemyMovementBehaviour : public UActorComponent
{
	GENERATED_BODY()

public:
	UBaseEnemyMovementBehaviour();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override {}

	void CacheOwningActors(UEnemyPathFollowingComponent* PathFollowing, AEnemyBase* Enemy, AEnemyControllerBase* Controller);
	// The segment from Current to Target is walked with this behaviour from now on; refused (not
	// running) for a node that is no path point or without the enemy's movement.
	void Enter(const FCorvainPathNode& Current, const FCorvainPathNode& Target);
	void Exit();
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	bool IsRunning() const { return bIsRunning; }

	// While true the path following keeps the current segment even once its end is reached.
	virtual bool BlockUpdatingPathSegment() const { return false; }
	// The direction to move in this update.
	virtual void UpdateMovement(float DeltaTime, FVector& OutDirection) { OutDirection = FVector::ZeroVector; }
	// Moves the character along Direction at Speed (units per second).
	virtual void ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed) {}

	const FCorvainPathNode& GetSegmentStart() const { return CurrentNode; }
	const FCorvainPathNode& GetSegmentEnd() const { return TargetNode; }

protected:
	virtual void HandleEnter() {}
	virtual void HandleExit() {}

	// The behaviour's own end of its run, the same as Exit.
	void EndRun() { Exit(); }
	// The enemy's root facing; (1, 0, 0) without a root.
	FVector GetEnemyForward() const;
	// Half height and radius of the enemy's capsule with its scale; 0 without one.
	float GetScaledHalfHeight() const;
	float GetScaledRadius() const;
	// Sent to the controller's rotation component, allowed to replace the source's active request.
	void SendRotationRequest(const FEnemyRotationRequest& Request) const;
	bool HasLiveOwners() const;

	FCorvainPathNode CurrentNode;
	FCorvainPathNode TargetNode;
	UPROPERTY(Transient)
	AEnemyBase* EnemyCharacter = nullptr;
	UPROPERTY(Transient)
	AEnemyControllerBase* EnemyController = nullptr;
	UPROPERTY(Transient)
	UEnemyPathFollowingComponent* PathFollowingComponent = nullptr;
	UPROPERTY(Transient)
	UCharacterMovementComponent* MovementComponent = nullptr;

private:
	bool bIsRunning = false;
};
