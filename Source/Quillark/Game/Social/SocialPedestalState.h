#pragma once

#include "CoreMinimal.h"
#include "SocialPedestalState.generated.h"

// What players give to and take from a community pedestal.
UENUM(BlueprintType)
enum class EPedestalResource : uint8
{
	Key = 0,
	Energy = 1,
	Money = 2,
};

// The community pedestals as the online services last reported them.
struct QUILLARK_API FSocialPedestalState
{
	struct FPedestal
	{
		// Also the pedestal's accumulator name, printed "%lld".
		int64 Id = 0;
		EPedestalResource Resource = EPedestalResource::Key;
		// Completed cycles, the amount in the current one and the amount that completes one.
		int32 Cycle = 0;
		float CurrentValue = 0.0f;
		float TargetValue = 0.0f;

		bool operator==(const FPedestal& Other) const = default;
	};

	TArray<FPedestal> Pedestals;
};
