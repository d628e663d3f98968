/*
 * Holds callbacks and fires each one once its accumulated frame time reaches its delay. The list
 * owns the elements while callers hold weak handles, so a handle to a destroyed element pins to
 * null and RemoveTicker does nothing.
 */
#include "Containers/Ticker.h"

#include "Misc/ScopeLock.h"

FTSTicker& FTSTicker::GetCoreTicker()
{
	static FTSTicker Ticker;
	return Ticker;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const FTickerDelegate& InDelegate, float InDelay)
{
	TSharedPtr<FElement> Element = MakeShared<FElement>();
	Element->Delegate = InDelegate;
	Element->Delay = InDelay;
	Element->Owner = this;
	FScopeLock ScopeLock(&Lock);
	Elements.Add(Element);
	return Element;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function)
{
	return AddTicker(FTickerDelegate::CreateLambda(MoveTemp(Function)), InDelay);
}

void FTSTicker::RemoveTicker(FDelegateHandle Handle)
{
	if (TSharedPtr<FElement> Element = Handle.Pin())
	{
		if (Element->Owner != nullptr)
		{
			Element->Owner->Remove(Element);
		}
	}
}

void FTSTicker::Remove(const TSharedPtr<FElement>& Element)
{
	FScopeLock ScopeLock(&Lock);
	Element->bRemoved = true;
	Elements.Remove(Element);
}

void FTSTicker::Tick(float DeltaTime)
{
	// Callbacks run with the lock released, on a copy that keeps removed elements alive until the
	// loop ends. An element added by a callback first runs in the next Tick.
	TArray<TSharedPtr<FElement>> Snapshot;
	{
		FScopeLock ScopeLock(&Lock);
		Snapshot = Elements;
	}
	for (const TSharedPtr<FElement>& Element : Snapshot)
	{
		Element->TimeSinceFire += DeltaTime;
		if (Element->bRemoved || Element->TimeSinceFire < Element->Delay)
		{
			continue;
		}
		const float Elapsed = Element->TimeSinceFire;
		// The overshoot is not carried over: with a delay of 1 and frames of 0.4, the callback
		// gets 1.2 and counting restarts at 0.
		Element->TimeSinceFire = 0.f;
		// Unbound delegates stop ticking, like a false return.
		if (!Element->Delegate.IsBound() || !Element->Delegate.Execute(Elapsed))
		{
			Remove(Element);
		}
	}
}
