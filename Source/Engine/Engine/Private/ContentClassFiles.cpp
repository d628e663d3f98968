/*
 * Finds the asset files under the content directory that hold a class and turns each one's place
 * on disk into package and asset names. A file is judged by its first line that is neither blank
 * nor a comment, and passed over when that gives no parent path. A separate helper cuts the object
 * name off the end of an object path.
 */
#include "Private/ContentClassFiles.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"

namespace
{
	// Content files are small; one far larger is no class file of ours and is not read.
	constexpr int64 MaxClassFileBytes = 1 << 20;

	// The parent path of the file's first block when it is a class, else empty.
	FString ReadClassParent(const FString& FileName)
	{
		FString Text;
		// The size is asked first, so an oversized file is never loaded.
		if (IFileManager::Get().FileSize(*FileName) > MaxClassFileBytes || !FFileHelper::LoadFileToString(Text, *FileName))
		{
			return FString();
		}
		TArray<FString> Lines;
		Text.ParseIntoArrayLines(Lines, true);
		for (FString Line : Lines)
		{
			Line.TrimStartAndEndInline();
			if (Line.IsEmpty() || Line.StartsWith(TEXT(";")) || Line.StartsWith(TEXT("#")))
			{
				continue;
			}
			FString Parent;
			if (!Line.StartsWith(TEXT("Begin Class"), ESearchCase::CaseSensitive) || !FParse::Value(*Line, TEXT("Parent="), Parent))
			{
				return FString();
			}
			return Parent;
		}
		return FString();
	}
}

void UE::Engine::Private::FindContentClassFiles(TArray<FContentClassFile>& OutFiles)
{
	FString ContentDir = FPaths::ProjectContentDir();
	FPaths::NormalizeDirectoryName(ContentDir);
	TArray<FString> Files;
	IFileManager::Get().FindFilesRecursive(Files, *ContentDir, TEXT("*.asset"), true, false);
	// Sorting makes the result independent of the order in which the file system lists the files.
	Files.Sort();
	for (const FString& File : Files)
	{
		FString Parent = ReadClassParent(File);
		if (Parent.IsEmpty())
		{
			continue;
		}
		FContentClassFile& Found = OutFiles.AddDefaulted_GetRef();
		// The rest of the path keeps its leading slash because ContentDir was normalised to end
		// without one: "<ContentDir>/Props/Door.asset" gives "/Game/Props".
		const FString Folder = TEXT("/Game") + FPaths::GetPath(File).RightChop(ContentDir.Len());
		Found.AssetName = FName(*FPaths::GetBaseFilename(File));
		Found.PackagePath = FName(*Folder);
		Found.PackageName = FName(*(Folder / Found.AssetName.ToString()));
		Found.ParentPath = MoveTemp(Parent);
	}
}

FName UE::Engine::Private::ObjectNameOfPath(const FString& Path)
{
	int32 Dot = INDEX_NONE;
	// A path without a dot falls back to its last part: "/Game/Dir/Name" gives "Name".
	return Path.FindLastChar(TEXT('.'), Dot) ? FName(*Path.RightChop(Dot + 1)) : FName(*FPaths::GetBaseFilename(Path));
}
