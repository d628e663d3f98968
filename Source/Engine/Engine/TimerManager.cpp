/*
 * Runs callbacks once their time on the manager's own clock has come. The SetTimer overloads wrap
 * their callback in one delegate type and end in AddTimer, which stores shared timer data under a
 * fresh handle. Tick advances the clock, takes a sorted snapshot of the due timers and passes each
 * to FireTimer. Callbacks may set, clear or pause timers meanwhile, so the status and IsCurrent
 * are checked again around each call, and the snapshot's shared pointers keep removed timers alive
 * until the tick is over.
 */
#include "TimerManager.h"

#include "Math/UnrealMathUtility.h"

bool FTimerUnifiedDelegate::IsBound() const
{
	return FuncDelegate.IsBound() || FuncDynDelegate.IsBound() || static_cast<bool>(FuncCallback);
}

const void* FTimerUnifiedDelegate::GetBoundObject() const
{
	// Alive or not: a dead object's timers must still be found and removed.
	if (const void* Object = FuncDelegate.GetObjectForTimerManager())
	{
		return Object;
	}
	return FuncDynDelegate.GetUObjectEvenIfUnreachable();
}

void FTimerUnifiedDelegate::Execute()
{
	if (FuncDelegate.IsBound())
	{
		FuncDelegate.Execute();
	}
	else if (FuncDynDelegate.IsBound())
	{
		FuncDynDelegate.ExecuteIfBound();
	}
	else if (FuncCallback)
	{
		FuncCallback();
	}
}

void FTimerUnifiedDelegate::Unbind()
{
	FuncDelegate.Unbind();
	FuncDynDelegate.Unbind();
	FuncCallback = nullptr;
}

FTimerManager::FTimerManager(UGameInstance* InOwningGameInstance)
	: OwningGameInstance(InOwningGameInstance)
{
}

FTimerManager::~FTimerManager() = default;

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay)
{
	InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(InDelegate), InRate, InbLoop, InFirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate, bool InbLoop, float InFirstDelay)
{
	InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(InDynDelegate), InRate, InbLoop, InFirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float InRate, bool InbLoop, float InFirstDelay)
{
	InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(MoveTemp(Callback)), InRate, InbLoop, InFirstDelay);
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDelegate& InDelegate)
{
	return InternalSetTimerForNextTick(FTimerUnifiedDelegate(InDelegate));
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDynamicDelegate& InDynDelegate)
{
	return InternalSetTimerForNextTick(FTimerUnifiedDelegate(InDynDelegate));
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void()>&& Callback)
{
	return InternalSetTimerForNextTick(FTimerUnifiedDelegate(MoveTemp(Callback)));
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerUnifiedDelegate&& InDelegate, float InRate, bool InbLoop, float InFirstDelay)
{
	if (FindTimer(InOutHandle) != nullptr)
	{
		// Removal comes before the rate check, so a rate of zero or less clears the old timer and
		// leaves the handle invalid.
		RemoveTimer(InOutHandle.Handle);
	}
	if (InRate <= 0.f)
	{
		InOutHandle.Invalidate();
		return;
	}
	// A rate of 2 with the default delay of -1 first fires after 2 seconds; a delay of 0 is due at
	// the next tick.
	const float FirstDelay = InFirstDelay >= 0.f ? InFirstDelay : InRate;
	const ETimerStatus Status = bIsTicking ? ETimerStatus::Pending : ETimerStatus::Active;
	InOutHandle = AddTimer(MoveTemp(InDelegate), InRate, InbLoop, InternalTime + FirstDelay, Status);
}

FTimerHandle FTimerManager::InternalSetTimerForNextTick(FTimerUnifiedDelegate&& InDelegate)
{
	// Due at the current time: the next tick fires it whatever its delta.
	const ETimerStatus Status = bIsTicking ? ETimerStatus::Pending : ETimerStatus::Active;
	return AddTimer(MoveTemp(InDelegate), 0.f, false, InternalTime, Status);
}

