// The helper library's level helpers: streaming levels, level instances, the actors of a level
// and unique actor names.
#include "CorvainHelperLibrary.h"

#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Misc/PackageName.h"

namespace
{
	// Counts for the whole process, never reset, so names of one run never meet again.
	int32 UniqueActorNameCounter = 0;

	UWorld* FindWorld(const UObject* WorldContextObject)
	{
		return GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : nullptr;
	}
}

TArray<FName> UCorvainHelperLibrary::GetStreamableLevels(UObject* WorldContextObject, bool bOnlyUnloaded, bool bOnlyVisibleInEditor, bool bOnlyPackageNameToLoad)
{
	TArray<FName> Names;
	const UWorld* World = FindWorld(WorldContextObject);
	if (World == nullptr || bOnlyVisibleInEditor)
	{
		return Names;
	}
	for (const ULevelStreaming* Streaming : World->GetStreamingLevels())
	{
		if (Streaming == nullptr)
		{
			continue;
		}
		const bool bUnloading = Streaming->GetCurrentState() == ELevelStreamingState::MakingInvisible || (!Streaming->ShouldBeLoaded() && Streaming->IsStreamingStatePending());
		if (bOnlyUnloaded && (Streaming->HasLoadedLevel() || bUnloading))
		{
			continue;
		}
		const FName Package = Streaming->PackageNameToLoad;
		Names.Add(Package.IsNone() && !bOnlyPackageNameToLoad ? Streaming->GetWorldAssetPackageFName() : Package);
	}
	return Names;
}

void UCorvainHelperLibrary::GetOtherActorsInSameLevel(AActor* Target, TSubclassOf<AActor> TypeFilter, TArray<AActor*>& OutActors)
{
	const ULevel* Level = IsValid(Target) ? Target->GetLevel() : nullptr;
	UClass* Filter = TypeFilter.Get();
	if (Level == nullptr || Filter == nullptr || !Filter->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	for (AActor* Actor : Level->Actors)
	{
		if (IsValid(Actor) && Actor->IsA(Filter))
		{
			OutActors.Add(Actor);
		}
	}
}

ULevelStreamingDynamic* UCorvainHelperLibrary::LoadLevelInstanceHacked(UObject* WorldContextObject, const FString& LevelName, FVector Location, FRotator Rotation,
	int32 UniqueIdx, bool& bOutSuccess)
{
	bOutSuccess = false;
	const UWorld* World = FindWorld(WorldContextObject);
	if (World == nullptr)
	{
		return nullptr;
	}
	// The engine's instance loading with the caller's index in place of its own counter, so a
	// room's instance keeps its package name on every peer and across reloads.
	const FString InstanceName = FString::Printf(TEXT("%s%s_LevelInstance_%d"), *World->StreamingLevelsPrefix, *FPackageName::GetShortName(LevelName), UniqueIdx);
	return ULevelStreamingDynamic::LoadLevelInstance(WorldContextObject, LevelName, Location, Rotation, bOutSuccess, InstanceName);
}

FString UCorvainHelperLibrary::GetNewUniqueActorName(const AActor* Actor)
{
	const FString Name = Actor != nullptr ? Actor->GetName() : FString(TEXT("None"));
	return FString::Printf(TEXT("%s_r%d"), *Name, UniqueActorNameCounter++);
}
