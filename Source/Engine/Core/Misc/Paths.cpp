#include "Misc/Paths.h"

#include "HAL/FileManager.h"
#include "Misc/ScopeLock.h"

#include <unistd.h>

namespace
{
	struct FPathState
	{
		FCriticalSection Lock;
		FString ProjectDir;
		FString ContentDir;
		FString SavedDir;
	};

	FPathState& PathState()
	{
		static FPathState Instance;
		return Instance;
	}

	bool IsSlash(TCHAR C)
	{
		return C == '/' || C == '\\';
	}

	int32 LastSlash(const FString& InPath)
	{
		for (int32 I = InPath.Len() - 1; I >= 0; --I)
		{
			if (IsSlash(InPath[I]))
			{
				return I;
			}
		}
		return INDEX_NONE;
	}

	// The position of the extension's dot in the file name part, or INDEX_NONE.
	int32 ExtensionDot(const FString& InPath)
	{
		const int32 Slash = LastSlash(InPath);
		for (int32 I = InPath.Len() - 1; I > Slash; --I)
		{
			if (InPath[I] == '.')
			{
				return I;
			}
		}
		return INDEX_NONE;
	}

	FString WithTrailingSlash(FString Dir)
	{
		FPaths::NormalizeFilename(Dir);
		if (!Dir.IsEmpty() && !Dir.EndsWith(TEXT("/")))
		{
			Dir += TEXT("/");
		}
		return Dir;
	}

	FString WorkingDirectory()
	{
		char Buffer[4096];
		if (getcwd(Buffer, sizeof(Buffer)))
		{
			return WithTrailingSlash(FString(Buffer));
		}
		return FString(TEXT("./"));
	}
}

void FPaths::AppendPath(FString& Result, const TCHAR* Part)
{
	if (Result.IsEmpty())
	{
		Result = Part;
		return;
	}
	Result /= Part;
}

FString FPaths::ProjectDir()
{
	FScopeLock Lock(&PathState().Lock);
	return PathState().ProjectDir.IsEmpty() ? WorkingDirectory() : PathState().ProjectDir;
}

FString FPaths::ProjectContentDir()
{
	{
		FScopeLock Lock(&PathState().Lock);
		if (!PathState().ContentDir.IsEmpty())
		{
			return PathState().ContentDir;
		}
	}
	return ProjectDir() + TEXT("Content/");
}

FString FPaths::ProjectSavedDir()
{
	{
		FScopeLock Lock(&PathState().Lock);
		if (!PathState().SavedDir.IsEmpty())
		{
			return PathState().SavedDir;
		}
	}
	return ProjectDir() + TEXT("Saved/");
}

FString FPaths::ProjectConfigDir()
{
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectLogDir()
{
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::GeneratedConfigDir()
{
	return ProjectSavedDir() + TEXT("Config/");
}

FString FPaths::BenchmarkResultsDir()
{
	return ProjectSavedDir() + TEXT("BenchmarkResults/");
}

FString FPaths::EngineDir()
{
	return ProjectDir() + TEXT("Engine/");
}

FString FPaths::LaunchDir()
{
	return WorkingDirectory();
}

void FPaths::SetProjectDir(const FString& Dir)
{
	FScopeLock Lock(&PathState().Lock);
	PathState().ProjectDir = WithTrailingSlash(Dir);
}

void FPaths::SetProjectContentDir(const FString& Dir)
{
	FScopeLock Lock(&PathState().Lock);
	PathState().ContentDir = WithTrailingSlash(Dir);
}

void FPaths::SetProjectSavedDir(const FString& Dir)
{
	FScopeLock Lock(&PathState().Lock);
	PathState().SavedDir = WithTrailingSlash(Dir);
}

void FPaths::ResetDirectories()
{
	FScopeLock Lock(&PathState().Lock);
	PathState().ProjectDir.Empty();
	PathState().ContentDir.Empty();
	PathState().SavedDir.Empty();
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	return InPath.Mid(LastSlash(InPath) + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	const FString Work = bRemovePath ? GetCleanFilename(InPath) : InPath;
	const int32 Dot = ExtensionDot(Work);
	return Dot == INDEX_NONE ? Work : Work.Left(Dot);
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const FString Filename = GetCleanFilename(InPath);
	int32 Dot = INDEX_NONE;
	if (Filename.FindLastChar('.', Dot))
	{
		return Filename.Mid(bIncludeDot ? Dot : Dot + 1);
	}
	return FString();
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 Slash = LastSlash(InPath);
	return Slash == INDEX_NONE ? FString() : InPath.Left(Slash);
}

FString FPaths::GetPathLeaf(const FString& InPath)
{
	FString Path = InPath;
	NormalizeDirectoryName(Path);
	return GetCleanFilename(Path);
}

FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = ExtensionDot(InPath);
	if (Dot == INDEX_NONE)
	{
		return InPath;
	}
	FString Result = InPath.Left(Dot);
	if (!InNewExtension.IsEmpty() && InNewExtension[0] != '.')
	{
		Result += TEXT(".");
	}
	return Result + InNewExtension;
}

FString FPaths::SetExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = ExtensionDot(InPath);
	FString Result = Dot == INDEX_NONE ? InPath : InPath.Left(Dot);
	if (!InNewExtension.IsEmpty() && InNewExtension[0] != '.')
	{
		Result += TEXT(".");
	}
	return Result + InNewExtension;
}

void FPaths::Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart)
{
	PathPart = GetPath(InPath);
	FilenamePart = GetBaseFilename(InPath);
	ExtensionPart = GetExtension(InPath);
}

