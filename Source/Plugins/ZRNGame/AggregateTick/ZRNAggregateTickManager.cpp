/*
 * Ticks many objects through shared handlers, with one engine tick function per tick group instead
 * of one per object. Register puts an object in the pending list of a slot, which is keyed by
 * handler class, tick group and object class. When a group ticks, RunTickGroup takes in changed
 * handle states, then for each of the group's slots collects the objects that are due, runs the
 * parallel pass and then the game-thread pass. Handles share only the atomic state with the
 * manager; the passes work from plain copies of it.
 */
#include "AggregateTick/ZRNAggregateTickManager.h"

#include "AggregateTick/ZRNAggregateTickHandler.h"
#include "Async/ParallelFor.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"

namespace
{
	TAutoConsoleVariable<int32> CVarAggregateTickSerial(TEXT("ZRN.AggregateTick.Serial"), 0,
		TEXT("1: the aggregate tick's parallel pass runs on the game thread, in order"), ECVF_Default);

	// Objects a worker takes at once: enough to make a hand-out worth it.
	constexpr int32 ParallelSliceSize = 256;
}

void UZRNAggregateTickManager::FGroupTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	Manager->RunTickGroup(TickGroup, DeltaTime);
}

UZRNAggregateTickManager* UZRNAggregateTickManager::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetSubsystem<UZRNAggregateTickManager>() : nullptr;
}

FZRNAggregateTickHandle UZRNAggregateTickManager::Register(UObject* Object, TSubclassOf<UZRNAggregateTickHandler> HandlerClass, ETickingGroup TickGroup, UClass* ObjectClass)
{
	UClass* Handler = HandlerClass.Get();
	// The null and abstract checks must come first, as the last condition reads the handler
	// class's default object. A refused object gets an invalid handle.
	if (!IsValid(Object) || Handler == nullptr || Handler->HasAnyClassFlags(CLASS_Abstract) || (ObjectClass != nullptr && !Object->IsA(ObjectClass)) ||
		!Object->IsA(Handler->GetDefaultObject<UZRNAggregateTickHandler>()->GetObjectClass()))
	{
		return FZRNAggregateTickHandle();
	}
	FHandlerSlot& Slot = FindOrAddSlot(Handler, TickGroup, ObjectClass);
	// New entries wait in Pending until the slot's next CollectDue, so registering from inside a
	// handler never grows the Registrations list.
	FRegistration& Registration = Slot.Pending.AddDefaulted_GetRef();
	Registration.State = MakeShared<FZRNAggregateTickState>();
	// Every state points to the manager's one flag, so a change through any handle is noticed.
	Registration.State->Changes = Changes;
	Registration.bParallel = Slot.Handler->WantsParallelTick();
	Registration.bGameThread = Slot.Handler->WantsGameThreadTick();
	// The shared state must match the handler's defaults, because CopyState later overwrites the
	// local copies from it. Left at its initial true, it would switch on a pass the handler does
	// not want.
	Registration.State->bParallelThreadTickEnabled.store(Registration.bParallel, std::memory_order_relaxed);
	Registration.State->bGameThreadTickEnabled.store(Registration.bGameThread, std::memory_order_relaxed);
	Registration.Object = Object;
	Registration.Alive = Object;
	EnsureGroupTicks(TickGroup);
	return FZRNAggregateTickHandle(Registration.State);
}

UZRNAggregateTickManager::FHandlerSlot& UZRNAggregateTickManager::FindOrAddSlot(UClass* HandlerClass, ETickingGroup TickGroup, UClass* ObjectClass)
{
	for (const TUniquePtr<FHandlerSlot>& Slot : Slots)
	{
		if (Slot->HandlerClass == HandlerClass && Slot->TickGroup == TickGroup && Slot->ObjectClass == ObjectClass)
		{
			return *Slot;
		}
	}
	FHandlerSlot& Slot = *Slots.Add_GetRef(MakeUnique<FHandlerSlot>());
	// One handler instance per slot: the same class used in two tick groups gets two instances,
	// which do not share members.
	Slot.Handler = NewObject<UZRNAggregateTickHandler>(this, HandlerClass);
	Slot.HandlerClass = HandlerClass;
	Slot.ObjectClass = ObjectClass;
	Slot.TickGroup = TickGroup;
	Handlers.Add(Slot.Handler);
	return Slot;
}

void UZRNAggregateTickManager::EnsureGroupTicks(ETickingGroup TickGroup)
{
	UWorld* World = GetWorld();
	// Without a level to tick in, the registration still stays in its slot, and the next Register
	// for this group tries again.
	if (World == nullptr || World->PersistentLevel == nullptr)
	{
		return;
	}
	for (const TUniquePtr<FGroupTickFunction>& Tick : GroupTicks)
	{
		if (Tick->TickGroup == TickGroup)
		{
			return;
		}
	}
	FGroupTickFunction& Tick = *GroupTicks.Add_GetRef(MakeUnique<FGroupTickFunction>());
	Tick.Manager = this;
	Tick.TickGroup = TickGroup;
	// Start and end group are the same, so the work is finished before the next group begins.
	Tick.EndTickGroup = TickGroup;
	Tick.bCanEverTick = true;
	Tick.bStartWithTickEnabled = true;
	Tick.RegisterTickFunction(World->PersistentLevel);
	Tick.SetTickFunctionEnable(true);
}

