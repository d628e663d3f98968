#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimerHandle.h"
#include "UObject/WeakObjectPtr.h"

class UGameInstance;

DECLARE_DELEGATE(FTimerDelegate);

// One callback of a timer: a native delegate, a dynamic delegate or a plain function.
struct ENGINE_API FTimerUnifiedDelegate
{
	FTimerDelegate FuncDelegate;
	FTimerDynamicDelegate FuncDynDelegate;
	TFunction<void()> FuncCallback;

	FTimerUnifiedDelegate() = default;
	explicit FTimerUnifiedDelegate(const FTimerDelegate& D) : FuncDelegate(D) {}
	explicit FTimerUnifiedDelegate(const FTimerDynamicDelegate& D) : FuncDynDelegate(D) {}
	explicit FTimerUnifiedDelegate(TFunction<void()>&& Callback) : FuncCallback(MoveTemp(Callback)) {}

	bool IsBound() const;
	// The object the callback is bound to, or null for plain functions.
	const void* GetBoundObject() const;
	void Execute();
	void Unbind();
};

enum class ETimerStatus : uint8
{
	// Set during a tick: becomes active when the next tick starts.
	Pending,
	Active,
	Paused,
	Executing,
};

struct FTimerData
{
	bool bLoop = false;
	// Bound to an object: the timer dies with it.
	bool bRequiresDelegate = false;
	ETimerStatus Status = ETimerStatus::Active;
	float Rate = 0.f;
	// Absolute time of the next call in the manager's clock; while paused, the time left.
	double ExpireTime = 0.0;
	FTimerUnifiedDelegate TimerDelegate;
	FTimerHandle Handle;
	const void* BoundObject = nullptr;
	// Creation order, breaks ties between timers due at the same time.
	uint64 Order = 0;
};

// Timers on game time: the owning world ticks the manager only while it is not paused.
//
// Rules: a negative first delay means one rate; a rate <= 0 clears the timer; setting a timer on
// a handle that has one restarts it (the handle gets a new value); a looping timer that fell behind
// fires once for each period elapsed, in one tick; a timer bound to an object that is gone does
// not fire and is removed; clearing any timer from inside a callback is safe; timers set during a
// tick are pending until the next tick starts.
class ENGINE_API FTimerManager
{
public:
	explicit FTimerManager(UGameInstance* InOwningGameInstance = nullptr);
	~FTimerManager();
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;

	void Tick(float DeltaTime);

	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)(), float InRate, bool InbLoop = false, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(FTimerDelegate::CreateUObject(InObj, InTimerMethod)), InRate, InbLoop, InFirstDelay);
	}
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)() const, float InRate, bool InbLoop = false, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(FTimerDelegate::CreateUObject(InObj, InTimerMethod)), InRate, InbLoop, InFirstDelay);
	}
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay = -1.f);
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate, bool InbLoop, float InFirstDelay = -1.f);
	void SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float InRate, bool InbLoop, float InFirstDelay = -1.f);

	template <class UserClass>
	FTimerHandle SetTimerForNextTick(UserClass* InObj, void (UserClass::*InTimerMethod)())
	{
		return InternalSetTimerForNextTick(FTimerUnifiedDelegate(FTimerDelegate::CreateUObject(InObj, InTimerMethod)));
	}
	template <class UserClass>
	FTimerHandle SetTimerForNextTick(UserClass* InObj, void (UserClass::*InTimerMethod)() const)
	{
		return InternalSetTimerForNextTick(FTimerUnifiedDelegate(FTimerDelegate::CreateUObject(InObj, InTimerMethod)));
	}
	FTimerHandle SetTimerForNextTick(const FTimerDelegate& InDelegate);
	FTimerHandle SetTimerForNextTick(const FTimerDynamicDelegate& InDynDelegate);
	FTimerHandle SetTimerForNextTick(TFunction<void()>&& Callback);

	// Removes the timer and invalidates the handle.
	void ClearTimer(FTimerHandle& InHandle);
	void ClearAllTimersForObject(const void* Object);

	void PauseTimer(FTimerHandle InHandle);
	void UnPauseTimer(FTimerHandle InHandle);

	// -1 when there is no such timer.
	float GetTimerRate(FTimerHandle InHandle) const;
	float GetTimerElapsed(FTimerHandle InHandle) const;
	float GetTimerRemaining(FTimerHandle InHandle) const;

	bool IsTimerActive(FTimerHandle InHandle) const;
	bool IsTimerPaused(FTimerHandle InHandle) const;
	bool IsTimerPending(FTimerHandle InHandle) const;
	bool TimerExists(FTimerHandle InHandle) const;

	// The manager's own clock: the sum of the deltas it was ticked with.
	double GetTimeSeconds() const { return InternalTime; }
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }

private:
	void InternalSetTimer(FTimerHandle& InOutHandle, FTimerUnifiedDelegate&& InDelegate, float InRate, bool InbLoop, float InFirstDelay);
	FTimerHandle InternalSetTimerForNextTick(FTimerUnifiedDelegate&& InDelegate);
	FTimerHandle AddTimer(FTimerUnifiedDelegate&& InDelegate, float InRate, bool InbLoop, double ExpireTime, ETimerStatus Status);
	const FTimerData* FindTimer(FTimerHandle InHandle) const;
	FTimerData* FindTimer(FTimerHandle InHandle);
	void ActivatePendingTimers();
	void FireTimer(const TSharedPtr<FTimerData>& Timer);
	// Every removal goes through here, so the per-object counts stay true.
	void RemoveTimer(uint64 Key);
	bool IsCurrent(const TSharedPtr<FTimerData>& Timer) const;

	TMap<uint64, TSharedPtr<FTimerData>> Timers;
	// How many of Timers each bound object has; objects without one are absent.
	TMap<const void*, int32> TimersPerBoundObject;
	UGameInstance* OwningGameInstance = nullptr;
	double InternalTime = 0.0;
	uint64 NextOrder = 0;
	bool bIsTicking = false;
};
