#include "Game/LevelGen/LevelGenNetworkActor.h"

#include "Engine/World.h"
#include "Misc/Crc.h"
#include "Net/UnrealNetwork.h"

ALevelGenNetworkActor::ALevelGenNetworkActor()
{
	bReplicates = true;
	bAlwaysRelevant = true;
}

uint32 ALevelGenNetworkActor::GetStrHash(const FString& Name)
{
	// Hashed as two bytes per character whatever the platform's character width, so peers agree.
	TArray<uint16> Units;
	Units.Reserve(Name.Len());
	for (const TCHAR Character : Name)
	{
		Units.Add(static_cast<uint16>(Character));
	}
	return FCrc::MemCrc32(Units.GetData(), Units.Num() * static_cast<int32>(sizeof(uint16)), 0);
}

void ALevelGenNetworkActor::AddCachedLevelLoad(int32 RoomIndex, const FString& LevelName, bool bLoad)
{
	GetOrCreateCacheEntry(RoomIndex, LevelName).bLoadLevel = bLoad;
}

void ALevelGenNetworkActor::AddCachedLevelShow(int32 RoomIndex, const FString& LevelName, bool bShow)
{
	FLevelLoadNetworkCacheEntry& Entry = GetOrCreateCacheEntry(RoomIndex, LevelName);
	Entry.bShowLevel = bShow;
	Entry.bFullyCalculated = true;
}

bool ALevelGenNetworkActor::ShouldLoadLevel(int32 RoomIndex, const FString& LevelName) const
{
	const FLevelLoadNetworkCacheEntry* Entry = GetCacheEntry(RoomIndex, LevelName);
	return Entry == nullptr || Entry->bLoadLevel;
}

bool ALevelGenNetworkActor::ShouldShowLevel(int32 RoomIndex, const FString& LevelName) const
{
	const FLevelLoadNetworkCacheEntry* Entry = GetCacheEntry(RoomIndex, LevelName);
	return Entry == nullptr || Entry->bShowLevel;
}

bool ALevelGenNetworkActor::CanLoadRoom(int32 RoomIndex) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr || World->bIsTearingDown || World->GetNetMode() != NM_Client)
	{
		return true;
	}
	const FLevelLoadNetworkCacheEntry* Entry = CachedLevelLoadsAndShows.FindByPredicate([RoomIndex](const FLevelLoadNetworkCacheEntry& Candidate) { return Candidate.RoomIndex == RoomIndex; });
	return Entry != nullptr && Entry->bFullyCalculated;
}

void ALevelGenNetworkActor::InvalidateCachedRoom(int32 RoomIndex)
{
	for (FLevelLoadNetworkCacheEntry& Entry : CachedLevelLoadsAndShows)
	{
		Entry.bFullyCalculated = Entry.RoomIndex == RoomIndex ? false : Entry.bFullyCalculated;
	}
}

const FLevelLoadNetworkCacheEntry* ALevelGenNetworkActor::GetCacheEntry(int32 RoomIndex, const FString& LevelName) const
{
	const uint32 Hash = GetStrHash(LevelName);
	return CachedLevelLoadsAndShows.FindByPredicate([RoomIndex, Hash](const FLevelLoadNetworkCacheEntry& Entry) { return Entry.RoomIndex == RoomIndex && Entry.LevelNameHash == Hash; });
}

FLevelLoadNetworkCacheEntry& ALevelGenNetworkActor::GetOrCreateCacheEntry(int32 RoomIndex, const FString& LevelName)
{
	if (const FLevelLoadNetworkCacheEntry* Entry = GetCacheEntry(RoomIndex, LevelName))
	{
		return const_cast<FLevelLoadNetworkCacheEntry&>(*Entry);
	}
	FLevelLoadNetworkCacheEntry& Entry = CachedLevelLoadsAndShows.AddDefaulted_GetRef();
	Entry.RoomIndex = RoomIndex;
	Entry.LevelNameHash = GetStrHash(LevelName);
	return Entry;
}

void ALevelGenNetworkActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ALevelGenNetworkActor, CachedLevelLoadsAndShows);
}
