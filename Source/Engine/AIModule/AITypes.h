/*
 * Defines the small value types with which an AI move is asked for and answered. A caller fills an
 * FAIMoveRequest through setters that return the request itself, so they chain, and the request
 * counts as valid once a goal was set. The answer pairs a result code with an FAIRequestID, which
 * can then be compared with other ids, exactly or with a wildcard. Unset locations are marked by
 * FLT_MAX, and focus priorities are plain integers ordered by value.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include <cfloat>
#include "AITypes.generated.h"

namespace FAISystem
{
// Stands for "no location" in AI queries and focus.
inline const FVector InvalidLocation(FLT_MAX);
// Each component must lie strictly between the two limits, so a single one at FLT_MAX rejects the
// whole vector. A NaN component is rejected too, because comparisons with NaN are false.
inline bool IsValidLocation(const FVector& TestLocation)
{
	return -FLT_MAX < TestLocation.X && TestLocation.X < FLT_MAX && -FLT_MAX < TestLocation.Y && TestLocation.Y < FLT_MAX && -FLT_MAX < TestLocation.Z && TestLocation.Z < FLT_MAX;
}
}

// Who asks the controller to look somewhere; a higher priority wins.
namespace EAIFocusPriority
{
	typedef uint8 Type;
	inline constexpr Type Default = 0;
	inline constexpr Type Move = 1;
	inline constexpr Type Gameplay = 2;
	// Names the highest priority, so it has to move along when a higher one is added.
	inline constexpr Type LastFocusPriority = Gameplay;
}

// The id of one AI request (a move); 0 is invalid.
USTRUCT(BlueprintType)
struct AIMODULE_API FAIRequestID
{
	GENERATED_BODY()

	static constexpr uint32 InvalidRequestID = 0;
	// Stands for whichever request is running.
	static constexpr uint32 AnyRequestID = MAX_uint32;

	// Not explicit, so a plain uint32 converts to an id on its own.
	FAIRequestID(uint32 InID = InvalidRequestID)
		: RequestID(InID)
	{
	}

	bool IsValid() const { return RequestID != InvalidRequestID; }
	uint32 GetID() const { return RequestID; }
	// Compares the raw numbers: here AnyRequestID equals only itself, and two invalid ids are
	// equal. IsEquivalent differs on both points.
	bool operator==(const FAIRequestID& Other) const { return RequestID == Other.RequestID; }
	bool operator!=(const FAIRequestID& Other) const { return RequestID != Other.RequestID; }

	// The same request, or one of the two stands for any.
	bool IsEquivalent(FAIRequestID Other) const
	{
		// Validity is tested first, so the wildcard does not match an invalid id. For example, 7
		// matches 7 and AnyRequestID, but 7 against 8 and 0 against AnyRequestID both fail.
		return IsValid() && Other.IsValid() && (RequestID == Other.RequestID || RequestID == AnyRequestID || Other.RequestID == AnyRequestID);
	}

	static const FAIRequestID InvalidRequest;
	static const FAIRequestID CurrentRequest;

private:
	UPROPERTY()
	uint32 RequestID;
};

// What a move asks for: a goal (an actor to follow or a place), how close counts as there, and
// how the way is found.
struct AIMODULE_API FAIMoveRequest
{
	FAIMoveRequest() = default;
	explicit FAIMoveRequest(const AActor* InGoalActor);
	explicit FAIMoveRequest(const FVector& InGoalLocation);

	FAIMoveRequest& SetGoalActor(const AActor* InGoalActor);
	FAIMoveRequest& SetGoalLocation(const FVector& InGoalLocation);
	FAIMoveRequest& SetUsePathfinding(bool bPathfinding) { bUsePathfinding = bPathfinding; return *this; }
	FAIMoveRequest& SetAllowPartialPath(bool bAllowPartial) { bAllowPartialPath = bAllowPartial; return *this; }
	FAIMoveRequest& SetProjectGoalLocation(bool bProject) { bProjectGoalOnNavigation = bProject; return *this; }
	FAIMoveRequest& SetNavigationFilter(TSubclassOf<UNavigationQueryFilter> Filter) { FilterClass = Filter; return *this; }
	FAIMoveRequest& SetCanStrafe(bool bStrafe) { bCanStrafe = bStrafe; return *this; }
	FAIMoveRequest& SetAcceptanceRadius(float Radius) { AcceptanceRadius = Radius; return *this; }
	FAIMoveRequest& SetReachTestIncludesAgentRadius(bool bInclude) { bReachTestIncludesAgentRadius = bInclude; return *this; }
	FAIMoveRequest& SetReachTestIncludesGoalRadius(bool bInclude) { bReachTestIncludesGoalRadius = bInclude; return *this; }
	// Works on a const request because GoalLocation is mutable. It touches neither bInitialized
	// nor bMoveToActor, so it does not make an empty request valid, and GetDestination of an actor
	// request still reads the actor.
	void UpdateGoalLocation(const FVector& NewLocation) const { GoalLocation = NewLocation; }

	bool IsValid() const { return bInitialized; }
	bool IsMoveToActorRequest() const { return bMoveToActor; }
	// Null for a location request, and also once the followed actor is gone; IsMoveToActorRequest
	// still answers true in that second case.
	AActor* GetGoalActor() const { return bMoveToActor ? GoalActor.Get() : nullptr; }
	FVector GetGoalLocation() const { return GoalLocation; }
	// An actor's place is read afresh at each call, so the result moves with the actor. With the
	// actor gone it is the zero vector; GetGoalActor tells that case from a goal at the origin.
	FVector GetDestination() const { return bMoveToActor ? (GoalActor.IsValid() ? GoalActor->GetActorLocation() : FVector::ZeroVector) : GoalLocation; }
	bool IsUsingPathfinding() const { return bUsePathfinding; }
	bool IsUsingPartialPaths() const { return bAllowPartialPath; }
	bool IsProjectingGoal() const { return bProjectGoalOnNavigation; }
	bool CanStrafe() const { return bCanStrafe; }
	TSubclassOf<UNavigationQueryFilter> GetNavigationFilter() const { return FilterClass; }
	float GetAcceptanceRadius() const { return AcceptanceRadius; }
	bool IsReachTestIncludingAgentRadius() const { return bReachTestIncludesAgentRadius; }
	bool IsReachTestIncludingGoalRadius() const { return bReachTestIncludesGoalRadius; }

private:
	// Weak, so a request does not keep its goal actor alive.
	TWeakObjectPtr<AActor> GoalActor;
	mutable FVector GoalLocation = FVector::ZeroVector;
	TSubclassOf<UNavigationQueryFilter> FilterClass;
	// -1: the path-following component's default.
	float AcceptanceRadius = -1.f;
	bool bInitialized = false;
	bool bMoveToActor = false;
	bool bUsePathfinding = true;
	bool bAllowPartialPath = true;
	bool bProjectGoalOnNavigation = true;
	bool bCanStrafe = false;
	bool bReachTestIncludesAgentRadius = true;
	bool bReachTestIncludesGoalRadius = true;
};

UENUM(BlueprintType)
namespace EPathFollowingRequestResult
{
	enum Type : int
	{
		Failed,
		AlreadyAtGoal,
		RequestSuccessful,
	};
}

struct AIMODULE_API FPathFollowingRequestResult
{
	FAIRequestID MoveId;
	// Starts as Failed with an invalid MoveId, so a result that was not filled in does not read as
	// success.
	EPathFollowingRequestResult::Type Code = EPathFollowingRequestResult::Failed;

	// Lets a result be compared with a code directly. In a bool test Failed, being 0, reads as
	// false, while AlreadyAtGoal (1) and RequestSuccessful (2) read as true.
	operator EPathFollowingRequestResult::Type() const { return Code; }
};
