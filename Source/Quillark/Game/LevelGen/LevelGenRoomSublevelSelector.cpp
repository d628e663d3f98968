#include "LevelGenRoomSublevelSelector.h"

#include "Game/LevelGen/LevelDressing.h"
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
	const bool bOwnerLive = IsValid(OwningStreamingActor) && !OwningStreamingActor->IsActorBeingDestroyed();
	return ShouldLoadLevel_cpp(LevelName, bOwnerLive ? OwningStreamingActor->GetNumTimesLoaded() : 1);
}

void ULevelGenRoomSublevelSelector::OnLevelSelectedForLoad_Implementation(const FString& LevelName, int32 NumTimesRoomLoaded)
{
}

void ULevelGenRoomSublevelSelector::LoadSublevelSelectorDataFromSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data)
{
	if (const FSublevelSelectorSaveData* Record = IsValid(OwningStreamingActor) ? Data.Find(OwningStreamingActor->RoomIndex) : nullptr)
	{
		LastSelectedLevels = Record->SavedSelectedLevels;
	}
}

void ULevelGenRoomSublevelSelector::SaveSublevelSelectorDataToSaveGame(TMap<int32, FSublevelSelectorSaveData>& Data)
{
	if (!IsValid(OwningStreamingActor))
	{
		return;
	}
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
	return OwningStreamingActor != nullptr ? OwningStreamingActor->GetWorld() : nullptr;
}
