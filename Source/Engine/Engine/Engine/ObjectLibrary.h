#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "UObject/Object.h"
#include "ObjectLibrary.generated.h"

/**
 * A list of the assets of one class found under content paths, without loading them. The only
 * assets on disk here are maps: a library of UWorld assets finds the ".ini" map files below
 * "<content>/<path>" for a path "/Game/<path>" (the files FMapFileLoader reads); libraries of other classes, and
 * paths outside "/Game", find nothing.
 */
UCLASS()
class ENGINE_API UObjectLibrary : public UObject
{
	GENERATED_BODY()

public:
	static UObjectLibrary* CreateLibrary(UClass* InBaseClass, bool bInHasBlueprintClasses, bool bInUseWeak);

	// Adds the assets under Path (and its folders) that the list lacks; the number added.
	int32 LoadAssetDataFromPath(const FString& Path);
	// Appends the list, in the order found (each folder's files by name, then its folders).
	void GetAssetDataList(TArray<FAssetData>& OutAssetData) const;

	UPROPERTY()
	UClass* ObjectBaseClass = nullptr;

	UPROPERTY()
	bool bHasBlueprintClasses = false;

	UPROPERTY()
	bool bUseWeakReferences = false;

private:
	TArray<FAssetData> AssetDataList;
};
