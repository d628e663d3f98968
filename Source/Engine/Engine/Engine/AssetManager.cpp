#include "Engine/AssetManager.h"

UAssetManager& UAssetManager::Get()
{
	static UAssetManager* Instance = nullptr;
	if (Instance == nullptr)
	{
		Instance = NewObject<UAssetManager>(GetTransientPackage(), TEXT("AssetManager"));
		Instance->AddToRoot();
	}
	return *Instance;
}

FPrimaryAssetRules UAssetManager::GetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId) const
{
	const FPrimaryAssetRules* Found = AssetRules.Find(PrimaryAssetId);
	return Found ? *Found : FPrimaryAssetRules();
}

void UAssetManager::SetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId, const FPrimaryAssetRules& Rules)
{
	AssetRules.Add(PrimaryAssetId, Rules);
}
