// The gameplay statics' thing statistics: names of things, their counts and discoveries.
#include "CorvainGameplayStatics.h"

#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/PersistentNameInterface.h"
#include "Game/Progression/ShipLogData.h"
#include "Game/Progression/ShipLogEntry.h"

namespace
{
	const IPersistentNameInterface* AsPersistentName(const UObject* Thing)
	{
		return static_cast<const IPersistentNameInterface*>(Thing->GetInterfaceAddress(UPersistentNameInterface::StaticClass()));
	}

	// The ship log of the context's game instance with its entries read, or null.
	UShipLogData* LoadedShipLog(const UObject* WorldContextObject)
	{
		const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
		UCorvainGameInstance* GameInstance = World ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
		UShipLogData* ShipLog = GameInstance ? GameInstance->GetShipLogData() : nullptr;
		if (ShipLog != nullptr)
		{
			ShipLog->LoadLogEntries();
		}
		return ShipLog;
	}

	UShipLogEntry* FindShipLogEntry(const UShipLogData* ShipLog, FName Name)
	{
		return ShipLog ? ShipLog->FindEntry(Name) : nullptr;
	}
}

FName UCorvainGameplayStatics::GetPersistentNameOrClassName(const UObject* Thing)
{
	if (!IsValid(Thing))
	{
		return NAME_None;
	}
	const IPersistentNameInterface* Named = AsPersistentName(Thing);
	const FName Name = Named ? Named->GetPersistentName() : NAME_None;
	return Name.IsNone() ? Thing->GetClass()->GetFName() : Name;
}

EPersistentThingType UCorvainGameplayStatics::GetPersistentTypeOf(const UObject* Thing)
{
	const IPersistentNameInterface* Named = IsValid(Thing) ? AsPersistentName(Thing) : nullptr;
	return Named ? Named->GetPersistentType() : EPersistentThingType::Unknown;
}

FName UCorvainGameplayStatics::GetThingStatsName(const UObject* Thing)
{
	const FName Name = GetPersistentNameOrClassName(Thing);
	const UShipLogEntry* Entry = Name.IsNone() ? nullptr : FindShipLogEntry(LoadedShipLog(Thing), Name);
	return Entry ? Entry->Id : Name;
}

void UCorvainGameplayStatics::UpdateThingStats(UObject* Thing, int32 Count, ESavePriority SavePriority)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(Thing))
	{
		FUpdateThingStatsParams Params;
		Params.Thing = Thing;
		SaveGame->UpdateThingStats(Thing, Params, Count, SavePriority);
	}
}

void UCorvainGameplayStatics::UpdateThingStatsByName(const UObject* WorldContextObject, FName ThingName, EPersistentThingType ThingType, int32 Count, ESavePriority SavePriority)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject))
	{
		FUpdateThingStatsParams Params;
		Params.ThingName = ThingName;
		Params.ThingType = ThingType;
		SaveGame->UpdateThingStats(WorldContextObject, Params, Count, SavePriority);
	}
}

FPersistentThingStatistics UCorvainGameplayStatics::GetThingStats(const UObject* WorldContextObject, FName EnemyName)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	const FPersistentThingStatistics* Record = SaveGame ? SaveGame->Stats.FindThingStats(EnemyName) : nullptr;
	return Record ? *Record : FPersistentThingStatistics();
}

TArray<FPersistentThingStatistics> UCorvainGameplayStatics::GetAllThingStats(const UObject* WorldContextObject)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	return SaveGame ? SaveGame->Stats.ThingStats : TArray<FPersistentThingStatistics>();
}

int32 UCorvainGameplayStatics::GetThingStatsCount(UObject* Thing)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(Thing);
	return SaveGame ? SaveGame->GetThingStatsCount(GetThingStatsName(Thing)) : -1;
}

int32 UCorvainGameplayStatics::GetThingStatsCountByName(const UObject* WorldContextObject, FName ThingName)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	return SaveGame ? SaveGame->GetThingStatsCount(ThingName) : -1;
}

bool UCorvainGameplayStatics::IsThingDiscovered(UObject* Thing)
{
	const UCorvainSaveGame* SaveGame = IsValid(Thing) ? UCorvainSaveGame::Get(Thing) : nullptr;
	return SaveGame && SaveGame->Stats.FindThingStats(GetThingStatsName(Thing)) != nullptr;
}

