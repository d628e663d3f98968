#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetManagerTypes.h"
#include "Engine/StreamableManager.h"
#include "UObject/Object.h"
#include "UObject/PrimaryAssetId.h"
#include "AssetManager.generated.h"

// Knows the project's primary assets and the cook and chunk rules of each.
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

private:
	TMap<FPrimaryAssetId, FPrimaryAssetRules> AssetRules;
	FStreamableManager StreamableManager;
};
