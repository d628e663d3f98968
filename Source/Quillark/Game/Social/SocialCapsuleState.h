#pragma once

#include "CoreMinimal.h"
#include "SocialCapsuleState.generated.h"

// What a shared capsule holds.
UENUM(BlueprintType)
enum class ECapsuleResource : uint8
{
	Health = 0,
};

// The shared capsules. The online services do not serve them, so only the archetypes are ever
// made; nothing reads the four values after the resource, whose meaning is open.
struct QUILLARK_API FSocialCapsuleState
{
	struct FCapsule
	{
		int64 Id = 0;
		ECapsuleResource Resource = ECapsuleResource::Health;
		float FirstValue = 0.0f;
		int32 SecondValue = 0;
		float ThirdValue = 0.0f;
		int64 FourthValue = 0;

		bool operator==(const FCapsule& Other) const = default;
	};

	TArray<FCapsule> Capsules;
};
