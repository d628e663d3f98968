#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenParameters.h"
#include "Game/LevelGen/Util/OfflineLevelGenPattern.h"
#include "GameFramework/Actor.h"
#include "OfflineLevelGenManager.generated.h"

class ALevelGenBaseActor;
class UBiomeConfig;
class UDataTable;
class USocialChallengeManager;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOfflineLevelGenMapGenerated, EBiome, Biome, int32, MapSeed);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOfflineLevelGenComplete);

/**
 * Fills the layout cache when a level runs as a tool: for every pattern of work (a biome, a set
 * of flags, a number of maps) it has the biome's generator make that many maps for each of the
 * generator's template combinations, one at a time, and saves each finished map to the cache,
 * one batch file per flag and template folder. In automatic mode it reads the work from its
 * biome configs' level-gen tables, starts by itself and quits the game when done, with a failing
 * status when a batch could not be written. Nothing runs in its tick: the generator's events
 * drive it.
 */
UCLASS()
class QUILLARK_API AOfflineLevelGenManager : public AActor
{
	GENERATED_BODY()

public:
	AOfflineLevelGenManager();

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Reads the overrides and the filter, registers the configs' generator classes and, in
	// automatic mode, adds their tables' patterns and starts. The biomes with a generator class.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	TArray<EBiome> InitializeOfflineLevelGenManager();

	// A pattern of a biome with a generator class and at least one map (the override, when set,
	// replaces its count).
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void AddGenerationPattern(FOfflineLevelGenPattern NewPattern);
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void AddGenerationPatternRaw(EBiome BiomeType, int32 NumMaps, TArray<FName> Params, bool bChallengeMode);
	// One pattern per flag combination of every usable row (the filter applied).
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void AddGenerationPatternsFromTable(UDataTable* LevelGenInfoTable);
	// Starts the work; nothing while a generator is at work.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void KickoffOfflineGeneration();

	// FilterNames from "ZRN.OfflineLevelGenFilter" and the option "OfflineLevelGenFilter", both
	// split at '+', empty parts dropped. The names only ever select data-table rows.
	void ParseFilterOptions();
	// NumberOfMapsOverride from "ZRN.OfflineLevelGenNumMaps", at least 0, raised by a larger
	// numeric option "OfflineLevelGenNumMaps".
	void ParseNumberOfMapsOverride();

	int32 GetNumberOfMapsOverride() const { return NumberOfMapsOverride; }
	const TArray<FName>& GetFilterNames() const { return FilterNames; }
	const TArray<FOfflineLevelGenPattern>& GetPatterns() const { return Patterns; }
	ALevelGenBaseActor* GetCurrentGenerator() const { return CurrentGenerator; }
	// Whether every batch of the run so far reached the disk.
	bool HaveAllBatchesBeenWritten() const { return !bBatchLost; }

	// The enumerator of the name (after "::"), compared ignoring case; NoBiome for none.
	static EBiome StringToBiome(const FString& Name);

	UPROPERTY(BlueprintAssignable, Category = "LevelGen")
	FOfflineLevelGenMapGenerated OnMapGenerated;
	UPROPERTY(BlueprintAssignable, Category = "LevelGen")
	FOfflineLevelGenComplete OnOfflineLevelGenComplete;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	bool bAutomaticMode = true;

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	TArray<UBiomeConfig*> BiomeConfigs;

private:
	UFUNCTION()
	void NewMapGenerated(ALevelGenBaseActor* LevelGenerator, int32 MapSeed);
	UFUNCTION()
	void OnGeneratorReady(ALevelGenBaseActor* LevelGenerator);

	// Steps through the work until it waits for the generator or ends.
	void RunOfflineGeneration();
	// The next step with a generator at work: true to step again, false to wait or stop.
	bool StepWithGenerator();
	// Spawns the generator of the first pattern: true to step again, false to wait or stop.
	bool StepWithoutGenerator();
	void ReleaseGenerator();
	void FinishRun();
	void RefreshSeedAndParameters();
	void SetChallengeMode();
	void SetTemplateCombinations();
	void ApplyTemplateCombination(const TArray<int32>& Combination);
	// The pattern as added: its biome has a generator class and it makes at least one map.
	bool AcceptPattern(FOfflineLevelGenPattern& Pattern) const;
	// Writes the pending batch; a batch that could not be written fails the run.
	void FlushPendingLayouts();
	// The options string of the world's authority game mode, as a map URL's "?Key=Value".
	FString GetGameModeOptions() const;

	// When at least 1, the maps every pattern makes instead of its own count.
	int32 NumberOfMapsOverride = 0;
	// The table rows to generate; empty means all.
	TArray<FName> FilterNames;
	UPROPERTY()
	TMap<EBiome, UClass*> GeneratorClasses;
	UPROPERTY()
	USocialChallengeManager* ChallengeManager = nullptr;
	TArray<FOfflineLevelGenPattern> Patterns;
	FOfflineLevelGenPattern CurrentPattern;
	UPROPERTY()
	ALevelGenBaseActor* CurrentGenerator = nullptr;
	FLevelGenParameters CurrentParameters;
	int32 MapsGenerated = 0;
	int32 FailedAttempts = 0;
	bool bBatchLost = false;
};
