#include "LevelGenRoomSublevelSelector.h"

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
