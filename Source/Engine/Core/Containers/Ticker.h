#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "HAL/CriticalSection.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"

// Returns true to keep ticking.
DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

// Game-thread callbacks run once per engine frame, after the engine's tickables, or every Delay
// seconds of frame time. Any thread may add or remove; Tick runs on the game thread, and a
// callback removed during Tick does not run afterwards.
class CORE_API FTSTicker
{
public:
	struct FElement;
	using FDelegateHandle = TWeakPtr<FElement>;

	static FTSTicker& GetCoreTicker();

	FDelegateHandle AddTicker(const FTickerDelegate& InDelegate, float InDelay = 0.f);
	FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function);
	static void RemoveTicker(FDelegateHandle Handle);

	// Runs the due callbacks; DeltaTime is the frame time.
	void Tick(float DeltaTime);

	struct FElement
	{
		FTickerDelegate Delegate;
		float Delay = 0.f;
		float TimeSinceFire = 0.f;
		bool bRemoved = false;
		FTSTicker* Owner = nullptr;
	};

private:
	void Remove(const TSharedPtr<FElement>& Element);

	FCriticalSection Lock;
	TArray<TSharedPtr<FElement>> Elements;
};
