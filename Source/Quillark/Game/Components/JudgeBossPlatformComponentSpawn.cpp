// The platform grid, the players over it and the spawning of platforms from the pool.
#include "Game/Components/JudgeBossPlatformComponent.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/JudgeBossPlatformOscillationComponent.h"
#include "Game/Components/JudgeBossTweakables.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
// The C runtime's draw of an index below Count (0 for none).
int32 RandIndex(int32 Count)
{
	// FRand can return exactly 1, so the product can reach Count and has to be cut to the last
	// index: with Count 4, a draw of 0.8 gives 3, and a draw of 1 gives 4, which becomes 3.
	return Count <= 0 ? 0 : FMath::Min(static_cast<int32>(FMath::FRand() * Count), Count - 1);
}


// Z plays no part in naming a cell.
bool SameCell(const FIntVector& A, const FIntVector& B)
{
	return A.X == B.X && A.Y == B.Y;
}
}

// Inverse of the placement in SpawnPlatform, which rotates a grid point by the component and adds
// GridOrigin. The two must change together.
FVector UJudgeBossPlatformComponent::WorldToGrid(const FVector& Point) const
{
	return GetComponentQuat().UnrotateVector(Point - GridOrigin);
}

FIntVector UJudgeBossPlatformComponent::GetCell(const FVector& GridPoint) const
{
	// Floors instead of truncating, so cells keep their full width below zero: with a grid size of
	// 100, -50 falls in cell -1, where a plain cast would put it in cell 0.
	return FIntVector(FMath::FloorToInt(GridPoint.X / PlatformsGridSize), FMath::FloorToInt(GridPoint.Y / PlatformsGridSize), 0);
}

FVector UJudgeBossPlatformComponent::GetCellCentre(const FIntVector& Cell) const
{
	return FVector((Cell.X + 0.5f) * PlatformsGridSize, (Cell.Y + 0.5f) * PlatformsGridSize, 0.f);
}

bool UJudgeBossPlatformComponent::HasActiveEntryAt(const FIntVector& Cell) const
{
	// An entry whose actor is gone no longer holds its cell.
	return ActivePlatforms.ContainsByPredicate([&Cell](const FJudgeBossPlatformData& Entry) { return IsValid(Entry.Platform) && SameCell(Entry.GridIndex, Cell); });
}

// Position is in grid space. Height is ignored, so an occluder acts as an endless upright
// cylinder.
bool UJudgeBossPlatformComponent::IsOccluded(const FVector& Position) const
{
	// Measured from the cell's far corner (centre plus half a cell on both axes), as content was
	// tuned against.
	const float Half = PlatformsGridSize * 0.5f;
	for (const FJudgeBossOcclusionData& Occluder : Occluders)
	{
		if (!IsValid(Occluder.Occluder))
		{
			continue;
		}
		const USceneComponent* Root = Occluder.Occluder->GetRootComponent();
		// The offset turns with the occluder but is not scaled by it. Without a root component it
		// is taken as a world position.
		const FVector Point = Root != nullptr ? Root->GetComponentQuat().RotateVector(Occluder.ActorSpaceOffset) + Root->GetComponentLocation() : Occluder.ActorSpaceOffset;
		const FVector Q = WorldToGrid(Point);
		if (FMath::Square(Q.X - Position.X - Half) + FMath::Square(Q.Y - Position.Y - Half) < FMath::Square(Occluder.Radius))
		{
			return true;
		}
	}
	return false;
}

void UJudgeBossPlatformComponent::DetectPlayersGround(const TMap<AActor*, int32>& EntryByPlatform)
{
	// The copy has to be made before the reset, as landings and departures are found by comparing
	// the two maps.
	const TMap<APlayerCharacter*, AActor*> Previous = PlayersOnPlatform;
	PlayersOnPlatform.Reset();
	PlayersOnActor.Reset();
	FVector Sum = FVector::ZeroVector;
	int32 Counted = 0;
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		Sum += It->GetActorLocation();
		++Counted;
		DetectPlayerGround(*It, EntryByPlatform, Previous);
	}
	for (const TPair<APlayerCharacter*, AActor*>& Was : Previous)
	{
		// A player who moved straight to another platform is in the new map, and
		// DetectPlayerGround has already announced that departure, so it is not sent twice.
		if (!PlayersOnPlatform.Contains(Was.Key))
		{
			OnPlayerLeft.Broadcast(Was.Value, Was.Key);
		}
	}
	if (bUsePlayersAsSpawnPivot && Counted > 0)
	{
		const FVector Average = WorldToGrid(Sum / Counted);
		// The pivot snaps to a cell's low corner, so cell centres added to it stay on the grid:
		// with a size of 100, an average of 250 gives 200. With no players the last pivot stays.
		SpawnPivot = FVector(FMath::FloorToFloat(Average.X / PlatformsGridSize) * PlatformsGridSize, FMath::FloorToFloat(Average.Y / PlatformsGridSize) * PlatformsGridSize, 0.f);
	}
}

