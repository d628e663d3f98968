#include "LevelGenRoomSublevelSelector.h"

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
