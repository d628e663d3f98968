// The ghost manager's streaming step, the corpse cache's retention and the local replay list's
// ranking.
#include "Game/Social/SocialGhostManager.h"

#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Social/SocialRecentCorpseData.h"

// The visited rooms and the trend are updated before the check on spawning, so they stay current
// while no ghost may spawn. The cooldowns, in contrast, stand still during that time.
void USocialGhostManager::TickGhostStreaming(float DeltaTime)
{
	if (!IsValid(RegisteredPlayer) || GhostActorClass.Get() == nullptr || !GhostActorClass.Get()->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	const int32 Room = GetLocalPlayerRoom();
	if (Room >= 0 && !VisitedRoomIndices.Contains(Room))
	{
		VisitedRoomIndices.Add(Room);
	}
	TickTrendingDirection();
	if (!CanSpawnGhosts(false))
	{
		return;
	}
	GhostSpawnCooldown -= DeltaTime;
	if (RequestsInProgress == 0)
	{
		GhostQueryCooldown -= DeltaTime;
	}
	// The spawn cooldown keeps falling below zero, so this is entered every tick until a ghost is
	// spawned or a request starts. The query cooldown is what spaces out the queries.
	if (GhostSpawnCooldown <= 0.f && RequestsInProgress <= 0)
	{
		StreamInNextGhost();
	}
}

void USocialGhostManager::StreamInNextGhost()
{
	FSocialPlayerState& State = SocialManager->GetPlayerState();
	// The first argument is a cut-off time, not an age: at timestamp 1000 with a duration of 300
	// it is 700.
	State.RemoteCorpseCache.CullCorpses(SocialManager->GetTimestamp() - SocialGhostTweakables::CacheDuration.Get(), SocialGhostTweakables::MaxCachedReplays.Get());
	State.LocalCorpseList.RemoveAll([](const FSocialGhostReplay& Replay) { return Replay.Version < FSocialGhostReplay::CurrentVersion; });
	const TArray<int32> Rooms = GetPotentialRooms(false);
	if (Rooms.Num() > 0 && GhostQueryCooldown <= 0.f)
	{
		TryRetrieveAndSpawnFitGhostInPotentitalRooms(Rooms);
	}
}

// Ranks all the replays, first to last, without dropping one. The result points into Replays and
// holds only until that array changes.
TArray<const FSocialGhostReplay*> USocialGhostManager::GenerateReplayRetentionList(const TArray<FSocialGhostReplay>& Replays) const
{
	TArray<const FSocialGhostReplay*> ByDeath;
	for (const FSocialGhostReplay& Replay : Replays)
	{
		ByDeath.Add(&Replay);
	}
	ByDeath.StableSort([](const FSocialGhostReplay& A, const FSocialGhostReplay& B) { return A.TimeOfDeath < B.TimeOfDeath; });
	const int32 Reserved = SocialGhostTweakables::ReservedReplaysSlotsForRecent.Get();
	const bool bReserve = Replays.Num() >= SocialGhostTweakables::MaxReplaysPerSubmission.Get();
	TArray<const FSocialGhostReplay*> Result;
	// Buckets in order of first appearance, so that equal weights keep one order.
	TArray<EBiome> Biomes;
	TMap<EBiome, TArray<const FSocialGhostReplay*>> Buckets;
	for (int32 Position = ByDeath.Num() - 1; Position >= 0; --Position)
	{
		// Positions run from the earliest TimeOfDeath upwards, so the reserved ones are the
		// lowest. With 6 replays and 2 reserved, positions 5 to 2 go into the buckets, and 1 and
		// then 0 become the front of the result.
		if (bReserve && Position < Reserved)
		{
			Result.Add(ByDeath[Position]);
			continue;
		}
		const EBiome Biome = ByDeath[Position]->Biome;
		if (!Buckets.Contains(Biome))
		{
			Biomes.Add(Biome);
		}
		Buckets.FindOrAdd(Biome).Add(ByDeath[Position]);
	}
	// A weight below 1 would never give up its replays: it counts as 1.
	auto Weight = [this](EBiome Biome)
	{
		// A biome without an entry weighs 1, and fractions are cut off, so 2.7 counts as 2. The
		// clamp comes before the cast because a double outside the range of int32 has no defined
		// result.
		const double* Importance = BiomeCorpseRetentionImportance.Find(Biome);
		return FMath::Max(1, Importance != nullptr ? static_cast<int32>(FMath::Clamp(*Importance, -1e9, 1e9)) : 1);
	};
	Biomes.StableSort([&Weight](EBiome A, EBiome B) { return Weight(A) > Weight(B); });
	int32 Left = ByDeath.Num() - Result.Num();
	// Each pass takes up to a biome's weight from its bucket, heaviest biome first. With weights 3
	// and 1 and buckets of 4 and 2, the first pass takes 3 and 1, the second 1 and 1. Since a
	// weight is at least 1, each pass makes progress and the loop ends.
	while (Left > 0)
	{
		for (EBiome Biome : Biomes)
		{
			TArray<const FSocialGhostReplay*>& Bucket = Buckets[Biome];
			for (int32 Taken = 0; Taken < Weight(Biome) && Bucket.Num() > 0; ++Taken, --Left)
			{
				// The buckets were filled from the latest death down, so the end holds the
				// earliest one left.
				Result.Add(Bucket.Pop(false));
			}
		}
	}
	return Result;
}

// Turns the rank into a score: among 5 replays the first scores 5 and the last 1. The replay is
// found by its address, so the ranking must be built from this same array.
double USocialGhostManager::ScoreCorpseReplayForRetaining(int32 Index, const TArray<FSocialGhostReplay>& Replays) const
{
	if (!Replays.IsValidIndex(Index))
	{
		return 0.0;
	}
	const TArray<const FSocialGhostReplay*> Ranking = GenerateReplayRetentionList(Replays);
	const int32 Position = Ranking.IndexOfByKey(&Replays[Index]);
	return Position == INDEX_NONE ? 0.0 : static_cast<double>(Replays.Num() - Position);
}

void USocialGhostManager::CullLocalCorpseList()
{
	TArray<FSocialGhostReplay>& List = SocialManager->GetPlayerState().LocalCorpseList;
	// The ranking is worked out anew after each removal, because the positions and buckets shift
	// with the list.
	while (List.Num() > FMath::Max(0, SocialGhostTweakables::MaxReplaysPerSubmission.Get()))
	{
		// Kept as it is told: the entry that scores highest goes.
		int32 Highest = 0;
		double HighestScore = -1.0;
		for (int32 Index = 0; Index < List.Num(); ++Index)
		{
			const double Score = ScoreCorpseReplayForRetaining(Index, List);
			if (Score > HighestScore)
			{
				HighestScore = Score;
				Highest = Index;
			}
		}
		// Copied first, since the entry is gone after RemoveAt.
		const int64 RoomId = List[Highest].RoomId;
		List.RemoveAt(Highest);
		RecordRoomSubmitted(RoomId);
	}
}

// Rebuilds the statistics from nothing on each call. Room and biome counts go up once per player
// and room, while the average is in corpses per player: two players with 3 and 1 corpses in one
// room give a room count of 2 and an average of 2.
void USocialGhostManager::RecordRecentCorpseData(const FSocialRecentCorpseData& Data)
{
	RecentCorpseRoomsByPlayer.Empty();
	RecentCorpseRoomCounts.Empty();
	RecentCorpseBiomeCounts.Empty();
	RecentCorpseRoomsByCount.Empty();
	RecentCorpseEntryCount = 0;
	RecentCorpseAverage = 0.f;
	for (const TPair<FString, FSocialPlayerCorpseData>& Player : Data.PlayerData)
	{
		int32 PlayerTotal = 0;
		FString Rooms;
		for (const TPair<int64, FSocialCorpseData>& Room : Player.Value.RoomCorpseData)
		{
			PlayerTotal += Room.Value.Corpses.Num();
			const FString RoomName = SocialManager->GetRoomName(Room.Key);
			Rooms += Rooms.IsEmpty() ? RoomName : TEXT(",") + RoomName;
			// Room names are counted without regard to case.
			const FString* Known = RecentCorpseRoomsByCount.FindByPredicate([&RoomName](const FString& Name) { return Name.Equals(RoomName, ESearchCase::IgnoreCase); });
			// The spelling met first becomes the key, so the sort below finds a count for each
			// name in the list.
			const FString Key = Known != nullptr ? *Known : RoomName;
			if (Known == nullptr)
			{
				RecentCorpseRoomsByCount.Add(RoomName);
			}
			++RecentCorpseRoomCounts.FindOrAdd(Key);
			++RecentCorpseEntryCount;
			FString Biome;
			FString RoomPart;
			// Names without a dot have no biome part to split off and are left out of the biome
			// counts.
			if (RoomName.Contains(TEXT(".")))
			{
				UCorvainSocialManager::SplitRoomName(RoomName, Biome, RoomPart);
				++RecentCorpseBiomeCounts.FindOrAdd(Biome);
			}
		}
		RecentCorpseAverage += static_cast<float>(PlayerTotal);
		const FString Username = SocialManager->ResolveUsername(Player.Key);
		RecentCorpseRoomsByPlayer.Add(Username.IsEmpty() ? Player.Key : Username, Rooms);
	}
	RecentCorpseAverage = Data.PlayerData.Num() > 0 ? RecentCorpseAverage / static_cast<float>(Data.PlayerData.Num()) : 0.f;
	RecentCorpseRoomsByCount.StableSort([this](const FString& A, const FString& B) { return RecentCorpseRoomCounts[A] > RecentCorpseRoomCounts[B]; });
}
