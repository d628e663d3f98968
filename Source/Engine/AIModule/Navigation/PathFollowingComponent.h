#pragma once

#include "CoreMinimal.h"
#include "AITypes.h"
#include "Components/ActorComponent.h"
#include "GameFramework/NavMovementComponent.h"
#include "Engine/HitResult.h"
#include "NavigationPath.h"
#include "PathFollowingComponent.generated.h"

class AActor;
class INavLinkCustomInterface;
class UNavigationQueryFilter;
class UPathFollowingComponent;

UENUM(BlueprintType)
namespace EPathFollowingStatus
{
	enum Type : int
	{
		Idle,
		Waiting,
		Paused,
		Moving,
	};
}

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

// Why a move ended, as flags; the result's code is read from them.
namespace FPathFollowingResultFlags
{
	typedef uint16 Type;

	inline const Type None = 0;
	inline const Type Success = 1 << 0;
	inline const Type Blocked = 1 << 1;
	inline const Type OffPath = 1 << 2;
	inline const Type UserAbort = 1 << 3;
	inline const Type OwnerFinished = 1 << 4;
	inline const Type InvalidPath = 1 << 5;
	inline const Type MovementStop = 1 << 6;
	inline const Type NewRequest = 1 << 7;
	inline const Type ForcedScript = 1 << 8;
	inline const Type AlreadyAtGoal = 1 << 9;
	// Every flag but the three outcomes: any of them makes an abort.
	inline const Type UserAbortFlagMask = Type(~(Success | Blocked | OffPath));
}

enum class EPathFollowingVelocityMode : uint8
{
	Reset,
	Keep,
};

/**
 * How a move request ended: flags, and the code they make (Success, Blocked, OffPath, Aborted
 * for any abort flag, Invalid otherwise).
 */
struct AIMODULE_API FPathFollowingResult
{
	EPathFollowingResult::Type Code = EPathFollowingResult::Invalid;
	FPathFollowingResultFlags::Type Flags = FPathFollowingResultFlags::None;

	FPathFollowingResult() = default;
	explicit FPathFollowingResult(FPathFollowingResultFlags::Type InFlags);
	explicit FPathFollowingResult(EPathFollowingResult::Type InCode)
		: Code(InCode)
	{
	}
	FPathFollowingResult(EPathFollowingResult::Type InCode, FPathFollowingResultFlags::Type InFlags)
		: Code(InCode)
		, Flags(InFlags)
	{
	}

	bool HasFlag(FPathFollowingResultFlags::Type Flag) const { return (Flags & Flag) != 0; }
	bool IsSuccess() const { return Code == EPathFollowingResult::Success; }
	bool IsFailure() const { return Code != EPathFollowingResult::Success; }
	bool IsInterrupted() const { return Code == EPathFollowingResult::Aborted; }
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FRequestCompletedSignature, FAIRequestID /*RequestID*/, const FPathFollowingResult& /*Result*/);
// The move about to go to the movement: a velocity, or an input along the path for movement that
// accelerates; the handler may change it.
DECLARE_DELEGATE_TwoParams(FPostProcessMoveSignature, UPathFollowingComponent* /*PathComp*/, FVector& /*Velocity*/);

/**
 * Moves a pawn along a path through its navigation movement component.
 *  - Initialize finds the owner's (or the owning controller's pawn's) navigation movement
 *    component; Cleanup forgets it.
 *  - RequestMove takes a request and its path under a new id, aborting a running one first
 *    (NewRequest). Each tick while moving: a corner counts as reached within MinAgentRadiusPct
 *    of the agent's radius, the goal within the acceptance radius (plus the agent's and the goal
 *    actor's radius when the request says so); each corner starts a segment (SetMoveSegment,
 *    CurrentDestination its end) that FollowPathSegment walks with RequestDirectMove (at
 *    forced maximum speed except on the last segment) or RequestPathMove for movement that
 *    accelerates; PostProcessMove may reshape each before it goes.
 *  - A goal actor keeps its request: once it is the path's tether distance from the path's
 *    end the path is found again (OnPathUpdated); a goal actor destroyed finishes the request
 *    (InvalidPath). UpdatePathSegment does this first, so a subclass that walks the path itself
 *    (without the component's tick) keeps its goal too.
 *  - A request finishes once: status Idle, then OnPathFinished broadcasts OnRequestFinished
 *    with its id and result; a move asked from a handler is a fresh request.
 *  - A segment that starts on a custom link (its start point's CustomLinkId) starts using that
 *    link (StartUsingCustomLink, with a null link when it is gone); the next segment, the end of
 *    the request or the link itself finishes it. While a link says it moves the agent itself,
 *    path following drives no movement.
 */
