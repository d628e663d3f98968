#pragma once

#include "CoreMinimal.h"
#include "AssetManagerTypes.generated.h"

UENUM()
enum class EPrimaryAssetCookRule : uint8
{
	Unknown = 0,
	NeverCook = 1,
	DevelopmentCook = 2,
	DevelopmentAlwaysCook = 3,
	AlwaysCook = 4,
};

// How a primary asset is cooked and which download chunk it goes to.
USTRUCT()
struct ENGINE_API FPrimaryAssetRules
{
	GENERATED_BODY()

	// Higher wins when two assets claim one secondary asset; -1 for unset.
	UPROPERTY(EditAnywhere, Category = "Rules")
	int32 Priority = -1;

	// -1 for unset.
	UPROPERTY(EditAnywhere, Category = "Rules")
	int32 ChunkId = -1;

	UPROPERTY(EditAnywhere, Category = "Rules")
	bool bApplyRecursively = true;

	UPROPERTY(EditAnywhere, Category = "Rules")
	EPrimaryAssetCookRule CookRule = EPrimaryAssetCookRule::Unknown;

	bool operator==(const FPrimaryAssetRules& Other) const = default;
};

// A content folder ("/Game/LevelGen/Rooms").
USTRUCT()
struct ENGINE_API FDirectoryPath
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Path")
	FString Path;
};

// One kind of primary asset the asset manager looks for: the class its assets derive from and the
// folders they are in. Read from "+PrimaryAssetTypesToScan=(...)" lines of
// [/Script/Engine.AssetManagerSettings] in the game configuration.
USTRUCT()
struct ENGINE_API FPrimaryAssetTypeInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Asset Type")
	FName PrimaryAssetType;

	// A class path; "/Script/Engine.World" for maps, which are map files.
	UPROPERTY(EditAnywhere, Category = "Asset Type")
	FString AssetBaseClass;

	UPROPERTY(EditAnywhere, Category = "Asset Type")
	bool bHasBlueprintClasses = false;

	UPROPERTY(EditAnywhere, Category = "Asset Type")
	bool bIsEditorOnly = false;

	UPROPERTY(EditAnywhere, Category = "Asset Type")
	TArray<FDirectoryPath> Directories;

	UPROPERTY(EditAnywhere, Category = "Asset Type")
	FPrimaryAssetRules Rules;
};
