#pragma once

#include "CoreMinimal.h"

// What the asset registry knows of one asset without loading it.
struct ENGINE_API FAssetData
{
	// "/Game/Maps/Arena"
	FName PackageName;
	// "/Game/Maps"
	FName PackagePath;
	// "Arena"
	FName AssetName;
	// The short name of the asset's class, "World" for a map.
	FName AssetClass;
};
