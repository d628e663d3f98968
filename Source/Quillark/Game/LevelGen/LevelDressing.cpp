/*
 * Decides whether a dressing may load, by a biome bit mask and by lists of required and forbidden
 * flags, stopping at the first condition that fails.
 */
#include "Game/LevelGen/LevelDressing.h"

#include "CorvainGameplayStatics.h"
#include "ZRNGameInstance.h"

bool FLevelDressing::IsCorrectBiome(EBiome Biome) const
{
	// A mask of 10 has bits 1 and 3 set, so biomes 1 and 3 pass; the modulo keeps the shift below
	// 32.
	return AllowedInBiomes == 0 || (AllowedInBiomes & (1 << (static_cast<int32>(Biome) % 32))) != 0;
}

bool FLevelDressing::AreFlagConditionsMet(const UObject* WorldContextObject) const
{
	for (const FString& Flag : RequiredGameplayFlags)
	{
		if (!Flag.IsEmpty() && !UCorvainGameplayStatics::GetPersistentGameplayFlag(WorldContextObject, FName(*Flag)))
		{
			return false;
		}
	}
	for (const FString& Flag : ForbiddenGameplayFlags)
	{
		if (!Flag.IsEmpty() && UCorvainGameplayStatics::GetPersistentGameplayFlag(WorldContextObject, FName(*Flag)))
		{
			return false;
		}
	}
	const UZRNGameInstance* GameInstance = UZRNGameInstance::TryGetInstance(WorldContextObject);
	// Without a game instance its flag lists are not checked, and the persistent flags alone
	// decide.
	if (GameInstance == nullptr)
	{
		return true;
	}
	for (const FName& Flag : RequiredGameInstanceFlags)
	{
		if (!GameInstance->HasFlag(Flag))
		{
			return false;
		}
	}
	for (const FName& Flag : ForbiddenGameInstanceFlags)
	{
		if (GameInstance->HasFlag(Flag))
		{
			return false;
		}
	}
	return true;
}
