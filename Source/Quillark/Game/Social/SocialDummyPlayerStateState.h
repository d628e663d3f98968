/*
 * Three float arrays, empty at first; two states compare equal only when each array matches
 * element by element and in order.
 */
#pragma once

#include "CoreMinimal.h"
#include "SocialDummyPlayerStateState.generated.h"

// The offline back-end's simulated pedestals and capsules.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialDummyPlayerStateState
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<float> PedestalValues;

	UPROPERTY()
	TArray<float> PedestalCycles;

	UPROPERTY()
	TArray<float> CapsuleValues;

	bool operator==(const FSocialDummyPlayerStateState& Other) const = default;
};
