#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/RootMotionEnemyMovementBehaviour.h"
#include "JumpClimbEnemyMovementBehaviour.generated.h"

UENUM(BlueprintType)
enum class EJumpClimbMovementState : uint8
{
	PreJump = 0,
	Jumping = 1,
	Climbing = 2,
};

/**
 * Up a ledge: a root-motion jump onto the wall face below the ledge's edge, then a climb
 * animation onto the top. Without such a wall point (no navigation data, no edge, something in
 * the way, no wall) it jumps straight onto the segment's end and never climbs.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UJumpClimbEnemyMovementBehaviour : public URootMotionEnemyMovementBehaviour
{
	GENERATED_BODY()

public:
	// Beyond the wall point a probe looks this much farther than the capsule's width.
	static constexpr float WallProbeExtra = 50.f;

	virtual FVector GetTargetLocation() const override;
	virtual const FAnimationRequestDescriptor& GetAnimationRequestDescriptor() const override;
	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) override;

	EJumpClimbMovementState GetState() const { return State; }
	bool WasLastLocationValid() const { return bWasLastLocationValid; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	float ClimbingHeight = 100.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	float MaxDistFromEdge = 200.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	float MaxDeviationFromJumpTarget = 50.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	FAnimationRequestDescriptor FallbackJumpRequest;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	FAnimationRequestDescriptor ClimbRequest;

protected:
	virtual void HandleEnter() override;
	virtual void HandleExit() override;

private:
	// The wall point below the ledge's edge; false without one.
	bool FindWallPoint(FVector& OutPoint) const;
	void HandleRequestBegan();
	void HandleRequestFulfilled();

	// Set by the const target search, which the root-motion entry calls.
	mutable bool bWasLastLocationValid = false;
	EJumpClimbMovementState State = EJumpClimbMovementState::PreJump;
};
