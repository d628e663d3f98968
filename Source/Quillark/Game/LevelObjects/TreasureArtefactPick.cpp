#include "Game/LevelObjects/TreasureArtefactPick.h"

#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/Spawning/RoomOverseer.h"

ATreasureArtefactPick::ATreasureArtefactPick()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
}

int32 ATreasureArtefactPick::PickIndex(int32 MapSeed, int32 RoomIndex, int32 Count)
{
	if (Count <= 0)
	{
		return INDEX_NONE;
	}
	// The seed spread over the word, the room's index mixed in and the whole finalised with a
	// full avalanche (the 32-bit finaliser of the Murmur hash): neighbouring rooms of one map,
	// and one room over neighbouring seeds, land on unrelated candidates.
	uint32 Mixed = (static_cast<uint32>(MapSeed) * 0x9E3779B1u) ^ static_cast<uint32>(RoomIndex);
	Mixed ^= Mixed >> 16;
	Mixed *= 0x85EBCA6Bu;
	Mixed ^= Mixed >> 13;
	Mixed *= 0xC2B2AE35u;
	Mixed ^= Mixed >> 16;
	return static_cast<int32>(Mixed % static_cast<uint32>(Count));
}

TArray<AArtefactCollectible*> ATreasureArtefactPick::FindCandidates() const
{
	TArray<AArtefactCollectible*> Candidates;
	const ULevel* Level = GetLevel();
	if (Level == nullptr)
	{
		return Candidates;
	}
	const float RadiusSquared = FMath::Square(CandidateRadius);
	for (AActor* Actor : Level->Actors)
	{
		AArtefactCollectible* Artefact = Cast<AArtefactCollectible>(Actor);
		if (IsValid(Artefact) && !Artefact->IsActorBeingDestroyed() && FVector::DistSquared(Artefact->GetActorLocation(), GetActorLocation()) <= RadiusSquared)
		{
			Candidates.Add(Artefact);
		}
	}
	Candidates.Sort([](const AArtefactCollectible& A, const AArtefactCollectible& B) { return A.GetName() < B.GetName(); });
	return Candidates;
}

void ATreasureArtefactPick::BeginPlay()
{
	Super::BeginPlay();
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const ALevelGenBaseActor* LevelGen = Biomes != nullptr ? Biomes->GetBiomeLevelGen(Biomes->GetCurrentBiome()) : nullptr;
	const int32 MapSeed = LevelGen != nullptr ? LevelGen->GetMapSeed() : 0;
	const int32 Room = ARoomOverseer::GetActorRoomIndex(this, INDEX_NONE);
	const TArray<AArtefactCollectible*> Candidates = FindCandidates();
	const int32 Keep = PickIndex(MapSeed, FMath::Max(Room, 0), Candidates.Num());
	for (int32 Index = 0; Index < Candidates.Num(); ++Index)
	{
		if (Index == Keep)
		{
			Kept = Candidates[Index];
			continue;
		}
		// Each peer removes its own copies of the same candidates: the choice is made alike
		// everywhere, and a client's copy of a level's pickup is its own to remove.
		Candidates[Index]->Destroy(true);
	}
}
