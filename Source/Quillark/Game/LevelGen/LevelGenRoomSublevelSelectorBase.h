#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelDressing.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "LevelGenRoomSublevelSelectorBase.generated.h"

/**
 * The selector content configures: a room's dressings load by their type (the chosen single
 * variation, every dressing of an allowed biome, every multi-variation whose conditions hold) and
 * its other sublevels always. The single variation is chosen by chance and then by weight or in
 * list order, once a biome or at every load, optionally never the same twice in a row; a daily
 * challenge chooses the same for the same room every time. Sublevels named as dressings without an
 * entry get one allowed only in the biome their name marks.
 */
UCLASS(BlueprintType, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API ULevelGenRoomSublevelSelectorBase : public ULevelGenRoomSublevelSelector
{
	GENERATED_BODY()

public:
	virtual bool ShouldLoadLevel_cpp(const FString& LevelName, int32 NumTimesRoomLoaded) const override;
	virtual void PrepareForLevelLoads_Implementation_cpp() override;
	virtual void LoadSublevelSelectorDataFromSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data) override;
	virtual void SaveSublevelSelectorDataToSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data) override;
	virtual void Reset() override;

	// The level names of every dressing sublevel.
	TArray<FString> GetAllSublevelDressingStrings() const;
	EBiome GetCurrentBiome() const;
	// Copies of the entries allowed in the current biome whose flag conditions hold, in order.
	TArray<FLevelDressing> GetAllowedSublevelDressings() const;
	TArray<FLevelDressing> GetUnusedSingleVariationSublevelDressings() const;
	// An index into SublevelDressings, or -1.
	int32 GetNextSingleVariationSublevelDressingIndex() const;
	void SetSelectedDressing(const FString& LevelName);

	// The room's first level, set at each preparation.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	FString DefaultLevelName;

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	bool bFalse = false;

	// The current choice; an empty one means none.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LevelGen")
	FLevelDressing SelectedSingleVariationSublevelDressing;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	TArray<FLevelDressing> SublevelDressings;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	EDressingSelectionMethod DressingSelectionMethod = EDressingSelectionMethod::OncePerBiome;

	// Percentage chance that a choice is made at all.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	float DressingSelectionChance = 100.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	bool bRandomDressing = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	bool bDifferentRoomEachLoad = false;

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	bool bShowEveryRoomLoadAdditionalOptions = false;

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	bool bShowLevelDressingsOptions = true;

	// A choice was made since the last reset (OncePerBiome).
	bool bSublevelSelected = false;
	// The single variations chosen so far while bDifferentRoomEachLoad is set.
	TArray<FString> UsedDressings;
	// A restore from a point where the room was loaded: the next preparation keeps its choice.
	bool bSkipNextSelection = false;

private:
	const FLevelDressing* FindDressing(const FString& LevelName) const;
	void CheckForUndefinedTimeTravelDressings();
	static bool IsTimeTravelDressing(const FString& LevelName);
	void MakeDummyTimeTravelLevelDressing(const FString& LevelName);
	static EBiome GetBiomeTagFromLevelname(const FString& LevelName);
	int32 ChooseByWeight(const TArray<FLevelDressing>& Candidates) const;
};