void UJudgeBossPlatformComponent::DetectPlayerGround(APlayerCharacter* Player, const TMap<AActor*, int32>& EntryByPlatform, const TMap<APlayerCharacter*, AActor*>& Previous)
{
	const FVector From = Player->GetActorLocation();
	FHitResult Hit;
	const FCollisionQueryParams Params(TEXT("DetectPlayersGround"), false, Player);
	const bool bHit = GetWorld()->SweepSingleByChannel(Hit, From, From - FVector(0.f, 0.f, PlatformShearchDistance), FQuat::Identity, PlatformSearchTraceChannel,
		FCollisionShape::MakeSphere(PlatformShearchRadius), Params);
	if (bHit && IsValid(Hit.GetActor()))
	{
		PlayersOnActor.Add(Player, Hit.GetActor());
		// The sweep may hit something attached to a platform, so the search climbs the attachment
		// chain and stops at the first actor that has an entry.
		for (AActor* Candidate = Hit.GetActor(); Candidate != nullptr; Candidate = Candidate->GetAttachParentActor())
		{
			const int32* Index = EntryByPlatform.Find(Candidate);
			if (Index == nullptr)
			{
				continue;
			}
			PlayersOnPlatform.Add(Player, Candidate);
			// The map holds positions in ActivePlatforms, so it must match the array as it stands
			// during this call.
			ActivePlatforms[*Index].bPlayerOnPlatform = true;
			AActor* const* Was = Previous.Find(Player);
			// Staying on the same platform broadcasts nothing. A change sends the departure before
			// the landing.
			if (Was == nullptr || *Was != Candidate)
			{
				if (Was != nullptr)
				{
					OnPlayerLeft.Broadcast(*Was, Player);
				}
				OnPlayerLanded.Broadcast(Candidate, Player);
			}
			break;
		}
	}
	// Stored for airborne players too, so ChooseCellForPlayer has a cell for them.
	PlayerToGridIndexMap.Add(Player, GetCell(WorldToGrid(From)));
}

// Returns a cell whose platform is too low, or an empty cell with bOutFree set. InvalidGridIndex
// means there is no record of the player, a usable platform exists, or no cell qualifies.
FIntVector UJudgeBossPlatformComponent::ChooseCellForPlayer(APlayerCharacter* Player, float PlayerZ, bool& bOutFree) const
{
	bOutFree = false;
	const FIntVector* Cell = PlayerToGridIndexMap.Find(Player);
	if (Cell == nullptr)
	{
		return InvalidGridIndex;
	}
	// The row in front of the player, on the grid's -X side.
	const FIntVector Candidates[] = {FIntVector(Cell->X - 1, Cell->Y - 1, 0), FIntVector(Cell->X - 1, Cell->Y, 0), FIntVector(Cell->X - 1, Cell->Y + 1, 0)};
	const AActor* Found[3] = {nullptr, nullptr, nullptr};
	const float Low = PlayerZ + JudgeBossTweakables::PlayerIdealPlatformHeightMin.Get();
	const float High = PlayerZ + JudgeBossTweakables::PlayerIdealPlatformHeightMax.Get();
	for (const FJudgeBossPlatformData& Entry : ActivePlatforms)
	{
		for (int32 Index = 0; Index < 3; ++Index)
		{
			if (!SameCell(Entry.GridIndex, Candidates[Index]) || !IsValid(Entry.Platform))
			{
				continue;
			}
			const float Z = Entry.Platform->GetActorLocation().Z;
			if (Z >= Low && Z <= High)
			{
				// A usable platform is in front already.
				return InvalidGridIndex;
			}
			// A platform above High is kept here as well: it is never picked as Best, yet its cell
			// does not count as empty.
			Found[Index] = Entry.Platform;
		}
	}
	int32 Best = INDEX_NONE;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Picks the highest platform below the band, the one with the least way to climb. With Low
		// at -1000, one at -1500 beats one at -3000.
		if (Found[Index] != nullptr && Found[Index]->GetActorLocation().Z < Low && (Best == INDEX_NONE || Found[Index]->GetActorLocation().Z > Found[Best]->GetActorLocation().Z))
		{
			Best = Index;
		}
	}
	if (Best != INDEX_NONE)
	{
		return Candidates[Best];
	}
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const FIntVector& C = Candidates[Index];
		if (Found[Index] == nullptr && C.X >= MinAreaExtent.X && C.X <= MaxAreaExtent.X && C.Y >= MinAreaExtent.Y && C.Y <= MaxAreaExtent.Y)
		{
			bOutFree = true;
			return C;
		}
	}
	return InvalidGridIndex;
}

