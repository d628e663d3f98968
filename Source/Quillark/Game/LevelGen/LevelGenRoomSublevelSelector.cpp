/*
 * Answers which of a room's sublevels load and show, accepting every level unless a subclass
 * decides otherwise. The load and prepare events forward to the _cpp virtuals, so a native
 * subclass overrides those and leaves the event layer alone. The saved choice is
 * LastSelectedLevels, stored in a map under the owning room's index.
 */
#include "LevelGenRoomSublevelSelector.h"

#include "Game/LevelGen/LevelDressing.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

bool ULevelGenRoomSublevelSelector::ShouldLoadLevel_Implementation(const FString& LevelName, int32 NumTimesRoomLoaded) const
{
	return ShouldLoadLevel_cpp(LevelName, NumTimesRoomLoaded);
}

void ULevelGenRoomSublevelSelector::PrepareForLevelLoads_Implementation()
{
	PrepareForLevelLoads_Implementation_cpp();
}

bool ULevelGenRoomSublevelSelector::ShouldLoadLevel_cpp(const FString& LevelName, int32 NumTimesRoomLoaded) const
{
	return true;
}

void ULevelGenRoomSublevelSelector::PrepareForLevelLoads_Implementation_cpp()
{
}

bool ULevelGenRoomSublevelSelector::ShouldShowLevel_Implementation(const FString& LevelName) const
{
	// An owner that is missing or being destroyed is not asked for its count; the question is then
	// answered as for a first load.
	const bool bOwnerLive = IsValid(OwningStreamingActor) && !OwningStreamingActor->IsActorBeingDestroyed();
	return ShouldLoadLevel_cpp(LevelName, bOwnerLive ? OwningStreamingActor->GetNumTimesLoaded() : 1);
}

void ULevelGenRoomSublevelSelector::OnLevelSelectedForLoad_Implementation(const FString& LevelName, int32 NumTimesRoomLoaded)
{
}

void ULevelGenRoomSublevelSelector::LoadSublevelSelectorDataFromSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data)
{
	const FSublevelSelectorSaveData* Record = IsValid(OwningStreamingActor) ? Data.Find(OwningStreamingActor->RoomIndex) : nullptr;
	if (Record == nullptr)
	{
		return;
	}
	// The record comes from a file: only levels of this room of the map are taken, since the
	// set is the room's fingerprint for its snapshots.
	LastSelectedLevels.Reset();
	for (const FString& Level : Record->SavedSelectedLevels)
	{
		if (IsOwnLevel(Level))
		{
			LastSelectedLevels.Add(Level);
		}
	}
	// With three saved names, one of them foreign, two are kept and the warning reports 1.
	if (LastSelectedLevels.Num() != Record->SavedSelectedLevels.Num())
	{
		UE_LOG(LevelGen, Warning, TEXT("Resume: %d saved levels of room %d are not the room's, left out"), Record->SavedSelectedLevels.Num() - LastSelectedLevels.Num(),
			OwningStreamingActor->RoomIndex);
	}
}

bool ULevelGenRoomSublevelSelector::IsOwnLevel(const FString& LevelName) const
{
	// Without a valid owner no level counts as the room's own.
	return IsValid(OwningStreamingActor)
		&& OwningStreamingActor->GetAllLevels().ContainsByPredicate([&LevelName](const FLevelChunk& Chunk) { return Chunk.LevelName.Equals(LevelName, ESearchCase::IgnoreCase); });
}

void ULevelGenRoomSublevelSelector::SaveSublevelSelectorDataToSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data)
{
	if (!IsValid(OwningStreamingActor))
	{
		return;
	}
	// The record is created here if the map has none, so a subclass that calls this first can look
	// it up afterwards and add its own fields.
	FSublevelSelectorSaveData& Record = Data.FindOrAdd(OwningStreamingActor->RoomIndex);
	Record.SavedSelectedLevels = LastSelectedLevels;
	Record.bLevelWasLoaded = OwningStreamingActor->IsLoaded();
}

void ULevelGenRoomSublevelSelector::Reset()
{
	LastSelectedLevels.Empty();
}

UWorld* ULevelGenRoomSublevelSelector::GetWorld() const
{
	// Only null is ruled out, so an owner already being destroyed is still asked for its world.
	return OwningStreamingActor != nullptr ? OwningStreamingActor->GetWorld() : nullptr;
}
