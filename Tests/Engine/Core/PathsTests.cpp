/*
 * Checks FPaths in two groups: text functions that split, join, normalise and relate paths, and
 * the project directories the host can set. The text checks use fixed strings, apart from one that
 * resolves against the working directory. The directory checks change state shared by the whole
 * process, so they run in order from set to override to reset.
 */
#include "CoreMinimal.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(PathsTests, FilenameParts)
{
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* Clean;
		const TCHAR* Base;
		const TCHAR* Extension;
		const TCHAR* Directory;
	};
	// The last dot after the last separator starts the extension: archive.tar.gz gives gz, while
	// the dot in some.dir/noext belongs to the directory. A trailing slash leaves an empty
	// filename, and .hidden counts as an extension with an empty base.
	const FCase Cases[] = {
		{TEXT("Content/RawData/Tweakables.xml"), TEXT("Tweakables.xml"), TEXT("Tweakables"), TEXT("xml"), TEXT("Content/RawData")},
		{TEXT("C:\\Saves\\Slot.sav"), TEXT("Slot.sav"), TEXT("Slot"), TEXT("sav"), TEXT("C:\\Saves")},
		{TEXT("archive.tar.gz"), TEXT("archive.tar.gz"), TEXT("archive.tar"), TEXT("gz"), TEXT("")},
		{TEXT("some.dir/noext"), TEXT("noext"), TEXT("noext"), TEXT(""), TEXT("some.dir")},
		{TEXT("/abs/dir/"), TEXT(""), TEXT(""), TEXT(""), TEXT("/abs/dir")},
		{TEXT(".hidden"), TEXT(".hidden"), TEXT(""), TEXT("hidden"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		const FString Path = Case.Path;
		EXPECT_EQ(FPaths::GetCleanFilename(Path), FString(Case.Clean)) << Case.Path;
		EXPECT_EQ(FPaths::GetBaseFilename(Path), FString(Case.Base)) << Case.Path;
		EXPECT_EQ(FPaths::GetExtension(Path), FString(Case.Extension)) << Case.Path;
		EXPECT_EQ(FPaths::GetPath(Path), FString(Case.Directory)) << Case.Path;
	}
	// The flag keeps the dot on the extension; false in the next call keeps the directory on the
	// base name.
	EXPECT_EQ(FPaths::GetExtension(TEXT("a/b.txt"), true), FString(TEXT(".txt")));
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("a/b.txt"), false), FString(TEXT("a/b")));
}

TEST(PathsTests, ExtensionsAndJoining)
{
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("dir/file.txt"), TEXT("csv")), FString(TEXT("dir/file.csv")));
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("dir/file.txt"), TEXT(".csv")), FString(TEXT("dir/file.csv")));
	// ChangeExtension replaces an extension that exists and leaves other paths alone, and the dot
	// in dir.v2 is not one. SetExtension adds it where there is none.
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("dir.v2/file"), TEXT("csv")), FString(TEXT("dir.v2/file")));
	EXPECT_EQ(FPaths::SetExtension(TEXT("dir.v2/file"), TEXT("csv")), FString(TEXT("dir.v2/file.csv")));
	EXPECT_EQ(FPaths::Combine(TEXT("a"), TEXT("b"), TEXT("c.txt")), FString(TEXT("a/b/c.txt")));
	// Joining yields one slash whether the left part ends with it, the right part starts with it,
	// or neither has it.
	EXPECT_EQ(FPaths::Combine(FString(TEXT("a/")), TEXT("b")), FString(TEXT("a/b")));
	EXPECT_EQ(FPaths::Combine(TEXT("a"), TEXT("/b")), FString(TEXT("a/b")));
	EXPECT_EQ(FPaths::Combine(FString(TEXT("Saved/")), FString(TEXT("Config")), TEXT("Game.ini")), FString(TEXT("Saved/Config/Game.ini")));
}

