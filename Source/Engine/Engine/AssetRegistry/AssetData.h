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
	// The short name of the asset's class, "World" for a map, "Blueprint" for a content class.
	FName AssetClass;
	// What the registry says of the asset without loading it: a content class's
	// "GeneratedClass" (the class's path as export text) and "ParentClass".
	TMap<FName, FString> TagsAndValues;

	bool GetTagValue(FName Tag, FString& OutValue) const
	{
		const FString* Found = TagsAndValues.Find(Tag);
		if (Found != nullptr)
		{
			OutValue = *Found;
		}
		return Found != nullptr;
	}
};
