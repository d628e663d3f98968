#pragma once

#include "CoreMinimal.h"
#include "AITypes.h"
#include "Components/ActorComponent.h"
#include "GameFramework/NavMovementComponent.h"
#include "PathFollowingComponent.generated.h"

UENUM(BlueprintType)
namespace EPathFollowingResult
{
	enum Type : int
	{
		Success,
		Blocked,
		OffPath,
		Aborted,
		Skipped_DEPRECATED UMETA(Hidden),
		Invalid,
	};
}

// How a move request ended.
struct AIMODULE_API FPathFollowingResult
{
	EPathFollowingResult::Type Code = EPathFollowingResult::Invalid;

	FPathFollowingResult() = default;
	explicit FPathFollowingResult(EPathFollowingResult::Type InCode)
		: Code(InCode)
	{
	}

	bool IsSuccess() const { return Code == EPathFollowingResult::Success; }
	bool IsFailure() const { return Code != EPathFollowingResult::Success; }
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FRequestCompletedSignature, FAIRequestID /*RequestID*/, const FPathFollowingResult& /*Result*/);

/**
 * Moves a pawn along a path through its navigation movement component. Path requests and the
 * following itself come with the navigation system; this part holds the life cycle:
 *  - Initialize: finds the owner's (or the owning controller's pawn's) navigation movement
 *    component, for the moves to drive.
 *  - Cleanup: forgets it; the component follows nothing afterwards.
 *  - OnRequestFinished: broadcast once per finished request with its id and result.
 */
UCLASS(Config = Engine)
class AIMODULE_API UPathFollowingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPathFollowingComponent();
	explicit UPathFollowingComponent(const FObjectInitializer& ObjectInitializer);

	FRequestCompletedSignature OnRequestFinished;

	virtual void Initialize();
	virtual void Cleanup();
	virtual void OnRequestFinished_Broadcast(FAIRequestID RequestID, const FPathFollowingResult& Result) { OnRequestFinished.Broadcast(RequestID, Result); }

	// The movement component moves go to; null before Initialize or after Cleanup.
	UNavMovementComponent* GetMovementComponent() const { return MovementComp; }
	// Finds the movement component again; true when one is set afterwards.
	virtual bool UpdateMovementComponent(bool bForce = false);

protected:
	UPROPERTY(Transient)
	UNavMovementComponent* MovementComp = nullptr;
};