int32 UZRNAggregateTickManager::GetNumRegistered() const
{
	int32 Num = 0;
	for (const TUniquePtr<FHandlerSlot>& Slot : Slots)
	{
		// Entries that have ended but are not yet removed are counted too.
		Num += Slot->Registrations.Num() + Slot->Pending.Num();
	}
	return Num;
}

void UZRNAggregateTickManager::RunTickGroup(ETickingGroup TickGroup, float DeltaTime)
{
	// Cleared before the states are read: a change made during the read raises the flag again and
	// is picked up by the next pass.
	if (Changes->bChanged.exchange(false, std::memory_order_acq_rel))
	{
		ReadChangedStates();
	}
	if (bLookUpObjects)
	{
		LookUpObjects();
	}
	// A handler may register with a new handler class during its pass: that slot waits for the
	// next pass, and the slots stay where they are as the list grows.
	const int32 NumSlots = Slots.Num();
	for (int32 SlotIndex = 0; SlotIndex < NumSlots; ++SlotIndex)
	{
		FHandlerSlot& Slot = *Slots[SlotIndex];
		if (Slot.TickGroup != TickGroup)
		{
			continue;
		}
		CollectDue(Slot, DeltaTime);
		RunParallelPass(Slot, DeltaTime);
		if (Slot.GameThreadObjects.Num() > 0)
		{
			Slot.Handler->GameThreadTick(TZRNAggregateTickObjectView<UObject>(Slot.GameThreadObjects.GetData(), Slot.GameThreadDeltas.GetData(), Slot.GameThreadObjects.Num()));
		}
	}
}

void UZRNAggregateTickManager::CopyState(FRegistration& Registration, FHandlerSlot& Slot)
{
	const FZRNAggregateTickState& State = *Registration.State;
	Registration.Interval = State.TickInterval.load(std::memory_order_relaxed);
	Registration.bParallel = State.bParallelThreadTickEnabled.load(std::memory_order_relaxed);
	Registration.bGameThread = State.bGameThreadTickEnabled.load(std::memory_order_relaxed);
	// Ending is final: once set, bEnded is never cleared by a later copy.
	Registration.bEnded = Registration.bEnded || State.bUnregistered.load(std::memory_order_relaxed);
	Slot.bHasEnded = Slot.bHasEnded || Registration.bEnded;
}

void UZRNAggregateTickManager::ReadChangedStates()
{
	// Covers the slots of all tick groups, because the flag is shared and has just been cleared;
	// reading only the current group would lose the others' changes.
	for (const TUniquePtr<FHandlerSlot>& Slot : Slots)
	{
		for (FRegistration& Registration : Slot->Registrations)
		{
			CopyState(Registration, *Slot);
		}
	}
}