bool FPaths::FileExists(const FString& InPath)
{
	return IFileManager::Get().FileExists(*InPath);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return IFileManager::Get().DirectoryExists(*InPath);
}

bool FPaths::IsDrive(const FString& InPath)
{
	return InPath == TEXT("/") || (InPath.Len() >= 2 && InPath.Len() <= 3 && InPath[1] == ':' && (InPath.Len() == 2 || IsSlash(InPath[2])));
}

bool FPaths::IsRelative(const FString& InPath)
{
	const bool bRooted = InPath.Len() > 0 && IsSlash(InPath[0]);
	const bool bDrive = InPath.Len() >= 2 && FChar::IsAlpha(InPath[0]) && InPath[1] == ':';
	return !bRooted && !bDrive;
}

void FPaths::NormalizeFilename(FString& InPath)
{
	InPath.ReplaceCharInline('\\', '/', ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
	NormalizeFilename(InPath);
	if (InPath.Len() > 1 && InPath.EndsWith(TEXT("/"), ESearchCase::CaseSensitive) && !InPath.EndsWith(TEXT("//"), ESearchCase::CaseSensitive)
		&& !InPath.EndsWith(TEXT(":/"), ESearchCase::CaseSensitive))
	{
		InPath.LeftChopInline(1);
	}
}

void FPaths::RemoveDuplicateSlashes(FString& InPath)
{
	FString Result;
	for (int32 I = 0; I < InPath.Len(); ++I)
	{
		if (!(InPath[I] == '/' && I > 0 && InPath[I - 1] == '/'))
		{
			Result.AppendChar(InPath[I]);
		}
	}
	InPath = Result;
}

bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
	const bool bRooted = InPath.StartsWith(TEXT("/"));
	const bool bTrailing = InPath.EndsWith(TEXT("/")) || InPath.EndsWith(TEXT("/.")) || InPath.EndsWith(TEXT("/.."));
	TArray<FString> Parts;
	InPath.ParseIntoArray(Parts, TEXT("/"), true);
	TArray<FString> Kept;
	for (const FString& Part : Parts)
	{
		if (Part == TEXT("."))
		{
			continue;
		}
		if (Part.Equals(TEXT("..")))
		{
			if (Kept.Num() == 0 || (Kept.Num() == 1 && Kept[0].EndsWith(TEXT(":"))))
			{
				return false;
			}
			Kept.Pop();
			continue;
		}
		Kept.Add(Part);
	}
	FString Result = bRooted ? FString(TEXT("/")) : FString();
	Result += FString::Join(Kept, TEXT("/"));
	if (bTrailing && Kept.Num() > 0)
	{
		Result += TEXT("/");
	}
	InPath = Result;
	return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(WorkingDirectory(), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	FString FullPath = IsRelative(InPath) ? Combine(BasePath, InPath) : InPath;
	NormalizeFilename(FullPath);
	RemoveDuplicateSlashes(FullPath);
	CollapseRelativeDirectories(FullPath);
	if (FullPath.IsEmpty())
	{
		FullPath = TEXT("/");
	}
	return FullPath;
}

void FPaths::MakeStandardFilename(FString& InPath)
{
	if (InPath.IsEmpty())
	{
		return;
	}
	InPath = ConvertRelativePathToFull(InPath);
}

bool FPaths::MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo)
{
	const FString Target = ConvertRelativePathToFull(InPath);
	const FString Source = GetPath(ConvertRelativePathToFull(FString(InRelativeTo)));
	TArray<FString> TargetParts, SourceParts;
	Target.ParseIntoArray(TargetParts, TEXT("/"), true);
	Source.ParseIntoArray(SourceParts, TEXT("/"), true);
	int32 Common = 0;
	while (Common < TargetParts.Num() && Common < SourceParts.Num() && TargetParts[Common].Equals(SourceParts[Common]))
	{
		++Common;
	}
	FString Result;
	for (int32 I = Common; I < SourceParts.Num(); ++I)
	{
		Result += TEXT("../");
	}
	for (int32 I = Common; I < TargetParts.Num(); ++I)
	{
		Result += TargetParts[I];
		if (I + 1 < TargetParts.Num())
		{
			Result += TEXT("/");
		}
	}
	InPath = Result;
	return true;
}
