#pragma once

#include "CoreMinimal.h"
#include "AsyncRaycastHelperLibrary.h"
#include "Engine/LatentActionManager.h"
#include "UObject/WeakObjectPtr.h"
#include "WorldCollision.h"

class UWorld;

/*
 * The pending batch of one RaycastAsync node. It owns the traces and their results: answers land
 * in Raycasts, and only at completion are they copied into the caller's array, and only while the
 * callback target (whose Blueprint owns that array) lives. A trace whose handle is no longer
 * valid in its world without having answered completes without a hit.
 */
class QUILLARK_API FAsyncRaycastLatentAction : public FPendingLatentAction
{
public:
	FAsyncRaycastLatentAction(UWorld* InWorld, TArray<FAsyncRaycast>& InCallerRaycasts, const FLatentActionInfo& LatentInfo);

	virtual void UpdateOperation(FLatentResponse& Response) override;

	// The element whose trace the handle names; null when none.
	FAsyncRaycast* FindByHandle(const FTraceHandle& Handle);
	bool IsCallbackTargetAlive() const { return CallbackTarget.IsValid(); }

	TArray<FAsyncRaycast> Raycasts;
	FTraceDelegate TraceDoneDelegate;

private:
	bool ExpireUnanswered();

	TWeakObjectPtr<UWorld> World;
	TArray<FAsyncRaycast>* CallerRaycasts = nullptr;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;
};
