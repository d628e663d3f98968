/*
 * Keeps one load and one show decision per room sublevel, found by room index and a hash of the
 * level name, and replicates the list. The Add methods write entries and the Should methods read
 * them. On a client, look-ups go through a list of indices that passed CheckHostEntries, rebuilt
 * lazily after replication, a change of map or a change in the entry count. The lifecycle
 * overrides keep the actor in its world's register, which FindInWorld queries.
 */
#include "Game/LevelGen/LevelGenNetworkActor.h"

#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenNetworkActorRegister.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Misc/Crc.h"
#include "Net/UnrealNetwork.h"

ALevelGenNetworkActor::ALevelGenNetworkActor()
{
	bReplicates = true;
	// Relevant whatever the distance, so a client also gets decisions for rooms far from its
	// player.
	bAlwaysRelevant = true;
}

void ALevelGenNetworkActor::PostActorCreated()
{
	Super::PostActorCreated();
	// Actors loaded with a level get no PostActorCreated call, so the later hooks join too. The
	// register ignores an actor it already holds, which makes the repeats harmless.
	JoinRegister();
}

void ALevelGenNetworkActor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	JoinRegister();
}

void ALevelGenNetworkActor::BeginPlay()
{
	Super::BeginPlay();
	JoinRegister();
}

void ALevelGenNetworkActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	LeaveRegister();
	Super::EndPlay(EndPlayReason);
}

void ALevelGenNetworkActor::Destroyed()
{
	// An actor destroyed before it began play gets no EndPlay, so it leaves here. After EndPlay,
	// this second removal finds nothing to do.
	LeaveRegister();
	Super::Destroyed();
}

void ALevelGenNetworkActor::JoinRegister()
{
	if (ULevelGenNetworkActorRegister* Register = ULevelGenNetworkActorRegister::Get(this))
	{
		Register->Add(this);
	}
}

void ALevelGenNetworkActor::LeaveRegister() const
{
	if (ULevelGenNetworkActorRegister* Register = ULevelGenNetworkActorRegister::Get(this))
	{
		Register->Remove(this);
	}
}

ALevelGenNetworkActor* ALevelGenNetworkActor::FindInWorld(const UWorld* World)
{
	ULevelGenNetworkActorRegister* Register = World != nullptr ? ULevelGenNetworkActorRegister::Get(World) : nullptr;
	return Register != nullptr ? Register->FindFirst() : nullptr;
}

// Case counts: names that differ only in case get different hashes. The terminator is not hashed,
// so "Ab" is hashed as four bytes.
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
	// Does not mark the entry complete; only the show decision does that. Record the load first,
	// or a completed new entry still says not to load.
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
	// A client also gets true for an entry that failed the checks; CanLoadRoom is what makes a
	// room wait.
	return Entry == nullptr || Entry->bShowLevel;
}

bool ALevelGenNetworkActor::CanLoadRoom(int32 RoomIndex) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr || World->bIsTearingDown || World->GetNetMode() != NM_Client)
	{
		return true;
	}
	for (const int32 Index : GetUsableEntries())
	{
		if (CachedLevelLoadsAndShows[Index].RoomIndex == RoomIndex)
		{
			// The room's first usable entry answers for it; with none, a client keeps waiting.
			return CachedLevelLoadsAndShows[Index].bFullyCalculated;
		}
	}
	return false;
}

void ALevelGenNetworkActor::InvalidateCachedRoom(int32 RoomIndex)
{
	for (FLevelLoadNetworkCacheEntry& Entry : CachedLevelLoadsAndShows)
	{
		// Only completeness is withdrawn. The old load and show flags stay readable until the Add
		// methods overwrite them.
		Entry.bFullyCalculated = Entry.RoomIndex == RoomIndex ? false : Entry.bFullyCalculated;
	}
}

