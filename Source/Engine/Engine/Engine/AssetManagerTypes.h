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
