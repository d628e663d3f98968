// The challenge play mode's fallen corpses: other competitors' bodies picked from the challenge's
// boards (friends first, then everyone), spread out, placed in this level and spawned as the
// player comes next to their rooms.
#include "Game/Social/SocialChallengeGameMode.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeFallenCorpse.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialChallengeTweakables.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
	// A component this small is the origin: a run that ended nowhere.
	constexpr double NoCorpseLocation = 0.0001;
	// Rooms are never this large: a stored relative location beyond it is not a room's.
	constexpr double MaxRelativeCoordinate = 1.0e6;
	// Slack around the map's box for a body that fell a little outside a room's mesh.
	constexpr double MapBoundsSlack = 1000.0;
	constexpr ECollisionChannel CorpseGroundChannel = static_cast<ECollisionChannel>(21);
	constexpr double TraceRaise = 50.0;
	constexpr double TraceDrop = 1000.0;
	constexpr double SpawnRaise = 30.0;

	bool IsFiniteCorpseLocation(const FVector& Location)
	{
		return std::isfinite(Location.X) && std::isfinite(Location.Y) && std::isfinite(Location.Z);
	}

	bool IsPlausibleRelativeLocation(const FVector& Location)
	{
		return IsFiniteCorpseLocation(Location) && FMath::Abs(Location.X) <= MaxRelativeCoordinate && FMath::Abs(Location.Y) <= MaxRelativeCoordinate
			&& FMath::Abs(Location.Z) <= MaxRelativeCoordinate;
	}
}

bool USocialChallengeGameMode::IsCorpseCandidate(const FSocialChallengeScore& Row, const TSet<FString>& TakenAccounts)
{
	const FVector& Location = Row.AdditionaData.CorpseLocation;
	const bool bSomewhere = FMath::Abs(Location.X) > NoCorpseLocation || FMath::Abs(Location.Y) > NoCorpseLocation || FMath::Abs(Location.Z) > NoCorpseLocation;
	return Row.AdditionaData.FinishType == EChallengeFinishType::Died && bSomewhere && !TakenAccounts.Contains(Row.AccountId);
}

void USocialChallengeGameMode::CalculateFallenCorpses()
{
	USocialChallengeManager* Manager = ChallengeManager;
	const int32 MaxCorpses = SocialChallengeTweakables::MaxCorpses.Get();
	const ESocialScoreFilter Filter = bFriendsCorpsePass ? ESocialScoreFilter::Friends : ESocialScoreFilter::Global;
	const FSocialChallengeScoreCache* Cache = Manager != nullptr ? Manager->GetChallengeScores(GetActiveScoreId(), Filter) : nullptr;
	if (Cache != nullptr)
	{
		TSet<FString> Taken;
		for (const FSocialChallengeFallenCorpseRecord& Record : FallenCorpseRecords)
		{
			Taken.Add(Record.Score.AccountId);
		}
		TArray<FSocialChallengeScore> Candidates;
		for (const TPair<int64, FSocialChallengeScore>& Pair : Cache->Rankings)
		{
			FSocialChallengeScore Row;
			if (Cache->GetScoreAtRank(Pair.Key, Row) && IsCorpseCandidate(Row, Taken) && IsPlausibleRelativeLocation(Row.AdditionaData.CorpseLocation))
			{
				Taken.Add(Row.AccountId);
				Candidates.Add(MoveTemp(Row));
			}
		}
		ResolveRelativeCorpseLocations(Candidates);
		// Each candidate's distance to the nearest body chosen, kept as bodies are added: one pass
		// over the candidates a choice, not one over every pair.
		TArray<double> Nearest;
		Nearest.Init(std::numeric_limits<double>::infinity(), Candidates.Num());
		for (int32 Index = 0; Index < Candidates.Num(); ++Index)
		{
			for (const FSocialChallengeFallenCorpseRecord& Record : FallenCorpseRecords)
			{
				Nearest[Index] = FMath::Min(Nearest[Index], static_cast<double>(FVector::Dist(Candidates[Index].AdditionaData.CorpseLocation, Record.Score.AdditionaData.CorpseLocation)));
			}
		}
		TArray<bool> Chosen;
		Chosen.Init(false, Candidates.Num());
		for (int32 Left = Candidates.Num(); Left > 0 && FallenCorpseRecords.Num() < MaxCorpses; --Left)
		{
			// The candidate farthest from every body already chosen; the first on a tie.
			int32 Best = INDEX_NONE;
			for (int32 Index = 0; Index < Candidates.Num(); ++Index)
			{
				if (!Chosen[Index] && (Best == INDEX_NONE || Nearest[Index] > Nearest[Best]))
				{
					Best = Index;
				}
			}
			Chosen[Best] = true;
			const FVector Location = Candidates[Best].AdditionaData.CorpseLocation;
			FSocialChallengeFallenCorpseRecord& Added = FallenCorpseRecords.AddDefaulted_GetRef();
			Added.RoomIndex = GetCorpseRoomIndex(Location);
			Added.Score = MoveTemp(Candidates[Best]);
			for (int32 Index = 0; Index < Candidates.Num(); ++Index)
			{
				Nearest[Index] = FMath::Min(Nearest[Index], static_cast<double>(FVector::Dist(Candidates[Index].AdditionaData.CorpseLocation, Location)));
			}
		}
	}
	if (bFriendsCorpsePass)
	{
		bFriendsCorpsePass = false;
		if (Manager != nullptr && FallenCorpseRecords.Num() <= MaxCorpses)
		{
			Manager->RequestScores(GetActiveScoreId(), 0, UCorvainArcadeManager::MaxRowsPerPage, ESocialScoreFilter::Global);
		}
	}
}

