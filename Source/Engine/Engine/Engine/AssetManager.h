#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetManagerTypes.h"
#include "Engine/StreamableManager.h"
#include "UObject/Object.h"
#include "UObject/PrimaryAssetId.h"
#include "UObject/SoftObjectPath.h"
#include "AssetManager.generated.h"

/**
 * Knows the project's primary assets and the cook and chunk rules of each. The types come from
 * the game configuration ("+PrimaryAssetTypesToScan" of [/Script/Engine.AssetManagerSettings]);
 * the first query of a type scans its folders: asset files whose object derives from its class,
 * named by their object ("LevelGenRoomInfo:Hall_Large"), and for the World class the map files,
 * named by their package ("Map:/Game/Maps/Arena").
 */
UCLASS(Config = Game)
class ENGINE_API UAssetManager : public UObject
{
	GENERATED_BODY()

public:
	// The process's asset manager, made on first use (rooted).
	static UAssetManager& Get();
	static UAssetManager* GetIfValid() { return &Get(); }
	// Content is never installed in chunks here: everything is local from the start.
	static bool AreAllChunksDownloaded() { return true; }
	// The streamable manager all asynchronous loads go through.
	static FStreamableManager& GetStreamableManager() { return Get().StreamableManager; }

	// The rules set for the asset, or default rules.
	virtual FPrimaryAssetRules GetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId) const;
	virtual void SetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId, const FPrimaryAssetRules& Rules);

	// The type's assets in name order; false for a type that is not scanned.
	bool GetPrimaryAssetIdList(FPrimaryAssetType PrimaryAssetType, TArray<FPrimaryAssetId>& PrimaryAssetIdList) const;
	// The object path of the asset ("/Game/LevelGen/Rooms/Hall_Large.Hall_Large"); empty when unknown.
	FSoftObjectPath GetPrimaryAssetPath(const FPrimaryAssetId& PrimaryAssetId) const;
	// The asset when it is loaded, else null.
	UObject* GetPrimaryAssetObject(const FPrimaryAssetId& PrimaryAssetId) const;
	template <class T>
	T* GetPrimaryAssetObject(const FPrimaryAssetId& PrimaryAssetId) const
	{
		return Cast<T>(GetPrimaryAssetObject(PrimaryAssetId));
	}
	/**
	 * Loads the assets through the streamable manager: the delegate runs on the game thread in a
	 * later frame, and the assets stay loaded (kept by the asset manager) from then on. Unknown
	 * ids are left out; bundles are accepted and ignored (no asset here has any).
	 */
	TSharedPtr<FStreamableHandle> LoadPrimaryAssets(const TArray<FPrimaryAssetId>& AssetsToLoad, const TArray<FName>& LoadBundles = TArray<FName>(),
		FStreamableDelegate DelegateToCall = FStreamableDelegate(), TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);
	TSharedPtr<FStreamableHandle> LoadPrimaryAsset(const FPrimaryAssetId& AssetToLoad, const TArray<FName>& LoadBundles = TArray<FName>(),
		FStreamableDelegate DelegateToCall = FStreamableDelegate(), TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);

	// Every asset of the type, as LoadPrimaryAssets; a type that is not scanned loads nothing
	// (the delegate still runs once, a frame later).
	TSharedPtr<FStreamableHandle> LoadPrimaryAssetsWithType(FPrimaryAssetType PrimaryAssetType, const TArray<FName>& LoadBundles = TArray<FName>(),
		FStreamableDelegate DelegateToCall = FStreamableDelegate(), TAsyncLoadPriority Priority = DefaultAsyncLoadPriority);
	// Appends the type's assets that are loaded, in name order; false for a type that is not scanned.
	bool GetPrimaryAssetObjectList(FPrimaryAssetType PrimaryAssetType, TArray<UObject*>& ObjectList) const;

	// Adds a type and scans its folders now (what the configuration's types get on first use).
	void ScanPrimaryAssetType(const FPrimaryAssetTypeInfo& TypeInfo);

private:
	// The configuration's types are read at the first query of any type, and each is scanned at
	// the first query of it: a start asks for one of them.
	void ReadConfiguredTypes() const;
	void ScanConfiguredType(FName PrimaryAssetType) const;

	struct FAssetEntry
	{
		FPrimaryAssetId Id;
		FSoftObjectPath Path;
	};

	TMap<FPrimaryAssetId, FPrimaryAssetRules> AssetRules;
	TMap<FName, TArray<FAssetEntry>> AssetsByType;
	TArray<TSharedPtr<FStreamableHandle>> LoadedHandles;
	TArray<FPrimaryAssetTypeInfo> ConfiguredTypes;
	TSet<FName> ScannedTypes;
	bool bReadConfiguredTypes = false;
	FStreamableManager StreamableManager;
};
