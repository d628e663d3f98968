#pragma once

#include "CoreMinimal.h"
#include "LevelGenLODBuildParams.generated.h"

// How the offline build makes a level's simplified stand-in.
UENUM(BlueprintType)
enum class LevelLODGenerationType : uint8
{
	UEVoxeliser = 0,
	Default = 0,
	UEPolyReduction = 1,
	UEHybrid = 2,
	Houdini = 3,
	Exclude = 4,
};

// The settings of one level-of-detail level's offline build. Nothing at run time reads them.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenLODBuildParams
{
	GENERATED_BODY()

	static constexpr int32 DefaultLODIndex = 0;
	static constexpr int32 DefaultDiffuseSize = 2048;
	static constexpr int32 DefaultNormalSize = 1024;
	static constexpr int32 DefaultVoxelSize = 100;
	static constexpr bool DefaultForceBuild = false;

	int32 LODIndex = DefaultLODIndex;
	FString Text;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LOD")
	int32 DiffuseSize = DefaultDiffuseSize;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LOD")
	int32 NormalSize = DefaultNormalSize;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LOD")
	int32 VoxelSize = DefaultVoxelSize;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LOD")
	LevelLODGenerationType GenerationType = LevelLODGenerationType::UEVoxeliser;

	bool bForceBuild = DefaultForceBuild;
};
