#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandle.h"
#include "Engine/EngineBaseTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SubclassOf.h"
#include "Templates/UniquePtr.h"
#include "ZRNAggregateTickManager.generated.h"

class UZRNAggregateTickHandler;

// Ticks many objects together instead of one tick function each: objects register with a
// handler class and a tick group, and in that group each frame the handler's parallel pass runs
// on the task pool's workers (ParallelFor), then its game-thread pass. An object with an
// interval ticks once its accumulated delta reaches it, with that delta. "ZRN.AggregateTick.Serial
// 1" runs the parallel pass on the game thread (for tests). Registrations, unregistrations and
// pass switches made during a pass take effect at the group's next pass. Game thread only, but
// for the handle's two switches.
UCLASS()
class ZRNGAME_API UZRNAggregateTickManager : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// The manager of the context's world; null without a world.
	static UZRNAggregateTickManager* Get(const UObject* WorldContextObject);

	// One handler of HandlerClass serves every object registered with it in the tick group (and
	// ObjectClass, when given: the handler's view then holds only objects of it). An invalid
	// handle for a null object, an abstract handler class or an object not of the classes asked.
	FZRNAggregateTickHandle Register(UObject* Object, TSubclassOf<UZRNAggregateTickHandler> HandlerClass, ETickingGroup TickGroup, UClass* ObjectClass = nullptr);

	// The registrations not yet ended (an ended one counts until its group's next pass).
	int32 GetNumRegistered() const;

	// Runs the group's passes now (its tick function does it each frame).
	void RunTickGroup(ETickingGroup TickGroup, float DeltaTime);

	virtual void Initialize() override;
	virtual void Deinitialize() override;

private:
	// The state's switches are copied in here when they change, so a pass over idle objects
	// reads nothing but this array.
	struct FRegistration
	{
		TWeakObjectPtr<UObject> Object;
		// The object while no garbage collection ran since it was last looked up through Object.
		UObject* Alive = nullptr;
		float Accumulated = 0.f;
		float Interval = 0.f;
		bool bParallel = true;
		bool bGameThread = true;
		bool bEnded = false;
		TSharedPtr<FZRNAggregateTickState> State;
	};
	struct FHandlerSlot
	{
		UZRNAggregateTickHandler* Handler = nullptr;
		UClass* HandlerClass = nullptr;
		UClass* ObjectClass = nullptr;
		ETickingGroup TickGroup = TG_PrePhysics;
		TArray<FRegistration> Registrations;
		// Registered since the last pass began.
		TArray<FRegistration> Pending;
		// This pass's due objects; kept between passes so a steady pass allocates nothing.
		TArray<UObject*> ParallelObjects;
		TArray<float> ParallelDeltas;
		TArray<UObject*> GameThreadObjects;
		TArray<float> GameThreadDeltas;
		// Some registration ended: the next pass drops it.
		bool bHasEnded = false;
	};
	struct FGroupTickFunction : public FTickFunction
	{
		UZRNAggregateTickManager* Manager = nullptr;

		virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
		virtual FString DiagnosticMessage() override { return TEXT("UZRNAggregateTickManager"); }
	};

	FHandlerSlot& FindOrAddSlot(UClass* HandlerClass, ETickingGroup TickGroup, UClass* ObjectClass);
	void EnsureGroupTicks(ETickingGroup TickGroup);
	static void CopyState(FRegistration& Registration, FHandlerSlot& Slot);
	void ReadChangedStates();
	void LookUpObjects();
	void CollectDue(FHandlerSlot& Slot, float DeltaTime);
	void RunParallelPass(FHandlerSlot& Slot, float DeltaTime);
	void OnPreGarbageCollect() { bLookUpObjects = true; }

	// Kept alive for the collector; the slots point at them.
	UPROPERTY()
	TArray<UZRNAggregateTickHandler*> Handlers;
	TArray<TUniquePtr<FHandlerSlot>> Slots;
	TArray<TUniquePtr<FGroupTickFunction>> GroupTicks;
	TSharedPtr<FZRNAggregateTickChanges> Changes = MakeShared<FZRNAggregateTickChanges>();
	FDelegateHandle PreGarbageCollectHandle;
	// A collection may have freed objects: the next pass looks every object up again.
	bool bLookUpObjects = false;
};
