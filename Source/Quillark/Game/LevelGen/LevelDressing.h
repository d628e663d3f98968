#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "LevelDressing.generated.h"

// When a dressing loads: while it is the room's chosen single variation, whenever its biome is
// allowed, or whenever its biome and flag conditions hold.
UENUM(BlueprintType)
enum class EDressingType : uint8
{
	SingleVariation = 0,
	AlwaysLoadInAllowedBiomes = 1,
	MultiVariation = 2,
};

// When a room chooses its single variation: once a biome, at every load, or never.
UENUM(BlueprintType)
enum class EDressingSelectionMethod : uint8
{
	OncePerBiome = 0,
	EveryRoomLoad = 1,
	None = 2,
};

// One dressing sublevel of a room, which may vary the room's look and contents.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelDressing
{
	GENERATED_BODY()

	FLevelDressing() = default;
	explicit FLevelDressing(const FString& InLevelName)
		: LevelName(InLevelName)
	{
	}
	FLevelDressing(const FString& InLevelName, int32 InAllowedInBiomes)
		: LevelName(InLevelName)
		, AllowedInBiomes(InAllowedInBiomes)
	{
	}

	// Identifies the dressing, compared ignoring case.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen")
	FString LevelName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen")
	EDressingType DressingType = EDressingType::SingleVariation;

	// Bit b allows the biome of value b; 0 allows every biome.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen")
	int32 AllowedInBiomes = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen", meta = (EditDefaultsOnly))
	TArray<FString> RequiredGameplayFlags;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen", meta = (EditDefaultsOnly))
	TArray<FString> ForbiddenGameplayFlags;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen", meta = (EditDefaultsOnly))
	TSet<FName> RequiredGameInstanceFlags;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen", meta = (EditDefaultsOnly))
	TSet<FName> ForbiddenGameInstanceFlags;

	// The dressing's weight in a random choice.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, Category = "LevelGen", meta = (EditDefaultsOnly))
	float OccurrenceWeight = 1.f;

	// No dressing: the empty name stands for "none chosen".
	bool IsEmpty() const { return LevelName.IsEmpty(); }
	bool IsCorrectBiome(EBiome Biome) const;
	// The persistent gameplay flags and the game instance's flags the dressing asks for.
	bool AreFlagConditionsMet(const UObject* WorldContextObject) const;

	bool operator==(const FString& Name) const { return LevelName.Equals(Name, ESearchCase::IgnoreCase); }
	bool operator==(const FLevelDressing& Other) const { return LevelName.Equals(Other.LevelName, ESearchCase::IgnoreCase); }
	bool operator!=(const FLevelDressing& Other) const { return !(*this == Other); }
};

// A room's dressing choice kept with a resume point, by room index.
USTRUCT(BlueprintType)
struct QUILLARK_API FSublevelSelectorSaveData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	FLevelDressing SelectedSublevelDressing;

	UPROPERTY(SaveGame)
	bool bSublevelSelected = false;

	UPROPERTY(SaveGame)
	TSet<FString> SavedSelectedLevels;

	// The room was loaded when the point was made: its next load keeps the saved choice.
	UPROPERTY(SaveGame)
	bool bLevelWasLoaded = false;
};
