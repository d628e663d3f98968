#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"
#include "RootMotionEnemyMovementBehaviour.generated.h"

class UAnimationMessagingComponent;

/**
 * A segment carried by one animation: once the enemy faces the segment's end (when asked to), an
 * enemy action request with that end as its target location moves it there by root motion; the
 * segment ends with the request. The enemy cannot be stunned meanwhile.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URootMotionEnemyMovementBehaviour : public UBaseEnemyMovementBehaviour, public IAnimationRequestSource
{
	GENERATED_BODY()

public:
	static constexpr float CollisionRestoreTimeRemaining = 0.08f;

	virtual bool BlockUpdatingPathSegment() const override { return true; }
	virtual void ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed) override;
	// Where the request takes the enemy.
	virtual FVector GetTargetLocation() const;
	virtual const FAnimationRequestDescriptor& GetAnimationRequestDescriptor() const { return RequestDescriptor; }

	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) override;
	virtual void HandleDeltaCorrectionEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EDeltaCorrectionEvent Event) override;
	virtual void HandleDeltaCorrectionProgress_Implementation(UAnimRequestDescriptionData_Base* RequestData, float TotalDuration, float TimeRemaining) override;

	bool IsWaitingForAnimationRequest() const { return bWaitingForAnimationRequest; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	bool bRequireCharacterFacingDirection = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	float DirectionFacingDotThreshold = 0.99f;
	// Degrees a second the enemy turns at meanwhile; below 0 its own speed.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	float RotationSpeedOverride = -1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	FAnimationRequestDescriptor RequestDescriptor;

protected:
	virtual void HandleEnter() override;
	virtual void HandleExit() override;

	UAnimationMessagingComponent* GetMessaging() const;
	// The enemy-action runtime data of the request's class goes to Location, at no actor.
	void SetRequestTarget(const FAnimationRequestDescriptor& Descriptor, const FVector& Location) const;
	// True when the enemy's animation accepted the request.
	bool AddRequest(const FAnimationRequestDescriptor& Descriptor);
	void SetCapsuleCollision(bool bWithPhysics) const;
	void SetStunBlocked(bool bBlocked);
	// The request ended: collision and stuns back, and the run ends.
	void HandleRequestEnded();

	UPROPERTY(Transient)
	FVector TargetLocation = FVector::ZeroVector;
	UPROPERTY(Transient)
	bool bWaitingForAnimationRequest = false;
};
