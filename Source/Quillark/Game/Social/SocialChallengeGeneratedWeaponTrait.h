#pragma once

#include "CoreMinimal.h"
#include "SocialChallengeGeneratedWeaponTrait.generated.h"

// A weapon trait of a challenge's loadout and its level.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeGeneratedWeaponTrait
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	int32 TraitType = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	int32 Level = 0;

	bool operator==(const FSocialChallengeGeneratedWeaponTrait& Other) const = default;
};