UCLASS(Config = Engine)
class AIMODULE_API UPathFollowingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPathFollowingComponent();
	explicit UPathFollowingComponent(const FObjectInitializer& ObjectInitializer);

	FRequestCompletedSignature OnRequestFinished;
	FPostProcessMoveSignature PostProcessMove;

	virtual void Initialize();
	virtual void Cleanup();
	virtual void OnRequestFinished_Broadcast(FAIRequestID RequestID, const FPathFollowingResult& Result) { OnRequestFinished.Broadcast(RequestID, Result); }
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The movement component moves go to; null before Initialize or after Cleanup.
	UNavMovementComponent* GetMovementComponent() const { return MovementComp; }
	// Finds the movement component again; true when one is set afterwards.
	virtual bool UpdateMovementComponent(bool bForce = false);

	// Requests.
	virtual FAIRequestID RequestMove(const FAIMoveRequest& RequestData, FNavPathSharedPtr InPath);
	// A request that ends at once with the result (and AlreadyAtGoal on success).
	FAIRequestID RequestMoveWithImmediateFinish(EPathFollowingResult::Type Result, EPathFollowingVelocityMode VelocityMode = EPathFollowingVelocityMode::Reset);
	// Ends the running request; a request id other than the running one's is ignored.
	virtual void AbortMove(const UObject& Instigator, FPathFollowingResultFlags::Type AbortFlags, FAIRequestID RequestID = FAIRequestID::CurrentRequest,
		EPathFollowingVelocityMode VelocityMode = EPathFollowingVelocityMode::Reset);
	// Whether the agent already stands at the request's goal.
	bool HasReached(const FAIMoveRequest& MoveRequest) const;

	// The moving agent ran into something: the goal actor of a move to an actor counts as reached.
	UFUNCTION()
	virtual void OnActorBump(AActor* SelfActor, AActor* OtherActor, FVector NormalImpulse, const FHitResult& Hit);

	// The crossing of a custom link begins, bound for DestPoint (the segment's end); a null link
	// (gone since the path was found) does nothing here.
	virtual void StartUsingCustomLink(INavLinkCustomInterface* CustomNavLink, const FVector& DestPoint);
	// The crossing of the link in use ends; any other link (or none in use) changes nothing.
	virtual void FinishUsingCustomLink(INavLinkCustomInterface* CustomNavLink);
	// The link being crossed; null when none is or it is gone.
	INavLinkCustomInterface* GetCurrentCustomLinkOb() const;

	EPathFollowingStatus::Type GetStatus() const { return Status; }
	FAIRequestID GetCurrentRequestId() const { return CurrentRequestId; }
	const FNavPathSharedPtr& GetPath() const { return Path; }
	bool HasValidPath() const { return Path.IsValid() && Path->IsValid(); }
	AActor* GetMoveGoal() const { return DestinationActor.Get(); }
	// The cost of the path still ahead while moving (the rest of the current segment and every
	// later one); 0 while not moving.
	float GetRemainingPathCost() const;
	int32 GetCurrentPathIndex() const { return MoveSegmentStartIndex; }
	int32 GetNextPathIndex() const { return MoveSegmentEndIndex; }
	float GetAcceptanceRadius() const { return AcceptanceRadius; }
	float GetDefaultAcceptanceRadius() const { return MyDefaultAcceptanceRadius; }

	// The end of the segment being walked.
	FVector CurrentDestination = FVector::ZeroVector;

	// Share of the agent's radius within which a corner counts as reached.
	UPROPERTY(EditDefaultsOnly, Category = "PathFollowing")
	float MinAgentRadiusPct = 0.05f;

	// The acceptance radius of a request that asks for -1.
	UPROPERTY(EditDefaultsOnly, Category = "PathFollowing")
	float MyDefaultAcceptanceRadius = 0.f;

	// How far a goal actor may get from the path's end before the path is found again.
	UPROPERTY(EditDefaultsOnly, Category = "PathFollowing")
	float GoalActorTetherDistance = 100.f;

	// Movement stops when a request ends (unless a new one takes over).
	UPROPERTY(EditDefaultsOnly, Category = "PathFollowing")
	uint8 bStopMovementOnFinish : 1;

protected:
	virtual void OnPathFinished(const FPathFollowingResult& Result);
	virtual void OnPathUpdated() {}
	virtual void SetMoveSegment(int32 SegmentStartIndex);
	virtual void FollowPathSegment(float DeltaTime);
	virtual void UpdatePathSegment();
	virtual bool HasReachedCurrentTarget(const FVector& CurrentLocation) const;
	bool HasReachedDestination(const FVector& CurrentLocation) const;

	UPROPERTY(Transient)
	UNavMovementComponent* MovementComp = nullptr;

	FNavPathSharedPtr Path;
	TWeakObjectPtr<AActor> DestinationActor;
	FAIRequestID CurrentRequestId;
	EPathFollowingStatus::Type Status = EPathFollowingStatus::Idle;
	float AcceptanceRadius = 0.f;
	bool bReachTestIncludesAgentRadius = false;
	bool bReachTestIncludesGoalRadius = false;
	bool bMoveToActor = false;
	int32 MoveSegmentStartIndex = 0;
	int32 MoveSegmentEndIndex = 0;
	// The object of the custom link being crossed, which may go away meanwhile.
	TWeakObjectPtr<UObject> CurrentCustomLinkOb;
	// The link moves the agent across itself.
	bool bCustomLinkMovesAgent = false;

private:
	void Reset();
	// Finishes the link in use, if any.
	void FinishCurrentCustomLink();
	// Finds the path to a goal actor that moved away again; false when there is none.
	bool UpdateGoalActorPath();
	// Follows a moving goal actor; false once the request ended (the goal is gone or unreachable).
	bool UpdateGoalActor();
	void GetAgentSize(float& OutRadius, float& OutHalfHeight) const;
	static void GetActorSize(const AActor* Actor, float& OutRadius, float& OutHalfHeight);
	bool HasReachedInternal(const FVector& GoalLocation, float GoalRadius, float GoalHalfHeight, const FVector& AgentLocation, float RadiusThreshold,
		float AgentRadiusMultiplier) const;

	TSubclassOf<UNavigationQueryFilter> FilterClass;
	bool bAllowPartialPath = true;
	FVector GoalActorPathEnd = FVector::ZeroVector;
	static uint32 NextRequestId;
};
