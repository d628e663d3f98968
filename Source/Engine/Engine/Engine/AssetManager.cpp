#include "Engine/AssetManager.h"

FPrimaryAssetRules UAssetManager::GetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId) const
{
	const FPrimaryAssetRules* Found = AssetRules.Find(PrimaryAssetId);
	return Found ? *Found : FPrimaryAssetRules();
}

void UAssetManager::SetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId, const FPrimaryAssetRules& Rules)
{
	AssetRules.Add(PrimaryAssetId, Rules);
}
