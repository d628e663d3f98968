#pragma once

#include "CoreMinimal.h"
#include "SocialCapsuleState.generated.h"

// What a shared capsule holds.
UENUM(BlueprintType)
enum class ECapsuleResource : uint8
{
	Health = 0,
};

// The shared capsules as the services last described them, in the services' order (a capsule's
// index is its place here).
struct QUILLARK_API FSocialCapsuleState
{
	struct FCapsule
	{
		uint64 Id = 0;
		ECapsuleResource Resource = ECapsuleResource::Health;
		// Units regained a second.
		float RechargeRate = 0.0f;
		// The contents at Timestamp.
		float Value = 0.0f;
		float MaxValue = 0.0f;
		// Unix seconds at which Value was measured; 0: never drawn from, so full.
		double Timestamp = 0.0;

		bool operator==(const FCapsule& Other) const = default;
	};

	TArray<FCapsule> Capsules;
};
