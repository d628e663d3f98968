#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Weapons/SpawnArg.h"
#include "ChallengeModifierSpawnInfo.generated.h"

// What the daily-challenge generator needs of one challenge modifier's definition.
USTRUCT(BlueprintType)
struct QUILLARK_API FChallengeModifierSpawnInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	FName Name;
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	EMetaModifierType Type = EMetaModifierType::Artefact;
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TSet<FName> ModTags;
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TSet<FName> ModBlockedTags;
	// Modifiers with these tags always come with this one, or preferably do.
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TSet<FName> ModAlwaysPairWithTags;
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TSet<FName> ModPreferPairWithTags;
	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	TArray<FSpawnArg> SpawnArgs;
};
