/*
 * Defines the two shared request ids and the setters that switch a move request between an actor
 * and a fixed place.
 */
#include "AITypes.h"

const FAIRequestID FAIRequestID::InvalidRequest(FAIRequestID::InvalidRequestID);
const FAIRequestID FAIRequestID::CurrentRequest(FAIRequestID::AnyRequestID);

FAIMoveRequest::FAIMoveRequest(const AActor* InGoalActor)
{
	SetGoalActor(InGoalActor);
}

FAIMoveRequest::FAIMoveRequest(const FVector& InGoalLocation)
{
	SetGoalLocation(InGoalLocation);
}

FAIMoveRequest& FAIMoveRequest::SetGoalActor(const AActor* InGoalActor)
{
	GoalActor = const_cast<AActor*>(InGoalActor);
	bMoveToActor = true;
	bInitialized = true;
	return *this;
}

FAIMoveRequest& FAIMoveRequest::SetGoalLocation(const FVector& InGoalLocation)
{
	GoalLocation = InGoalLocation;
	// Lets go of an earlier actor goal; SetGoalActor, by contrast, leaves the old GoalLocation in
	// place.
	GoalActor.Reset();
	bMoveToActor = false;
	bInitialized = true;
	return *this;
}
