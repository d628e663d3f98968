#pragma once

#include "CoreMinimal.h"
#include "CountdownTime.generated.h"

// Seconds left of a countdown that its owner advances: running while above 0.
USTRUCT(BlueprintType)
struct ZRNGAME_API FCountdownTime
{
	GENERATED_BODY()

	void Set(float Seconds) { TimeLeft = Seconds; }
	void Clear() { TimeLeft = 0.f; }
	bool IsRunning() const { return TimeLeft > 0.f; }
	// Advances a running countdown; true when this step ran it out.
	bool Tick(float DeltaSeconds)
	{
		if (TimeLeft <= 0.f)
		{
			return false;
		}
		TimeLeft -= DeltaSeconds;
		return TimeLeft <= 0.f;
	}
	float GetTimeLeft() const { return TimeLeft; }

	UPROPERTY(BlueprintReadOnly, Category = "Countdown")
	float TimeLeft = 0.f;
};