void UCorvainGameplayStatics::SetThingDiscoveredByName(const UObject* WorldContextObject, FName ThingName, EPersistentThingType ThingType)
{
	if (ThingName.IsNone())
	{
		return;
	}
	const FName Flag(TEXT("Discovery_") + ThingName.ToString());
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr || !SaveGame->GetFlag(Flag))
	{
		SetPersistentGameplayFlag(WorldContextObject, Flag, true, true);
	}
	if (SaveGame != nullptr)
	{
		if (SaveGame->Stats.FindThingStats(ThingName) == nullptr)
		{
			SaveGame->Stats.UpdateThingStats(WorldContextObject, ThingName, ThingType, 0);
		}
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
}

void UCorvainGameplayStatics::SetThingStatsUpdatedFlag(const UObject* WorldContextObject, FName ThingName, bool Updated)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject))
	{
		SaveGame->Stats.SetThingStatsUpdatedFlag(ThingName, Updated);
		SaveGame->MarkAsDirty(ESavePriority::Low);
	}
}

void UCorvainGameplayStatics::ClearThingStatsNewFlag(const UObject* WorldContextObject, FName ThingName)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject))
	{
		SaveGame->Stats.ClearThingStatsNewFlag(ThingName);
		SaveGame->MarkAsDirty(ESavePriority::Low);
	}
}

int32 UCorvainGameplayStatics::GetBossKillCount(const UObject* WorldContextObject)
{
	int32 Kills = 0;
	if (const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject))
	{
		for (const FPersistentThingStatistics& Record : SaveGame->Stats.ThingStats)
		{
			Kills += Record.ThingType == EPersistentThingType::EnemyBoss ? Record.Counter : 0;
		}
	}
	return Kills;
}

int32 UCorvainGameplayStatics::GetPlayerDeathCount(const UObject* WorldContextObject, EBiome Biome)
{
	const UCorvainSaveGame* SaveGame = Biome != EBiome::TimelessTower_Open ? UCorvainSaveGame::Get(WorldContextObject) : nullptr;
	if (SaveGame == nullptr)
	{
		return 0;
	}
	const FName RecordName = Biome == EBiome::NoBiome ? FName(TEXT("Death")) : FName(TEXT("Death_") + UBiomeManager::GetBiomeNameStringFromId(Biome));
	const FPersistentThingStatistics* Record = SaveGame->Stats.FindThingStats(RecordName);
	return Record ? Record->Counter : 0;
}

void UCorvainGameplayStatics::PrunePersistentStatisticsDataPoints(const UObject* WorldContextObject)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject))
	{
		SaveGame->Stats.PruneThingStatsDataPoints();
	}
}

UShipLogEntry* UCorvainGameplayStatics::GetShipLogEntry(const UObject* WorldContextObject, FName Name)
{
	return FindShipLogEntry(LoadedShipLog(WorldContextObject), Name);
}

UShipLogEntry* UCorvainGameplayStatics::GetThingShipLogEntry(UObject* Thing)
{
	return GetThingCDOShipLogEntry(Thing, Thing);
}

UShipLogEntry* UCorvainGameplayStatics::GetThingCDOShipLogEntry(const UObject* WorldContextObject, UObject* Thing)
{
	const FName Name = GetPersistentNameOrClassName(Thing);
	return Name.IsNone() ? nullptr : FindShipLogEntry(LoadedShipLog(WorldContextObject), Name);
}

void UCorvainGameplayStatics::GetShipLogGroupEntries(const UObject* WorldContextObject, FName GroupName, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries)
{
	TArray<FName> GroupNames;
	if (!GroupName.IsNone())
	{
		GroupNames.Add(GroupName);
	}
	GetMultipleShipLogGroupEntries(WorldContextObject, GroupNames, Count, bNoDuplicates, OutEntries);
}

void UCorvainGameplayStatics::GetMultipleShipLogGroupEntries(const UObject* WorldContextObject, const TArray<FName>& GroupNames, int32 Count, bool bNoDuplicates, TArray<UShipLogEntry*>& OutEntries)
{
	const UShipLogData* ShipLog = LoadedShipLog(WorldContextObject);
	if (ShipLog == nullptr)
	{
		OutEntries.Reset();
		return;
	}
	ShipLog->GetMultipleGroupEntries(GroupNames, Count, bNoDuplicates, OutEntries);
}

USusResSaveGame* UCorvainGameplayStatics::GetSusResSaveGame(const UObject* WorldContextObject)
{
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	return IsValid(GameInstance) ? GameInstance->SusResSaveGame : nullptr;
}

USusResValidSaveGame* UCorvainGameplayStatics::GetSusResValidSaveGame(const UObject* WorldContextObject)
{
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	return IsValid(GameInstance) ? GameInstance->SusResValidSaveGame : nullptr;
}
