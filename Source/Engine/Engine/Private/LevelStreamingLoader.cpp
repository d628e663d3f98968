/*
 * Reads the map of a streamed level, builds the level from it, and keeps track of levels that were
 * streamed out. ReadMap yields checked contents, and CreateLevel later spawns them into a package
 * of their own. A level handed to AddLevelPendingUnload waits in a shared list until
 * TakeResidentLevel takes it back or the next garbage collection marks its whole package.
 */
#include "Private/LevelStreamingLoader.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Private/MapFileLoader.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// The pointers are weak, so waiting here keeps no level alive and an entry can go stale. Being
	// a function's static, the list exists from its first use, whatever the order of static
	// initialisation.
	TArray<TWeakObjectPtr<ULevel>>& LevelsPendingUnload()
	{
		static TArray<TWeakObjectPtr<ULevel>> Levels;
		return Levels;
	}

	// Everything in a streamed-out level's package goes with the collection, as the engine does,
	// so a reference someone kept cannot hold a level and its actors in memory.
	void MarkStreamedOutLevelsForCollection()
	{
		for (const TWeakObjectPtr<ULevel>& Weak : LevelsPendingUnload())
		{
			ULevel* Level = Weak.Get();
			if (Level == nullptr)
			{
				continue;
			}
			UPackage* Package = Level->GetOutermost();
			TArray<UObject*> Inner;
			// The last argument includes nested objects, so actors inside the level and their
			// components are collected too, not just the package's direct children.
			GetObjectsWithOuter(Package, Inner, true);
			for (UObject* Object : Inner)
			{
				Object->MarkAsGarbage();
			}
			Package->MarkAsGarbage();
		}
		// The list is emptied, so a level already marked can no longer be taken back.
		LevelsPendingUnload().Reset();
	}

	// Runs before a collection starts looking for garbage, so the marks count in that same
	// collection.
	const FDelegateHandle GMarkStreamedOutLevels = FCoreUObjectDelegates::GetPreGarbageCollectDelegate().AddStatic(&MarkStreamedOutLevelsForCollection);
}

namespace UE::LevelStreaming::Private
{
	bool ReadMap(FName PackageName, FLevelStreamingLoad& Out, FString& OutReason)
	{
		const FString LongName = PackageName.ToString();
		FString Filename;
		if (PackageName.IsNone() || !FPackageName::TryConvertLongPackageNameToFilename(LongName, Filename, TEXT(".ini")))
		{
			OutReason = FString::Printf(TEXT("%s is not a map of the game's content (\"/Game/<path>/<Name>\")"), *LongName);
			return false;
		}
		FString Text;
		if (!FPaths::FileExists(Filename) || !FFileHelper::LoadFileToString(Text, *Filename))
		{
			OutReason = FString::Printf(TEXT("%s has no map file %s"), *LongName, *Filename);
			return false;
		}
		FString Error;
		Out.Contents = FMapFileLoader::ParseMapText(Text, Error);
		if (!Out.Contents.IsValid())
		{
			OutReason = FString::Printf(TEXT("map file %s refused, %s"), *Filename, *Error);
			return false;
		}
		Out.Filename = Filename;
		return true;
	}

	ULevel* CreateLevel(UWorld* World, FName InstancePackage, const FLevelStreamingLoad& Load, const FTransform& LevelTransform)
	{
		UPackage* Package = CreatePackage(*InstancePackage.ToString());
		if (Package == nullptr)
		{
			return nullptr;
		}
		Package->SetFlags(RF_Transient);
		// Two streaming objects may name one instance: each gets a level of its own.
		const FName LevelName = MakeFreeObjectName(Package, ULevel::StaticClass(), TEXT("PersistentLevel"));
		ULevel* Level = NewObject<ULevel>(Package, ULevel::StaticClass(), LevelName);
		Level->OwningWorld = World;
		FMapFileLoader::PlaceInLevel(World, Level, *Load.Contents, LevelTransform, Load.Filename);
		return Level;
	}

	void AddLevelPendingUnload(ULevel* Level)
	{
		if (Level != nullptr)
		{
			// Listed at most once; a second entry would survive TakeResidentLevel and have a level
			// in use collected.
			LevelsPendingUnload().AddUnique(Level);
		}
	}

	ULevel* TakeResidentLevel(const UWorld* World, FName InstancePackage)
	{
		TArray<TWeakObjectPtr<ULevel>>& Levels = LevelsPendingUnload();
		for (int32 Index = 0; Index < Levels.Num(); ++Index)
		{
			ULevel* Level = Levels[Index].Get();
			// The world is compared as well as the package name, so one world cannot take over a
			// level that belongs to another.
			if (Level != nullptr && Level->OwningWorld == World && Level->GetOutermost()->GetFName() == InstancePackage)
			{
				Levels.RemoveAt(Index);
				return Level;
			}
		}
		return nullptr;
	}
}
