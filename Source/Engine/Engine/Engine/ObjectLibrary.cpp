/*
 * Lists map files as asset records without opening them. LoadAssetDataFromPath turns a "/Game"
 * path into a content folder, walks it recursively, and turns each file path back into a package
 * name. Results gather in AssetDataList across calls, so CreateLibrary's class must be set first
 * and GetAssetDataList returns what was found so far.
 */
#include "Engine/ObjectLibrary.h"

#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	const TCHAR* const GameRoot = TEXT("/Game");

	// "/Game/Maps/" and "/Game/Maps" name the same folder.
	FString CleanContentPath(const FString& Path)
	{
		FString Clean = Path;
		// The length test keeps a lone "/" from becoming an empty path.
		while (Clean.Len() > 1 && Clean.EndsWith(TEXT("/")))
		{
			Clean.LeftChopInline(1);
		}
		return Clean;
	}

	// Map files below Dir, each folder's own files sorted by name before its subfolders. One
	// listing of each folder gives both.
	void FindMapFiles(const FString& Dir, TArray<FString>& OutFiles)
	{
		TArray<FString> Files;
		TArray<FString> Folders;
		IFileManager::Get().FindFilesAndDirectories(Files, Folders, *(Dir / TEXT("*.ini")));
		Files.Sort();
		for (const FString& File : Files)
		{
			OutFiles.Add(Dir / File);
		}
		Folders.Sort();
		for (const FString& Folder : Folders)
		{
			FindMapFiles(Dir / Folder, OutFiles);
		}
	}
}

UObjectLibrary* UObjectLibrary::CreateLibrary(UClass* InBaseClass, bool bInHasBlueprintClasses, bool bInUseWeak)
{
	UObjectLibrary* Library = NewObject<UObjectLibrary>(GetTransientPackage());
	Library->ObjectBaseClass = InBaseClass;
	Library->bHasBlueprintClasses = bInHasBlueprintClasses;
	Library->bUseWeakReferences = bInUseWeak;
	return Library;
}

int32 UObjectLibrary::LoadAssetDataFromPath(const FString& Path)
{
	const FString Root = CleanContentPath(Path);
	// The slash is part of the prefix test, so "/Game/Maps" passes and "/GameOther" does not.
	if (ObjectBaseClass == nullptr || !ObjectBaseClass->IsChildOf(UWorld::StaticClass()) || !(Root == GameRoot || Root.StartsWith(FString(GameRoot) + TEXT("/"))))
	{
		return 0;
	}
	const FString ContentDir = CleanContentPath(FPaths::ProjectContentDir());
	// "/Game/Maps" leaves "/Maps", and "/Game" leaves nothing, which searches the whole content
	// folder.
	const FString Relative = Root.RightChop(FCString::Strlen(GameRoot));
	TArray<FString> Files;
	FindMapFiles(ContentDir + Relative, Files);
	int32 Added = 0;
	for (const FString& File : Files)
	{
		FAssetData Data;
		// With content folder "/P/Content", the file "/P/Content/Maps/A.ini" gives the folder
		// "/Game/Maps" and the package "/Game/Maps/A".
		const FString Folder = FString(GameRoot) + FPaths::GetPath(File).RightChop(ContentDir.Len());
		Data.AssetName = FName(*FPaths::GetBaseFilename(File));
		Data.PackagePath = FName(*Folder);
		Data.PackageName = FName(*(Folder / Data.AssetName.ToString()));
		Data.AssetClass = FName(TEXT("World"));
		// Loading the same or an overlapping path again adds only new packages.
		if (!AssetDataList.ContainsByPredicate([&Data](const FAssetData& Known) { return Known.PackageName == Data.PackageName; }))
		{
			AssetDataList.Add(Data);
			++Added;
		}
	}
	return Added;
}

void UObjectLibrary::GetAssetDataList(TArray<FAssetData>& OutAssetData) const
{
	OutAssetData.Append(AssetDataList);
}