// Without a valid Cell a random one is drawn. A refused spawn returns before the delay is drawn
// again.
void UJudgeBossPlatformComponent::SpawnPlatform(bool bDecorating, FIntVector Cell)
{
	if (PlatformsPool.IsEmpty())
	{
		return;
	}
	const FVector Base = bDecorating ? FVector::ZeroVector : SpawnPivot;
	FVector Position;
	if (Cell == InvalidGridIndex)
	{
		const FIntVector& Min = bDecorating ? MinAreaExtent : PlatformsSpawnMinExtent;
		const FIntVector& Max = bDecorating ? MaxAreaExtent : PlatformsSpawnMaxExtent;
		// Both extents are inclusive, hence the 1: from -2 to 2 there are five choices.
		const int32 RY = RandIndex(Max.Y - Min.Y + 1);
		const int32 RX = RandIndex(Max.X - Min.X + 1);
		Cell = FIntVector(Min.X + RX, Min.Y + RY, 0);
		// Uses the cell relative to the pivot, so it has to come before Cell is shifted below.
		Position = GetCellCentre(Cell) + FVector(Base.X, Base.Y, Base.Z + PlatformsSpawnZ);
		if (!bDecorating)
		{
			// The same cell named on the whole grid.
			Cell.X += FMath::RoundToInt(SpawnPivot.X / PlatformsGridSize);
			Cell.Y += FMath::RoundToInt(SpawnPivot.Y / PlatformsGridSize);
		}
	}
	else
	{
		// A cell passed in already counts from the grid's origin, so the pivot is not added.
		Position = GetCellCentre(Cell) + FVector(0.f, 0.f, PlatformsSpawnZ);
	}
	const float G = PlatformsGridSize;
	const bool bOutside = Position.X < (MinAreaExtent.X + 0.5f) * G || Position.X > (MaxAreaExtent.X + 0.5f) * G || Position.Y < (MinAreaExtent.Y + 0.5f) * G
		|| Position.Y > (MaxAreaExtent.Y + 0.5f) * G;
	// These tests come before the pool is touched, so a refused spot costs no platform.
	if ((!bDecorating && bOutside) || IsOccluded(Position) || HasActiveEntryAt(Cell))
	{
		return;
	}
	const int32 Index = RandIndex(PlatformsPool.Num());
	const float Jitter = FMath::FRandRange(-5.f, 5.f);
	const int32 Quadrant = RandIndex(4);
	// A quarter turn with up to 10 degrees either way, since the jitter is doubled too: quadrant 1
	// and jitter 3 give 96.
	const float Yaw = 2.f * (Quadrant * 45.f + Jitter);
	AActor* Platform = PlatformsPool[Index];
	// Removed before the validity check, so a dead actor leaves the pool as well. The swap changes
	// the order, which a random draw does not mind.
	PlatformsPool.RemoveAtSwap(Index);
	if (!IsValid(Platform))
	{
		return;
	}
	// The yaw applies within the grid's frame, then the component's rotation turns the result into
	// the world.
	const FQuat Rotation = GetComponentQuat() * FQuat(FVector::UpVector, FMath::DegreesToRadians(Yaw));
	Platform->SetActorTransform(FTransform(Rotation, GridOrigin + GetComponentQuat().RotateVector(Position)), false, nullptr, ETeleportType::None);
	FJudgeBossPlatformData Entry;
	Entry.Platform = Platform;
	Entry.Oscillation = Platform->FindComponentByClass<UJudgeBossPlatformOscillationComponent>();
	Entry.bDecorating = bDecorating;
	Entry.GridIndex = Cell;
	ActivePlatforms.Add(Entry);
	OnPlatformActivated.Broadcast(Platform);
	if (bDecorating)
	{
		DecoratingPlatformSpawnDelay = DecoratingPlatformsSpawnDelay + FMath::FRandRange(-DecoratingPlatformsSpawnDelayVariance, DecoratingPlatformsSpawnDelayVariance);
	}
	else
	{
		PlatformSpawnDelay = PlatformsSpawnDelay + FMath::FRandRange(-PlatformsSpawnDelayVariance, PlatformsSpawnDelayVariance);
	}
}