void UZRNAggregateTickManager::CollectDue(FHandlerSlot& Slot, float DeltaTime)
{
	// Runs before Pending is joined and before the loop, so an entry that ends in either stays one
	// more pass and is skipped until removed here.
	if (Slot.bHasEnded)
	{
		Slot.Registrations.RemoveAll([](const FRegistration& Registration) { return Registration.bEnded; });
		Slot.bHasEnded = false;
	}
	if (Slot.Pending.Num() > 0)
	{
		// Their states may have changed since they registered; the flag that said so was read.
		for (FRegistration& Registration : Slot.Pending)
		{
			CopyState(Registration, Slot);
		}
		Slot.Registrations.Append(MoveTemp(Slot.Pending));
		Slot.Pending.Reset();
	}
	// Every registration may be due: the lists take that many at once and are cut to what came
	// due, so the loop below writes through plain pointers (it runs over every registration each
	// pass). Their room stays from pass to pass.
	const int32 NumRegistrations = Slot.Registrations.Num();
	Slot.ParallelObjects.SetNumUninitialized(NumRegistrations, false);
	Slot.ParallelDeltas.SetNumUninitialized(NumRegistrations, false);
	Slot.GameThreadObjects.SetNumUninitialized(NumRegistrations, false);
	Slot.GameThreadDeltas.SetNumUninitialized(NumRegistrations, false);
	UObject** ParallelObjects = Slot.ParallelObjects.GetData();
	float* ParallelDeltas = Slot.ParallelDeltas.GetData();
	UObject** GameThreadObjects = Slot.GameThreadObjects.GetData();
	float* GameThreadDeltas = Slot.GameThreadDeltas.GetData();
	int32 NumParallel = 0;
	int32 NumGameThread = 0;
	for (FRegistration& Registration : Slot.Registrations)
	{
		// Time is not counted while both passes are off, so switching one on again does not
		// deliver the whole pause as one delta.
		if (Registration.bEnded || !(Registration.bParallel || Registration.bGameThread))
		{
			continue;
		}
		Registration.Accumulated += DeltaTime;
		// With an interval of 0.1 and frames of 0.04, the sum goes 0.04, 0.08, 0.12; the third
		// pass is due and gets 0.12. The sum then restarts at 0, so the extra 0.02 is not carried
		// over. An interval of 0 is due on every pass.
		if (Registration.Accumulated < Registration.Interval)
		{
			continue;
		}
		// A destroyed object is still in memory until the next collection, which makes the next
		// pass look it up afresh.
		UObject* Object = Registration.Alive;
		if (!IsValid(Object))
		{
			Registration.bEnded = true;
			// Makes the object's handles report invalid. The change flag is not needed, as bEnded
			// is set directly above.
			Registration.State->bUnregistered.store(true, std::memory_order_relaxed);
			Slot.bHasEnded = true;
			continue;
		}
		if (Registration.bParallel)
		{
			ParallelObjects[NumParallel] = Object;
			ParallelDeltas[NumParallel++] = Registration.Accumulated;
		}
		if (Registration.bGameThread)
		{
			GameThreadObjects[NumGameThread] = Object;
			GameThreadDeltas[NumGameThread++] = Registration.Accumulated;
		}
		Registration.Accumulated = 0.f;
	}
	// Slots past these counts were not written in this pass and must not reach a handler.
	Slot.ParallelObjects.SetNumUninitialized(NumParallel, false);
	Slot.ParallelDeltas.SetNumUninitialized(NumParallel, false);
	Slot.GameThreadObjects.SetNumUninitialized(NumGameThread, false);
	Slot.GameThreadDeltas.SetNumUninitialized(NumGameThread, false);
}

void UZRNAggregateTickManager::LookUpObjects()
{
	bLookUpObjects = false;
	for (const TUniquePtr<FHandlerSlot>& Slot : Slots)
	{
		for (TArray<FRegistration>* List : {&Slot->Registrations, &Slot->Pending})
		{
			for (FRegistration& Registration : *List)
			{
				// Resolves each object reference once, so CollectDue can read the plain Alive
				// pointer on every pass. A null result makes CollectDue end the registration when
				// it is next due.
				Registration.Alive = Registration.Object.Get();
			}
		}
	}
}

void UZRNAggregateTickManager::RunParallelPass(FHandlerSlot& Slot, float DeltaTime)
{
	const int32 NumObjects = Slot.ParallelObjects.Num();
	if (NumObjects == 0)
	{
		return;
	}
	const TZRNAggregateTickObjectView<UObject> All(Slot.ParallelObjects.GetData(), Slot.ParallelDeltas.GetData(), NumObjects);
	UZRNAggregateTickHandler* Handler = Slot.Handler;
	Handler->PrepareParallelTick(DeltaTime);
	// Rounds up so that a partial slice is not dropped: 600 objects give 855 / 256 = 3 slices,
	// starting at 0, 256 and 512.
	const int32 NumSlices = (NumObjects + ParallelSliceSize - 1) / ParallelSliceSize;
	const EParallelForFlags Flags = CVarAggregateTickSerial.GetValueOnGameThread() != 0 ? EParallelForFlags::ForceSingleThread : EParallelForFlags::None;
	// ParallelFor returns only when every slice is done. That keeps the reference to All valid and
	// the game-thread pass strictly after this one.
	ParallelFor(NumSlices, [Handler, &All](int32 SliceIndex) { Handler->ParallelTick(All.Slice(SliceIndex * ParallelSliceSize, ParallelSliceSize)); }, Flags);
}

void UZRNAggregateTickManager::Initialize()
{
	PreGarbageCollectHandle = FCoreUObjectDelegates::GetPreGarbageCollectDelegate().AddUObject(this, &UZRNAggregateTickManager::OnPreGarbageCollect);
}

void UZRNAggregateTickManager::Deinitialize()
{
	FCoreUObjectDelegates::GetPreGarbageCollectDelegate().Remove(PreGarbageCollectHandle);
	for (const TUniquePtr<FGroupTickFunction>& Tick : GroupTicks)
	{
		// Each tick function holds a plain pointer to this manager, so it is unregistered before
		// being freed.
		Tick->UnRegisterTickFunction();
	}
	GroupTicks.Empty();
	for (const TUniquePtr<FHandlerSlot>& Slot : Slots)
	{
		for (const FRegistration& Registration : Slot->Registrations)
		{
			// Handles may outlive the slots because they share the state; this turns their IsValid
			// false.
			Registration.State->bUnregistered.store(true, std::memory_order_relaxed);
		}
		for (const FRegistration& Registration : Slot->Pending)
		{
			Registration.State->bUnregistered.store(true, std::memory_order_relaxed);
		}
	}
	Slots.Empty();
	Handlers.Empty();
}