FTimerHandle FTimerManager::AddTimer(FTimerUnifiedDelegate&& InDelegate, float InRate, bool InbLoop, double ExpireTime, ETimerStatus Status)
{
	TSharedPtr<FTimerData> Timer = MakeShared<FTimerData>();
	Timer->Handle = FTimerHandle::MakeNew();
	Timer->Rate = InRate;
	Timer->bLoop = InbLoop;
	Timer->ExpireTime = ExpireTime;
	Timer->Status = Status;
	// Read before the delegate is moved away below. The pointer is kept as a key, so the
	// per-object count can still be lowered after the object is gone.
	Timer->BoundObject = InDelegate.GetBoundObject();
	Timer->bRequiresDelegate = Timer->BoundObject != nullptr;
	Timer->TimerDelegate = MoveTemp(InDelegate);
	Timer->Order = NextOrder++;
	// Copied now because the shared pointer is moved into the map before the return.
	const FTimerHandle Handle = Timer->Handle;
	if (Timer->BoundObject != nullptr)
	{
		++TimersPerBoundObject.FindOrAdd(Timer->BoundObject);
	}
	Timers.Add(Handle.Handle, MoveTemp(Timer));
	return Handle;
}

void FTimerManager::RemoveTimer(uint64 Key)
{
	const TSharedPtr<FTimerData>* Found = Timers.Find(Key);
	if (Found == nullptr)
	{
		return;
	}
	if (const void* Object = (*Found)->BoundObject)
	{
		int32* Count = TimersPerBoundObject.Find(Object);
		// An object's entry goes with its last timer, which keeps the early exit in
		// ClearAllTimersForObject accurate.
		if (Count != nullptr && --*Count <= 0)
		{
			TimersPerBoundObject.Remove(Object);
		}
	}
	// Only the map's reference is dropped. A timer that clears itself in its callback is still
	// held by Tick's list, so its running delegate is not destroyed.
	Timers.Remove(Key);
}

const FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle) const
{
	if (!InHandle.IsValid())
	{
		return nullptr;
	}
	const TSharedPtr<FTimerData>* Found = Timers.Find(InHandle.Handle);
	return Found != nullptr ? Found->Get() : nullptr;
}

FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle)
{
	return const_cast<FTimerData*>(static_cast<const FTimerManager*>(this)->FindTimer(InHandle));
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	if (InHandle.IsValid())
	{
		RemoveTimer(InHandle.Handle);
	}
	InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	// Most objects going away (every destroyed actor and component asks) have no timer.
	if (Object == nullptr || !TimersPerBoundObject.Contains(Object))
	{
		return;
	}
	// Keys are collected first because removing entries would disturb the walk over the map.
	TArray<uint64> ToRemove;
	for (const auto& Pair : Timers)
	{
		if (Pair.Value->BoundObject == Object)
		{
			ToRemove.Add(Pair.Key);
		}
	}
	for (uint64 Key : ToRemove)
	{
		RemoveTimer(Key);
	}
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
	FTimerData* Timer = FindTimer(InHandle);
	if (Timer == nullptr || Timer->Status == ETimerStatus::Paused)
	{
		return;
	}
	if (Timer->Status == ETimerStatus::Executing && !Timer->bLoop)
	{
		// A one-shot inside its own call has nothing left to pause.
		return;
	}
	double NextCall = Timer->ExpireTime;
	if (Timer->Status == ETimerStatus::Executing)
	{
		// Inside its own call the looping timer's next period is what is left.
		while (NextCall <= InternalTime)
		{
			// With a rate of 2, a due time of 10 and a clock of 13, this steps through 12 to 14,
			// leaving 1 second to store.
			NextCall += Timer->Rate;
		}
	}
	// From here until UnPauseTimer, ExpireTime holds a duration instead of a point in time. An
	// overdue timer stores 0 and is due as soon as it resumes and becomes active.
	Timer->ExpireTime = FMath::Max(NextCall - InternalTime, 0.0);
	Timer->Status = ETimerStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
	FTimerData* Timer = FindTimer(InHandle);
	if (Timer == nullptr || Timer->Status != ETimerStatus::Paused)
	{
		return;
	}
	Timer->ExpireTime = InternalTime + Timer->ExpireTime;
	Timer->Status = bIsTicking ? ETimerStatus::Pending : ETimerStatus::Active;
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer != nullptr ? Timer->Rate : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	if (Timer == nullptr)
	{
		return -1.f;
	}
	if (Timer->Status == ETimerStatus::Paused)
	{
		return static_cast<float>(Timer->ExpireTime);
	}
	// Zero or negative while the timer is overdue, as it is inside its own callback.
	return static_cast<float>(Timer->ExpireTime - InternalTime);
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	if (Timer == nullptr)
	{
		return -1.f;
	}
	// Counted back from the next call, not from when the timer was set: a rate of 5 with 2
	// remaining gives 3.
	return Timer->Rate - GetTimerRemaining(InHandle);
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	// Pending and executing timers count as active too.
	return Timer != nullptr && Timer->Status != ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer != nullptr && Timer->Status == ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPending(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer != nullptr && Timer->Status == ETimerStatus::Pending;
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
	return FindTimer(InHandle) != nullptr;
}

void FTimerManager::ActivatePendingTimers()
{
	for (auto& Pair : Timers)
	{
		if (Pair.Value->Status == ETimerStatus::Pending)
		{
			Pair.Value->Status = ETimerStatus::Active;
		}
	}
}

// A cleared timer is no longer in the map, and one set again lives there under a new handle, so
// old data held by Tick fails this test.
bool FTimerManager::IsCurrent(const TSharedPtr<FTimerData>& Timer) const
{
	const TSharedPtr<FTimerData>* Found = Timers.Find(Timer->Handle.Handle);
	return Found != nullptr && *Found == Timer;
}

void FTimerManager::Tick(float DeltaTime)
{
	// Timers set by the previous tick's callbacks become eligible here and may fire in this same
	// tick.
	ActivatePendingTimers();
	InternalTime += DeltaTime;

	// Due timers are chosen once: anything set by a callback waits for the next tick.
	TArray<TSharedPtr<FTimerData>> Due;
	for (const auto& Pair : Timers)
	{
		if (Pair.Value->Status == ETimerStatus::Active && Pair.Value->ExpireTime <= InternalTime)
		{
			Due.Add(Pair.Value);
		}
	}
	Due.Sort([](const TSharedPtr<FTimerData>& A, const TSharedPtr<FTimerData>& B)
	{
		return A->ExpireTime != B->ExpireTime ? A->ExpireTime < B->ExpireTime : A->Order < B->Order;
	});

	// While this is set, new and resumed timers start as Pending.
	bIsTicking = true;
	for (const TSharedPtr<FTimerData>& Timer : Due)
	{
		// An earlier callback may have cleared, paused or re-armed it.
		if (IsCurrent(Timer) && Timer->Status == ETimerStatus::Active)
		{
			FireTimer(Timer);
		}
	}
	bIsTicking = false;
}

void FTimerManager::FireTimer(const TSharedPtr<FTimerData>& Timer)
{
	int32 CallCount = 1;
	if (Timer->bLoop && Timer->Rate > 0.f)
	{
		// With a rate of 0.5, a due time of 10 and a clock of 11.2, 1.2 / 0.5 truncates to 2, plus
		// 1 makes 3 calls: for 10, 10.5 and 11.
		CallCount = static_cast<int32>((InternalTime - Timer->ExpireTime) / Timer->Rate) + 1;
	}

	// PauseTimer relies on this status to work out the next period, and the loop below sees any
	// change to it as a sign to stop.
	Timer->Status = ETimerStatus::Executing;
	for (int32 Call = 0; Call < CallCount; ++Call)
	{
		// Checked before every call, since an earlier catch-up call may have destroyed the bound
		// object.
		if (Timer->bRequiresDelegate && !Timer->TimerDelegate.IsBound())
		{
			RemoveTimer(Timer->Handle.Handle);
			return;
		}
		Timer->TimerDelegate.Execute();
		// Stop catching up once a callback cleared, paused or re-armed the timer.
		if (!IsCurrent(Timer) || Timer->Status != ETimerStatus::Executing)
		{
			return;
		}
	}

	if (Timer->bLoop)
	{
		// Advances from the due time, not the clock, so late ticks cause no drift: 3 calls at rate
		// 0.5 move 10 to 11.5.
		Timer->ExpireTime += static_cast<double>(CallCount) * Timer->Rate;
		Timer->Status = ETimerStatus::Active;
	}
	else
	{
		// A one-shot is removed only after its call, so its handle still finds it inside the
		// callback.
		RemoveTimer(Timer->Handle.Handle);
	}
}