const FLevelLoadNetworkCacheEntry* ALevelGenNetworkActor::GetCacheEntry(int32 RoomIndex, const FString& LevelName) const
{
	const uint32 Hash = GetStrHash(LevelName);
	if (!IsClientCopy())
	{
		return CachedLevelLoadsAndShows.FindByPredicate([RoomIndex, Hash](const FLevelLoadNetworkCacheEntry& Entry) { return Entry.RoomIndex == RoomIndex && Entry.LevelNameHash == Hash; });
	}
	for (const int32 Index : GetUsableEntries())
	{
		const FLevelLoadNetworkCacheEntry& Entry = CachedLevelLoadsAndShows[Index];
		if (Entry.RoomIndex == RoomIndex && Entry.LevelNameHash == Hash)
		{
			return &Entry;
		}
	}
	return nullptr;
}

void ALevelGenNetworkActor::UseMap(const ULevelGenMap* Map)
{
	// Naming the same map again keeps the checked list, so repeated calls cost no new check.
	if (ClientMap.Get() != Map)
	{
		ClientMap = Map;
		bEntriesChecked = false;
	}
}

bool ALevelGenNetworkActor::IsClientCopy() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->GetNetMode() == NM_Client;
}

void ALevelGenNetworkActor::OnRep_CachedLevelLoadsAndShows()
{
	// An update can change entries without changing their number, so the count comparison in
	// GetUsableEntries would miss it.
	bEntriesChecked = false;
}

const TArray<int32>& ALevelGenNetworkActor::GetUsableEntries() const
{
	// The count catches entries appended locally, which do not reset the flag.
	if (!bEntriesChecked || CheckedEntryCount != CachedLevelLoadsAndShows.Num())
	{
		CheckHostEntries();
	}
	return UsableEntries;
}

void ALevelGenNetworkActor::CheckHostEntries() const
{
	UsableEntries.Reset();
	bEntriesChecked = true;
	CheckedEntryCount = CachedLevelLoadsAndShows.Num();
	const ULevelGenMap* Map = ClientMap.Get();
	const bool bTrusted = !IsClientCopy();
	TMap<int32, int32> EntriesPerRoom;
	for (int32 Index = 0; Index < CachedLevelLoadsAndShows.Num(); ++Index)
	{
		const FLevelLoadNetworkCacheEntry& Entry = CachedLevelLoadsAndShows[Index];
		if (bTrusted)
		{
			UsableEntries.Add(Index);
			continue;
		}
		// The index came over the network, so it is range-checked before it reaches Rooms. Without
		// a map each entry is skipped.
		const ULevelGenRoomInfo* Room = Map != nullptr && Map->Rooms.IsValidIndex(Entry.RoomIndex) ? Map->Rooms[Entry.RoomIndex].Room : nullptr;
		if (Room == nullptr)
		{
			continue;
		}
		// A room with two SubLevelInfos and one NeverLODSubLevelInfos may have 4 entries; a fifth
		// is dropped.
		const int32 Sublevels = 1 + Room->SubLevelInfos.Num() + Room->NeverLODSubLevelInfos.Num();
		int32& Seen = EntriesPerRoom.FindOrAdd(Entry.RoomIndex);
		// Compared with accepted entries only. A duplicate is skipped before Seen grows, so it
		// uses up none of the room's allowance.
		const bool bDuplicate = UsableEntries.ContainsByPredicate([this, &Entry](int32 Earlier) {
			return CachedLevelLoadsAndShows[Earlier].RoomIndex == Entry.RoomIndex && CachedLevelLoadsAndShows[Earlier].LevelNameHash == Entry.LevelNameHash;
		});
		if (bDuplicate || Seen >= Sublevels)
		{
			continue;
		}
		++Seen;
		UsableEntries.Add(Index);
	}
}

FLevelLoadNetworkCacheEntry& ALevelGenNetworkActor::GetOrCreateCacheEntry(int32 RoomIndex, const FString& LevelName)
{
	if (const FLevelLoadNetworkCacheEntry* Entry = GetCacheEntry(RoomIndex, LevelName))
	{
		// The entry lives in this non-const object's own array, so casting away the const
		// look-up's qualifier is legal.
		return const_cast<FLevelLoadNetworkCacheEntry&>(*Entry);
	}
	// The reference points into the array and holds only until the next append, which may move the
	// entries.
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
