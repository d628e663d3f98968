/*
 * Sorts cooked maps into download chunks by folder. The override takes the base class's rules for
 * an asset and, for the Map type alone, passes them to a helper that may replace the chunk and
 * priority.
 */
#include "CorvainAssetManager.h"

namespace
{
// Maps the first download chunk carries.
const TCHAR* const FirstChunkMapFolders[] = {
	TEXT("/Game/Maps/System"),
	TEXT("/Game/Maps/Global"),
	TEXT("/Game/Maps/AlienForest"),
	TEXT("/Game/Maps/Ship"),
	TEXT("/Game/Maps/Swamp"),
};
}

FPrimaryAssetRules UCorvainAssetManager::GetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId) const
{
	const FPrimaryAssetRules Rules = Super::GetPrimaryAssetRules(PrimaryAssetId);
	if (PrimaryAssetId.PrimaryAssetType.ToString().Equals(TEXT("Map"), ESearchCase::IgnoreCase))
	{
		return ApplyMapAssetRulesChunking(PrimaryAssetId.PrimaryAssetName, PrimaryAssetId, Rules);
	}
	return Rules;
}

FPrimaryAssetRules UCorvainAssetManager::ApplyMapAssetRulesChunking(FName AssetName, FPrimaryAssetId PrimaryAssetId, FPrimaryAssetRules Rules) const
{
	if (Rules.CookRule != EPrimaryAssetCookRule::AlwaysCook)
	{
		return Rules;
	}
	const FString Path = AssetName.ToString();
	for (const TCHAR* Folder : FirstChunkMapFolders)
	{
		// A plain prefix test: /Game/Maps/ShipYard would match the Ship entry too and land in
		// chunk 1.
		if (Path.StartsWith(Folder, ESearchCase::IgnoreCase))
		{
			Rules.ChunkId = 1;
			Rules.Priority = 99;
			return Rules;
		}
	}
	const bool bOtherMap = Path.StartsWith(TEXT("/Game/Maps"), ESearchCase::IgnoreCase);
	// For example, /Game/Maps/Desert gets chunk 2 at priority 98, and /Game/Test/Arena chunk 0 at
	// priority 100.
	Rules.ChunkId = bOtherMap ? 2 : 0;
	Rules.Priority = bOtherMap ? 98 : 100;
	return Rules;
}
