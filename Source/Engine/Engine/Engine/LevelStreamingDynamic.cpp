/*
 * Creates streamed copies of a map at run time. The call checks the world and the map's package,
 * makes a level object owned by that world, fills in its names, placement and requests, and only
 * then hands it to the world. No map is read here: loading and showing follow in the world's
 * streaming updates.
 */
#include "Engine/LevelStreamingDynamic.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Misc/PackageName.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevelStreamingDynamic, Log, All);

ULevelStreamingDynamic* ULevelStreamingDynamic::LoadLevelInstance(UObject* WorldContextObject, const FString& LevelName, const FVector& Location,
	const FRotator& Rotation, bool& bOutSuccess, const FString& OptionalLevelNameOverride)
{
	bOutSuccess = false;
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	if (!FPackageName::DoesPackageExist(LevelName))
	{
		UE_LOG(LogLevelStreamingDynamic, Warning, TEXT("LoadLevelInstance: %s is not a map of the game's content"), *LevelName);
		return nullptr;
	}
	// One counter serves every world and map of the process, and it moves only when no override is
	// given. With an empty prefix, a first call for "/Game/Rooms/Hall" yields the package
	// "/Game/Rooms/Hall_LevelInstance_1".
	static int32 UniqueLevelInstanceId = 0;
	const FString Path = FPackageName::GetLongPackagePath(LevelName);
	const FString ShortName = OptionalLevelNameOverride.IsEmpty()
		? FString::Printf(TEXT("%s%s_LevelInstance_%d"), *World->StreamingLevelsPrefix, *FPackageName::GetShortName(LevelName), ++UniqueLevelInstanceId)
		: OptionalLevelNameOverride;

	ULevelStreamingDynamic* StreamingLevel = NewObject<ULevelStreamingDynamic>(World, ULevelStreamingDynamic::StaticClass(), NAME_None, RF_Transient);
	StreamingLevel->SetWorldAssetByPackageName(FName(*(Path + TEXT("/") + ShortName)));
	StreamingLevel->PackageNameToLoad = FName(*LevelName);
	StreamingLevel->LevelTransform = FTransform(Rotation, Location);
	StreamingLevel->bInitiallyLoaded = true;
	StreamingLevel->bInitiallyVisible = true;
	StreamingLevel->SetShouldBeLoaded(true);
	StreamingLevel->SetShouldBeVisible(true);
	World->AddStreamingLevel(StreamingLevel);
	bOutSuccess = true;
	return StreamingLevel;
}
