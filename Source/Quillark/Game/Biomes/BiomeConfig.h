#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "UObject/SoftObjectPtr.h"
#include "BootLayerConfig.h"
#include "BiomeTypes.h"
#include "BiomeConfig.generated.h"

class ALevelGenBaseActor;
class UDataTable;
class UWorld;

// The data asset that describes one biome: its boot levels, its generator, where its stored
// layouts are found and how it is placed when a run moves into it.
UCLASS(BlueprintType)
class QUILLARK_API UBiomeConfig : public UPrimaryDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Biome")
	FString Description;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Biome")
	EBiome Biome = EBiome::NoBiome;

	UPROPERTY(EditAnywhere, Category = "Boot")
	TArray<FBootLayerConfig> BootLayers;

	// Needed only until the biome's generator has booted.
	UPROPERTY(EditAnywhere, Category = "Boot")
	TArray<FBootLayerConfig> BootLayers_Transient;

	// Shown and hidden as a group; the next biome may take them over.
	UPROPERTY(EditAnywhere, Category = "Boot")
	TArray<FBootLayerConfig> GlobalSublevels;

	// A preceding biome's global sublevels this biome takes over instead of loading its own.
	UPROPERTY(EditAnywhere, Category = "Boot")
	TArray<TSoftObjectPtr<UWorld>> InheritableGlobalSublevels;

	UPROPERTY(EditAnywhere, Category = "Generation")
	TSoftClassPtr<ALevelGenBaseActor> LevelGeneratorClass;

	// Added to a distant spawn bin's X and Y when the biome is placed away from the current one.
	UPROPERTY(EditAnywhere, Category = "Placement")
	FVector2D StartRoomHorizontalOffset = FVector2D::ZeroVector;

	UPROPERTY(EditAnywhere, Category = "Biome")
	TArray<FString> PresentableRoomNames;

	// Rows derive from FLevelGenInfoBase: the biome's layout flags.
	UPROPERTY(EditAnywhere, Category = "Generation")
	UDataTable* LevelGenInfoTable = nullptr;

	// The room a loaded layout is rebased to; empty: the first room whose name contains "Start".
	UPROPERTY(EditAnywhere, Category = "Generation")
	FString StartingRoomName;

	// The flags the layout-flag fallback sets when no stored layout fits the player's.
	UPROPERTY(EditAnywhere, Category = "Generation")
	TArray<FName> MissingLayoutFallbackFlags;

	UPROPERTY(EditAnywhere, Category = "Streaming")
	FString LevelLODSuffix;

	UPROPERTY(EditAnywhere, Category = "Streaming")
	bool bAlwaysUseLevelLODSuffix = false;

	UPROPERTY(EditAnywhere, Category = "Streaming")
	bool bUseLevelLODs = false;

	UPROPERTY(EditAnywhere, Category = "Placement")
	bool bUseVerticalBiomeBin = false;

	UPROPERTY(EditAnywhere, Category = "Placement")
	bool bInheritPreviousBiomeRotationForDistantTransition = false;
};