TEST(PathsTests, NormalisingAndCollapsing)
{
	struct FCase
	{
		const TCHAR* In;
		bool bCollapses;
		const TCHAR* Out;
	};
	// In /proj/Bin/../../Data/x.txt the first .. removes Bin and the second removes proj. In
	// /a/../../b the second has nothing left to remove, so the call returns false and the path
	// stays as given, not half collapsed.
	const FCase Cases[] = {
		{TEXT("a/b/../c"), true, TEXT("a/c")},
		{TEXT("/a/./b/"), true, TEXT("/a/b/")},
		{TEXT("/proj/Bin/../../Data/x.txt"), true, TEXT("/Data/x.txt")},
		{TEXT("a/.."), true, TEXT("")},
		{TEXT("../up"), false, TEXT("../up")},
		{TEXT("/a/../../b"), false, TEXT("/a/../../b")},
	};
	for (const FCase& Case : Cases)
	{
		FString Path = Case.In;
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bCollapses) << Case.In;
		EXPECT_EQ(Path, FString(Case.Out)) << Case.In;
	}

	FString Dir = TEXT("C:\\Game\\Saved\\");
	FPaths::NormalizeDirectoryName(Dir);
	EXPECT_EQ(Dir, FString(TEXT("C:/Game/Saved")));
	// The root keeps its slash, since stripping it would leave an empty path.
	FString Root = TEXT("/");
	FPaths::NormalizeDirectoryName(Root);
	EXPECT_EQ(Root, FString(TEXT("/")));
	FString File = TEXT("a\\b\\c.txt");
	FPaths::NormalizeFilename(File);
	EXPECT_EQ(File, FString(TEXT("a/b/c.txt")));

	EXPECT_TRUE(FPaths::IsRelative(TEXT("Saved/x")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("/tmp/x")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("C:/x")));
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base/dir"), TEXT("../other/./f.txt")), FString(TEXT("/base/other/f.txt")));
	// A path that is already absolute ignores the base, but its doubled slash is still reduced.
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base"), TEXT("/abs//f.txt")), FString(TEXT("/abs/f.txt")));

	char Cwd[4096];
	ASSERT_NE(getcwd(Cwd, sizeof(Cwd)), nullptr);
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("x.txt")), FPaths::Combine(FString(Cwd), TEXT("x.txt")));

	FString Relative = TEXT("/proj/Content/Maps/A.map");
	// From /proj/Saved/ the shared parent is one level up, hence a single .. before Content.
	EXPECT_TRUE(FPaths::MakePathRelativeTo(Relative, TEXT("/proj/Saved/")));
	EXPECT_EQ(Relative, FString(TEXT("../Content/Maps/A.map")));
}

TEST(PathsTests, HostSetsTheProjectDirectories)
{
	FPaths::SetProjectDir(TEXT("/game/project"));
	EXPECT_EQ(FPaths::ProjectDir(), FString(TEXT("/game/project/")));
	EXPECT_EQ(FPaths::ProjectContentDir(), FString(TEXT("/game/project/Content/")));
	EXPECT_EQ(FPaths::ProjectSavedDir(), FString(TEXT("/game/project/Saved/")));
	EXPECT_EQ(FPaths::ProjectConfigDir(), FString(TEXT("/game/project/Config/")));
	EXPECT_EQ(FPaths::GeneratedConfigDir(), FString(TEXT("/game/project/Saved/Config/")));

	// Overrides replace the directories derived from the project, and GeneratedConfigDir follows
	// the new saved directory.
	FPaths::SetProjectContentDir(TEXT("/data/content"));
	FPaths::SetProjectSavedDir(TEXT("/data/saved/"));
	EXPECT_EQ(FPaths::ProjectContentDir(), FString(TEXT("/data/content/")));
	EXPECT_EQ(FPaths::ProjectSavedDir(), FString(TEXT("/data/saved/")));
	EXPECT_EQ(FPaths::GeneratedConfigDir(), FString(TEXT("/data/saved/Config/")));

	// Drops the overrides so that later tests do not inherit them; the project directory falls
	// back to the working directory.
	FPaths::ResetDirectories();
	char Cwd[4096];
	ASSERT_NE(getcwd(Cwd, sizeof(Cwd)), nullptr);
	EXPECT_EQ(FPaths::ProjectDir(), FString(Cwd) + TEXT("/"));
	EXPECT_EQ(FPaths::ProjectSavedDir(), FString(Cwd) + TEXT("/Saved/"));
}