int32 USocialChallengeGameMode::GetCorpseRoomIndex(const FVector& Location) const
{
	const ULevelGenMapIngame* Map = UCorvainGameplayStatics::IsGeneratedMap(this) ? UBiomeManager::GetCurrentBiomeMap(this) : nullptr;
	return Map != nullptr ? Map->GetPositionRoomIndex(Location, -1) : -1;
}

void USocialChallengeGameMode::ResolveRelativeCorpseLocations(TArray<FSocialChallengeScore>& Rows)
{
	const ULevelGenMapIngame* Map = UCorvainGameplayStatics::IsGeneratedMap(this) ? UBiomeManager::GetCurrentBiomeMap(this) : nullptr;
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	const FBox MapBounds = Map != nullptr ? Map->GetMapBounds().ExpandBy(MapBoundsSlack) : FBox(ForceInit);
	for (int32 Index = 0; Index < Rows.Num();)
	{
		FSocialChallengeScoreData& Data = Rows[Index].AdditionaData;
		TArray<FTransform> Transforms;
		if (Map != nullptr && Data.CorpseRoomId != -1)
		{
			for (int32 Room = 0; Room < Map->GetRoomCount(); ++Room)
			{
				if (Social != nullptr && Social->GetRoomId(Room) == Data.CorpseRoomId)
				{
					Transforms.Add(Map->GetRoomTransform(Room));
				}
			}
		}
		else
		{
			Transforms.Add(FTransform::Identity);
		}
		if (Transforms.IsEmpty())
		{
			Rows.RemoveAt(Index);
			continue;
		}
		const double Draw = static_cast<double>(std::rand()) / 32767.0;
		const int32 Pick = FMath::Min(Transforms.Num() - 1, static_cast<int32>(Draw * Transforms.Num()));
		const FVector Placed = Transforms[Pick].TransformPosition(Data.CorpseLocation);
		// A row is anyone's: a body placed outside the level's rooms would lie nowhere the player goes.
		if (!IsFiniteCorpseLocation(Placed) || (Map != nullptr && MapBounds.IsValid && !MapBounds.IsInside(Placed)))
		{
			Rows.RemoveAt(Index);
			continue;
		}
		Data.CorpseLocation = Placed;
		++Index;
	}
}

void USocialChallengeGameMode::UpdateFallenCorpses()
{
	if (FallenCorpseRecords.IsEmpty())
	{
		return;
	}
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	const int32 PlayerRoom = Activation != nullptr ? Activation->GetLocalPlayerRoom() : -1;
	ULevelGenMapIngame* Map = UCorvainGameplayStatics::IsGeneratedMap(this) ? UBiomeManager::GetCurrentBiomeMap(this) : nullptr;
	TArray<int32, TInlineAllocator<16>> Rooms;
	if (PlayerRoom >= 0 && Map != nullptr && Map->MapData != nullptr)
	{
		if (const TSet<int32>* Neighbours = Map->MapData->GetRoomNeighbors(PlayerRoom))
		{
			for (const int32 Room : *Neighbours)
			{
				const ALevelGenRoomStreamingActor* Streaming = Map->GetRoomStreamingActor(Room);
				if (Streaming != nullptr && Streaming->IsShown())
				{
					Rooms.Add(Room);
				}
			}
		}
	}
	else
	{
		Rooms.Add(PlayerRoom);
	}
	for (const int32 Room : Rooms)
	{
		for (int32 Index = 0; Index < FallenCorpseRecords.Num();)
		{
			if (FallenCorpseRecords[Index].RoomIndex != Room)
			{
				++Index;
				continue;
			}
			const FSocialChallengeFallenCorpseRecord Record = FallenCorpseRecords[Index];
			FallenCorpseRecords.RemoveAt(Index);
			SpawnFallenCorpse(Record);
		}
	}
}

void USocialChallengeGameMode::SpawnFallenCorpse(const FSocialChallengeFallenCorpseRecord& Record)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	const FVector Location = Record.Score.AdditionaData.CorpseLocation;
	FHitResult Hit;
	if (!World->LineTraceSingleByChannel(Hit, Location + FVector(0.0, 0.0, TraceRaise), Location - FVector(0.0, 0.0, TraceDrop), CorpseGroundChannel))
	{
		return;
	}
	UClass* Class = FallenCorpseActorClass.Get();
	if (Class == nullptr || !Class->IsChildOf(ASocialChallengeFallenCorpse::StaticClass()))
	{
		return;
	}
	const FTransform Transform(FRotator::ZeroRotator, Hit.Location + FVector(0.0, 0.0, SpawnRaise), FVector::OneVector);
	ASocialChallengeFallenCorpse* Corpse = World->SpawnActorDeferred<ASocialChallengeFallenCorpse>(Class, Transform);
	if (Corpse == nullptr)
	{
		return;
	}
	Corpse->SetScore(Record.Score);
	Corpse->FinishSpawning(Transform);
}
