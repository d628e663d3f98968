#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeGeneratedWeaponTrait.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialChallengeGeneratedLoadoutState.generated.h"

class APlayerWeapon;

// The loadout a daily challenge generated for the player. Content's GenerateLoadout fills it from
// the challenge's seed; the native code only carries it to ApplyLoadout.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeGeneratedLoadoutState
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TSoftClassPtr<APlayerWeapon> StartingWeapon;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	FSocialChallengeGeneratedWeaponTrait AltFireTrait;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<FSocialChallengeGeneratedWeaponTrait> Traits;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<int32> StatLevels;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	int32 Proficiency = 0;

	bool operator==(const FSocialChallengeGeneratedLoadoutState& Other) const = default;
};
