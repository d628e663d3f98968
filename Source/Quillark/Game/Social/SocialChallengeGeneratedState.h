#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialChallenge.h"
#include "Game/Social/SocialChallengeGeneratedLoadoutState.h"
#include "SocialChallengeGeneratedState.generated.h"

// A daily challenge as its seed generated it: the biome, the modifiers picked and the loadout.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeGeneratedState
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	FString Name;

	UPROPERTY()
	FSocialChallenge Challenge;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	EBiome Biome = EBiome::NoBiome;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TArray<FName> PositiveModifierNames;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TArray<FName> NegativeModifierNames;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	FSocialChallengeGeneratedLoadoutState Loadout;
};
