/*
 * Holds a batch of traces until all have answered or expired, then publishes the results and
 * resumes the node. The manager calls UpdateOperation repeatedly; between calls, answers are
 * written into Raycasts from outside.
 */
#include "AsyncRaycastLatentAction.h"

#include "Engine/World.h"

FAsyncRaycastLatentAction::FAsyncRaycastLatentAction(UWorld* InWorld, TArray<FAsyncRaycast>& InCallerRaycasts, const FLatentActionInfo& LatentInfo)
	: Raycasts(InCallerRaycasts)
	, World(InWorld)
	, CallerRaycasts(&InCallerRaycasts)
	, ExecutionFunction(LatentInfo.ExecutionFunction)
	, OutputLink(LatentInfo.Linkage)
	, CallbackTarget(LatentInfo.CallbackTarget)
{
	for (FAsyncRaycast& Raycast : Raycasts)
	{
		// A caller may pass an array from an earlier batch; a leftover bCompleted would end this
		// one before its traces answer.
		Raycast.HitReturn = false;
		Raycast.bCompleted = false;
	}
}

void FAsyncRaycastLatentAction::UpdateOperation(FLatentResponse& Response)
{
	if (!CallbackTarget.IsValid())
	{
		// The Blueprint that owns the caller's array is gone: nothing is written.
		Response.DoneIf(true);
		return;
	}
	if (!ExpireUnanswered())
	{
		return;
	}
	*CallerRaycasts = Raycasts;
	// The caller's array is filled before the output is triggered, so the nodes that follow read
	// finished results.
	Response.FinishAndTriggerIf(true, ExecutionFunction, OutputLink, CallbackTarget);
}

FAsyncRaycast* FAsyncRaycastLatentAction::FindByHandle(const FTraceHandle& Handle)
{
	return Raycasts.FindByPredicate([&Handle](const FAsyncRaycast& Raycast) { return Raycast.TraceHandle == Handle; });
}

bool FAsyncRaycastLatentAction::ExpireUnanswered()
{
	UWorld* LiveWorld = World.Get();
	bool bAllCompleted = true;
	// The loop does not stop at a pending element, so expired ones are settled in the same pass;
	// an empty batch counts as complete.
	for (FAsyncRaycast& Raycast : Raycasts)
	{
		if (!Raycast.bCompleted && (LiveWorld == nullptr || !LiveWorld->IsTraceHandleValid(Raycast.TraceHandle, false)))
		{
			Raycast.HitReturn = false;
			Raycast.bCompleted = true;
		}
		bAllCompleted &= Raycast.bCompleted;
	}
	return bAllCompleted;
}
