#pragma once

#include "CoreMinimal.h"
#include "TimerHandle.generated.h"

// Identifies one timer of a timer manager. The value stays after a one-shot timer fired, until
// the handle is cleared or invalidated.
USTRUCT(BlueprintType)
struct ENGINE_API FTimerHandle
{
	GENERATED_BODY()

	FTimerHandle() = default;

	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }

	bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }

	FString ToString() const;

	friend uint32 GetTypeHash(const FTimerHandle& InHandle) { return GetTypeHash(InHandle.Handle); }

private:
	friend class FTimerManager;

	// A fresh value no timer manager has handed out before.
	static FTimerHandle MakeNew();

	UPROPERTY(Transient)
	uint64 Handle = 0;
};
