#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/**
 * Path helpers and the project's directories. Directories end with '/'. The host sets the
 * project, content and saved directories at start (the -contentdir= and -saveddir= options);
 * by default the project is the working directory, content is "<project>/Content/" and saved
 * data goes to "<project>/Saved/".
 */
class CORE_API FPaths
{
public:
	static FString ProjectDir();
	static FString ProjectContentDir();
	static FString ProjectSavedDir();
	static FString ProjectConfigDir();
	static FString ProjectLogDir();
	static FString ProjectUserDir() { return ProjectDir(); }
	static FString GeneratedConfigDir();
	static FString BenchmarkResultsDir();
	static FString EngineDir();
	static FString LaunchDir();

	static void SetProjectDir(const FString& Dir);
	static void SetProjectContentDir(const FString& Dir);
	static void SetProjectSavedDir(const FString& Dir);
	/** Back to the defaults above. */
	static void ResetDirectories();

	/** Joins the parts with single '/' separators. */
	template <typename... PathTypes>
	static FString Combine(const PathTypes&... InPaths)
	{
		FString Result;
		(AppendPath(Result, InPaths), ...);
		return Result;
	}

	/** The file name without its path and, unless it belongs to a directory, its extension. */
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	static FString GetCleanFilename(const FString& InPath);
	/** Everything before the last separator, without it. */
	static FString GetPath(const FString& InPath);
	static FString GetPathLeaf(const FString& InPath);
	/** Replaces an existing extension; a path without one comes back unchanged. */
	static FString ChangeExtension(const FString& InPath, const FString& InNewExtension);
	/** Replaces the extension or adds one. */
	static FString SetExtension(const FString& InPath, const FString& InNewExtension);
	static void Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart);

	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);
	static bool IsRelative(const FString& InPath);
	static bool IsDrive(const FString& InPath);

	/** Back slashes become forward slashes. */
	static void NormalizeFilename(FString& InPath);
	/** As NormalizeFilename, and drops a trailing '/' (except the root's). */
	static void NormalizeDirectoryName(FString& InPath);
	static void RemoveDuplicateSlashes(FString& InPath);
	/** Removes "./" parts and "dir/.." pairs; false (path unchanged) when ".." climbs above the start. */
	static bool CollapseRelativeDirectories(FString& InPath);
	/** Relative paths are taken from the working directory. */
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);
	/** A full, normalised path with "." and ".." parts collapsed. */
	static void MakeStandardFilename(FString& InPath);
	/** Makes InPath relative to the directory of InRelativeTo (a trailing '/' marks a directory). */
	static bool MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo);

private:
	static void AppendPath(FString& Result, const FString& Part) { AppendPath(Result, *Part); }
	static void AppendPath(FString& Result, const TCHAR* Part);
};
