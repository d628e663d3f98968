#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "SocialChallengeTier.generated.h"

// One rung of the daily challenges' tier ladder: what the player must have done to reach it and
// the biomes its challenges are played in.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeTier
{
	GENERATED_BODY()

	// Biomes the save game must list as entered.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<EBiome> RequiredBiomes;

	// Things whose statistics count must be positive.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<FName> RequiredThings;

	// A challenge of this tier draws its biome from these; none gives no biome.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	TArray<EBiome> BiomePool;
};
