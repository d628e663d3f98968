#pragma once

#include "CoreMinimal.h"

class ULevel;
class UWorld;
struct FMapFileContents;

// A map file read and checked for a level that is loading; the level is made from it when the
// load completes.
struct FLevelStreamingLoad
{
	TSharedPtr<const FMapFileContents> Contents;
	FString Filename;
};

namespace UE::LevelStreaming::Private
{
	/**
	 * Reads the map of a "/Game/<path>/<Name>" package: "<content>/<path>/<Name>.ini". A name
	 * outside "/Game/" or with a part that is not a plain name (so no "..") is refused before any
	 * file is opened. False with the reason (the file, and its line for refused content).
	 */
	bool ReadMap(FName PackageName, FLevelStreamingLoad& Out, FString& OutReason);

	// A new level in the package InstancePackage, its actors spawned from the map at the level
	// transform but not in the world yet (their components unregistered, nothing initialised).
	ULevel* CreateLevel(UWorld* World, FName InstancePackage, const FLevelStreamingLoad& Load, const FTransform& LevelTransform);

	// A level streamed out stays resident until the next garbage collection, which takes it
	// whatever still refers to it; a load of the same instance before then takes it back.
	void AddLevelPendingUnload(ULevel* Level);
	ULevel* TakeResidentLevel(const UWorld* World, FName InstancePackage);
}
