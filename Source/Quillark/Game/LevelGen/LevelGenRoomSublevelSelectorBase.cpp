#include "Game/LevelGen/LevelGenRoomSublevelSelectorBase.h"

bool ULevelGenRoomSublevelSelectorBase::ShouldLoadLevel_cpp(const FString& LevelName, int32 NumTimesRoomLoaded) const
{
	const bool bIsDressing = SublevelDressings.ContainsByPredicate(
		[&LevelName](const FLevelDressing& Dressing) { return Dressing.LevelName.Equals(LevelName, ESearchCase::IgnoreCase); });
	if (!bIsDressing)
	{
		return true;
	}
	return !SelectedSingleVariationSublevelDressing.IsEmpty()
		&& SelectedSingleVariationSublevelDressing.LevelName.Equals(LevelName, ESearchCase::IgnoreCase);
}

void ULevelGenRoomSublevelSelectorBase::PrepareForLevelLoads_Implementation_cpp()
{
}

TArray<FString> ULevelGenRoomSublevelSelectorBase::GetAllSublevelDressingStrings() const
{
	TArray<FString> Names;
	for (const FLevelDressing& Dressing : SublevelDressings)
	{
		Names.Add(Dressing.LevelName);
	}
	return Names;
}
