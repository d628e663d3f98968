#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

// The tick functions of one world and the order they run in (see FTickFunction and the frame
// order in Engine/World.h). A frame is StartFrame, then RunTickGroups for the primary pass,
// then for the secondary pass, then EndFrame.
class ENGINE_API FTickTaskManager
{
public:
	FTickTaskManager() = default;
	~FTickTaskManager();
	FTickTaskManager(const FTickTaskManager&) = delete;
	FTickTaskManager& operator=(const FTickTaskManager&) = delete;

	void AddTickFunction(FTickFunction& TickFunction);
	void RemoveTickFunction(FTickFunction& TickFunction);
	void OnTickFunctionEnabledChanged(FTickFunction& TickFunction);

	// Picks the functions that run this frame; functions enabled later wait for the next frame.
	void StartFrame(float DeltaSeconds, ELevelTick TickType, double GameTimeSeconds);
	// Runs every group of one pass in order.
	void RunTickGroups(bool bSecondaryPass);
	void EndFrame();

	int32 GetNumRegistered() const { return Registered.Num(); }
	bool IsInFrame() const { return bInFrame; }

private:
	struct FQueuedTick
	{
		FTickFunction* Function = nullptr;
		float DeltaTime = 0.f;
		int32 Group = 0;
		bool bSecondaryPass = false;
		bool bDone = false;
		bool bVisiting = false;
	};

	bool QueueIfDue(FTickFunction& TickFunction, float DeltaSeconds, bool bPaused);
	void AddEnabled(FTickFunction& TickFunction);
	int32 ResolveGroup(int32 QueueIndex, TArray<int32>& Resolved);
	void RunQueued(int32 QueueIndex, int32 Group);
	// Those of the entry's prerequisites that run in its group, first.
	void RunPrerequisites(const FQueuedTick& Entry, int32 Group);

	// Registration order.
	TArray<FTickFunction*> Registered;
	// The enabled ones among them, in the same order: a frame looks only at these, since most
	// registered functions (those of components another object ticks itself) stay disabled.
	TArray<FTickFunction*> Enabled;
	TArray<FQueuedTick> FrameQueue;
	// Each queued function's place in the group resolution, kept between frames for its storage.
	TArray<int32> ResolveStates;
	// The frame's queue indices by pass, then group, each bucket in queue order: a pass walks
	// only its own functions once instead of the whole queue once a group.
	void SortRunOrder();
	static int32 BucketOf(bool bSecondaryPass, int32 Group) { return (bSecondaryPass ? TG_MAX : 0) + Group; }
	TArray<int32> RunOrder;
	int32 BucketStarts[2 * TG_MAX + 1] = {};
	uint64 NextRegistrationOrder = 0;
	ELevelTick FrameTickType = LEVELTICK_All;
	double FrameGameTime = 0.0;
	bool bInFrame = false;
};
