#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyPathFollowingTypes.h"
#include "Navigation/PathFollowingComponent.h"
#include "EnemyPathFollowingComponent.generated.h"

class AEnemyBase;
class AEnemyControllerBase;
class UBaseEnemyMovementBehaviour;
class UCharacterMovementComponent;

/**
 * An enemy's path following. The engine part keeps the path, its segments, the move status and the
 * requests; this class decides how each segment is walked: the controller picks a movement
 * behaviour per segment (SelectMovementBehaviour), the behaviour gives the direction, this class
 * keeps the speed (an accelerate/decelerate state machine scaled by time-shaped modifiers) and
 * hands both back to the behaviour, which moves the character.
 *
 * It never ticks by itself: the controller's full update calls UpdateMovement. While a segment that
 * starts on a navigation link is walked, ordinary aborts and path-finished events are ignored so a
 * jump is not cut short; only a movement stop or a forced script ends it.
 */
UCLASS(ClassGroup = (Enemy))
class QUILLARK_API UEnemyPathFollowingComponent : public UPathFollowingComponent
{
	GENERATED_BODY()

public:
	UEnemyPathFollowingComponent();
	explicit UEnemyPathFollowingComponent(const FObjectInitializer& ObjectInitializer);

	// From the controller's possession: the controller, the enemy, its movement and the controller's
	// movement behaviours.
	void RegisterEnemyController(AEnemyControllerBase* Controller, AEnemyBase* Enemy);
	void UpdateMovement(float DeltaTime);

	UFUNCTION(BlueprintCallable, Category = "Enemy|Movement")
	void AddSpeedModifier(const FMovementParameterModifier& Modifier);
	UFUNCTION(BlueprintCallable, Category = "Enemy|Movement")
	void ClearSpeedModifiers() { SpeedModifiers.Reset(); }
	const TArray<FMovementParameterModifierInstance>& GetSpeedModifiers() const { return SpeedModifiers; }

	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	float GetMovementSpeed() const { return MovementSpeed; }
	UFUNCTION(BlueprintCallable, Category = "Enemy|Movement")
	void SetMovementSpeed(float Speed) { MovementSpeed = Speed; }
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	EEnemyMovementState GetMovementState() const { return MovementState; }
	// Stopped also zeroes the speed; Decelerating from Stopped is ignored.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Movement")
	void SetMovementState(EEnemyMovementState NewState);
	FVector GetDesiredMoveDirection() const { return DesiredMoveDirection; }
	bool IsMovementAllowed() const { return bAllowMovement; }
	UBaseEnemyMovementBehaviour* GetUsedMovementBehaviour() const { return UsedMovementBehaviour; }
	const TArray<UBaseEnemyMovementBehaviour*>& GetAllMovementBehaviours() const { return AllMovementBehaviours; }

	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	bool IsMoving() const;
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	bool IsFollowingPath() const;
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	bool IsTraversingNavLink() const { return bIsTraversingNavLink; }
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	FCorvainPathNode GetCurrentNodeData() const { return CurrentNodeData; }
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	FCorvainPathNode GetNextNodeData() const { return NextNodeData; }
	// The path point Offset after the current segment's start (without its custom link); invalid
	// past the path's end or without a path.
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	FCorvainPathNode GetFutureNodeData(int32 Offset) const;
	// The path's end while following one (zero for a path no longer valid), else the enemy's location.
	UFUNCTION(BlueprintPure, Category = "Enemy|Movement")
	FVector GetDestinationLocation() const;
	// The end of the (possibly partial) path towards PathTarget; the enemy's location without one.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Movement")
	FVector GetPartialPathDestination(const FVector& PathTarget) const;
	// Whether ground lies under every step of SampleSegmentSize along SampleDir up to MaxDist.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Movement")
	bool HasGroundInDirection(const FVector& SampleDir, float MaxDist, float SampleSegmentSize) const;
	void DebugDrawPath() const;

	// Distance by which navigation-mesh paths are pulled away from corners.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Enemy|Movement")
	float PathCornerOffset = 80.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Movement")
	float MinMovementSpeedModifier = 0.5f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Movement")
	float MaxMovementSpeedModifier = 2.f;
	// Segments are walked by the engine's own path following instead of movement behaviours.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Movement")
	bool bUseUnrealPathFollowingComponent = false;

	virtual void AbortMove(const UObject& Instigator, FPathFollowingResultFlags::Type AbortFlags, FAIRequestID RequestID = FAIRequestID::CurrentRequest,
		EPathFollowingVelocityMode VelocityMode = EPathFollowingVelocityMode::Reset) override;
	virtual void FinishUsingCustomLink(INavLinkCustomInterface* CustomNavLink) override;
	virtual void StartUsingCustomLink(INavLinkCustomInterface* CustomNavLink, const FVector& DestPoint) override;

protected:
	virtual void OnPathFinished(const FPathFollowingResult& Result) override;
	virtual void OnPathUpdated() override;
	virtual void SetMoveSegment(int32 SegmentStartIndex) override;
	virtual void FollowPathSegment(float DeltaTime) override;
	virtual bool HasReachedCurrentTarget(const FVector& CurrentLocation) const override;

	// Leaves the segment's behaviour and the link, and starts slowing down.
	void HandleMoveFinished();
	void UpdateSpeed(float DeltaTime);
	void UpdateVelocity(float DeltaTime);

	UPROPERTY(Transient)
	AEnemyBase* EnemyCharacter = nullptr;
	UPROPERTY(Transient)
	AEnemyControllerBase* EnemyController = nullptr;
	UPROPERTY(Transient)
	UCharacterMovementComponent* CharacterMovementComp = nullptr;
	UPROPERTY(Transient)
	TArray<UBaseEnemyMovementBehaviour*> AllMovementBehaviours;
	UPROPERTY(Transient)
	UBaseEnemyMovementBehaviour* UsedMovementBehaviour = nullptr;
	UPROPERTY(Transient)
	EEnemyMovementState MovementState = EEnemyMovementState::Stopped;
	UPROPERTY(Transient)
	float MovementSpeed = 0.f;
	UPROPERTY(Transient)
	FVector DesiredMoveDirection = FVector::ZeroVector;
	UPROPERTY(Transient)
	bool bIsTraversingNavLink = false;
	UPROPERTY(Transient)
	FCorvainPathNode CurrentNodeData;
	UPROPERTY(Transient)
	FCorvainPathNode NextNodeData;
	UPROPERTY(Transient)
	TArray<FMovementParameterModifierInstance> SpeedModifiers;
	UPROPERTY(Transient)
	bool bAllowMovement = true;

private:
	UFUNCTION()
	void HandleOwnerControlFlagsChanged();
	void CacheMovementBehaviours();
	// The combined speed modifier of this update; expired modifiers are dropped.
	float EvaluateSpeedModifiers(float DeltaTime);
	bool IsUsedBehaviourRunning() const;
	// The point's node record; its custom link only with bWithCustomLink.
	FCorvainPathNode MakeNode(const FNavPathPoint& Point, bool bWithCustomLink) const;
};
