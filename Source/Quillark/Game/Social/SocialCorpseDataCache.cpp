/*
 * Keeps corpses grouped by room and limits them in two ways: a cull over all rooms by age and by
 * number of held replays, and a trim of one room as corpses are added. The cull's count removes
 * only corpses whose replay is held, the trim only those without one. Both go by the retrieved
 * timestamp, which adding sets. Emptied rooms stay in the map.
 */
#include "Game/Social/SocialCorpseDataCache.h"

namespace
{
	// Where the corpse with replay bytes retrieved longest ago lies; false when there is none.
	bool FindOldestRetrieved(const TMap<int64, FSocialRoomCorpseData>& Rooms, int64& OutRoom, int32& OutIndex, int32& OutCount)
	{
		OutCount = 0;
		double Oldest = 0.0;
		for (const TPair<int64, FSocialRoomCorpseData>& Room : Rooms)
		{
			for (int32 Index = 0; Index < Room.Value.Corpses.Num(); ++Index)
			{
				const FSocialCorpse& Corpse = Room.Value.Corpses[Index];
				if (!Corpse.GhostRetrieved)
				{
					continue;
				}
				// The first met of equal times goes.
				if (OutCount == 0 || Corpse.RetrievedTimestamp < Oldest)
				{
					Oldest = Corpse.RetrievedTimestamp;
					OutRoom = Room.Key;
					OutIndex = Index;
				}
				++OutCount;
			}
		}
		return OutCount > 0;
	}
}

void FSocialCorpseDataCache::CullCorpses(double Cutoff, int32 MaxCount)
{
	// A negative cutoff skips the age pass; otherwise it removes corpses with and without replays
	// alike.
	if (Cutoff >= 0.0)
	{
		for (TPair<int64, FSocialRoomCorpseData>& Room : Rooms)
		{
			Room.Value.Corpses.RemoveAll([Cutoff](const FSocialCorpse& Corpse) { return Corpse.RetrievedTimestamp <= Cutoff; });
		}
	}
	int64 RoomId = 0;
	int32 Index = 0;
	int32 Count = 0;
	// Each removal shifts the indices behind it, so the search starts afresh. With five held
	// replays and a maximum of three, it removes two.
	while (FindOldestRetrieved(Rooms, RoomId, Index, Count) && Count > MaxCount)
	{
		Rooms[RoomId].Corpses.RemoveAt(Index);
	}
}

void FSocialCorpseDataCache::AddCorpses(int64 RoomId, const TArray<FSocialCorpse>& Corpses, double Time, int32 MaxPerRoom)
{
	for (const FSocialCorpse& Given : Corpses)
	{
		FSocialRoomCorpseData& Room = Rooms.FindOrAdd(RoomId);
		Room.RoomId = RoomId;
		FSocialCorpse* Listed = Room.Corpses.FindByPredicate([&Given](const FSocialCorpse& Corpse) { return Corpse.Id.Equals(Given.Id, ESearchCase::IgnoreCase); });
		if (Listed != nullptr)
		{
			// Only the replay fields and the time are renewed, so the shown time, the reply and
			// the unsupported mark survive when a corpse is given again.
			Listed->GhostAvailable = Given.GhostAvailable;
			Listed->GhostRetrieved = Given.GhostRetrieved;
			Listed->GhostReplay = Given.GhostReplay;
			Listed->RetrievedTimestamp = Time;
			continue;
		}
		TrimRoom(RoomId, MaxPerRoom - 1);
		FSocialCorpse& Added = Rooms.FindOrAdd(RoomId).Corpses.Add_GetRef(Given);
		Added.RetrievedTimestamp = Time;
	}
}

void FSocialCorpseDataCache::TrimRoom(int64 RoomId, int32 Limit)
{
	FSocialRoomCorpseData* Room = Rooms.Find(RoomId);
	if (Room == nullptr)
	{
		return;
	}
	TArray<FSocialCorpse>& Corpses = Room->Corpses;
	// The emptiness test ends the loop for a limit of zero or less.
	while (Corpses.Num() > 0 && Corpses.Num() >= Limit)
	{
		int32 Oldest = INDEX_NONE;
		for (int32 Index = 0; Index < Corpses.Num(); ++Index)
		{
			if (!Corpses[Index].GhostRetrieved && (Oldest == INDEX_NONE || Corpses[Index].RetrievedTimestamp < Corpses[Oldest].RetrievedTimestamp))
			{
				Oldest = Index;
			}
		}
		// Only corpses with held replays are left, and these are not given up here even if the
		// room stays at or over the limit.
		if (Oldest == INDEX_NONE)
		{
			return;
		}
		Corpses.RemoveAtSwap(Oldest, 1, false);
	}
}

void FSocialCorpseDataCache::PurgeUnretrievedCorpses()
{
	for (TPair<int64, FSocialRoomCorpseData>& Room : Rooms)
	{
		TArray<FSocialCorpse>& Corpses = Room.Value.Corpses;
		for (int32 Index = 0; Index < Corpses.Num();)
		{
			if (!Corpses[Index].GhostRetrieved && Corpses[Index].GhostLastShownTimestamp == 0.0)
			{
				// The moved corpse is looked at next.
				Corpses.RemoveAtSwap(Index, 1, false);
			}
			else
			{
				++Index;
			}
		}
	}
}

bool FSocialCorpseDataCache::IsUnshown(const FSocialCorpse& Corpse)
{
	return Corpse.GhostAvailable && Corpse.GhostLastShownTimestamp == 0.0 && !Corpse.UnsupportedReplay;
}

// Asking about an unknown room adds an empty entry for it, so this must not be called while
// iterating over the map.
bool FSocialCorpseDataCache::HasUnshownGhostInRoom(int64 RoomId)
{
	return FindOrAddRoomCorpses(RoomId).Corpses.ContainsByPredicate(&FSocialCorpseDataCache::IsUnshown);
}

FSocialRoomCorpseData& FSocialCorpseDataCache::FindOrAddRoomCorpses(int64 RoomId)
{
	FSocialRoomCorpseData& Room = Rooms.FindOrAdd(RoomId);
	Room.RoomId = RoomId;
	return Room;
}

int32 FSocialCorpseDataCache::GetCorpseCount() const
{
	int32 Count = 0;
	for (const TPair<int64, FSocialRoomCorpseData>& Room : Rooms)
	{
		Count += Room.Value.Corpses.Num();
	}
	return Count;
}

int64 FSocialCorpseDataCache::GetApproximateSize() const
{
	int64 Size = 0;
	for (const TPair<int64, FSocialRoomCorpseData>& Room : Rooms)
	{
		for (const FSocialCorpse& Corpse : Room.Value.Corpses)
		{
			// Ids of 10 and 20 characters with a 1000-byte replay count as 128 + 60 + 1000 = 1188.
			Size += 128 + 2 * (Corpse.Id.Len() + Corpse.PayloadId.Len()) + Corpse.GhostReplay.Num();
		}
	}
	return Size;
}
