#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "SocialChallengeBiomeSetup.generated.h"

class UGameplayAbility;

// What a daily challenge gives the player in one biome: abilities at their levels and flags.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeBiomeSetup
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TMap<TSubclassOf<UGameplayAbility>, int32> Abilities;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<FName> GameplayFlags;
};
