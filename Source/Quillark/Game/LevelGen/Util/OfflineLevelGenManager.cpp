#include "Game/LevelGen/Util/OfflineLevelGenManager.h"

#include "Engine/World.h"
#include "Game/LevelGen/LevelGenConsoleVariables.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	void AddFilterNames(const FString& Filter, TArray<FName>& OutNames)
	{
		TArray<FString> Parts;
		Filter.ParseIntoArray(Parts, TEXT("+"), true);
		for (const FString& Part : Parts)
		{
			OutNames.Add(FName(*Part));
		}
	}
}

AOfflineLevelGenManager::AOfflineLevelGenManager()
{
	PrimaryActorTick.bCanEverTick = false;
}

void AOfflineLevelGenManager::ParseFilterOptions()
{
	FilterNames.Reset();
	AddFilterNames(LevelGenConsoleVariables::CVarOfflineLevelGenFilter.GetValueOnGameThread(), FilterNames);
	AddFilterNames(UGameplayStatics::ParseOption(GetGameModeOptions(), TEXT("OfflineLevelGenFilter")), FilterNames);
}

void AOfflineLevelGenManager::ParseNumberOfMapsOverride()
{
	NumberOfMapsOverride = FMath::Max(LevelGenConsoleVariables::CVarOfflineLevelGenNumMaps.GetValueOnGameThread(), 0);
	const FString Option = UGameplayStatics::ParseOption(GetGameModeOptions(), TEXT("OfflineLevelGenNumMaps"));
	if (!Option.IsEmpty() && Option.IsNumeric())
	{
		const int64 Requested = FMath::Clamp<int64>(FCString::Atoi64(*Option), 0, MAX_int32);
		NumberOfMapsOverride = FMath::Max(NumberOfMapsOverride, (int32)Requested);
	}
}

FString AOfflineLevelGenManager::GetGameModeOptions() const
{
	const UWorld* World = GetWorld();
	const AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
	return GameMode ? GameMode->OptionsString : FString();
}
