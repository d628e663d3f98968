#pragma once

#include "CoreMinimal.h"
#include "SocialChallenge.generated.h"

// One daily challenge: the same six (one per tier) for every player on a UTC day.
USTRUCT()
struct QUILLARK_API FSocialChallenge
{
	GENERATED_BODY()

	// The day number (whole UTC days since 1970-01-01) in the low 32 bits, the tier index 0..5 in
	// the high 32 bits.
	int64 Id = 0;
	// Unix seconds of the day's start, and of its end a day later.
	double StartTime = 0.0;
	double EndTime = 0.0;
	// The day's generation seed, shared by all six tiers.
	int32 Seed = 0;
	// 1..6: the tier index + 1.
	int32 Tier = 0;

	bool operator==(const FSocialChallenge& Other) const = default;
};
