#pragma once

#include "CoreMinimal.h"

// The game-thread work of each frame a run plays (the frame's tick and what the host does around
// it, never the sleep a paced run adds), summed up at the end as a player would judge it: the
// typical frame, the bad ones and how many miss the budgets that matter (2 ms, a frame's share at
// the target rate; 8 ms, a visible hitch).
class FHostFrameStats
{
public:
	void Reserve(int32 Frames);
	void Add(double Seconds);

	int32 Num() const { return Seconds.Num(); }
	// The smallest frame time that at least Fraction (0..1) of the frames do not exceed.
	double Percentile(double Fraction) const;
	int32 CountOver(double Limit) const;
	// "FrameStats: N frames paced at 60 Hz, median …": one line, times in milliseconds.
	FString Describe(bool bPaced, float DeltaTime) const;

private:
	TArray<double> Seconds;
	// Seconds, in order, made when first asked.
	mutable TArray<double> Sorted;
};
