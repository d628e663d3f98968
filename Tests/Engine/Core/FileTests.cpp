/*
 * Exercises file saving, loading, listing, copying and archive access against the real disk. Each
 * test runs in a temporary folder of its own, which the fixture makes before the body and deletes
 * with its contents afterwards. Most tests write through FFileHelper and then check the outcome
 * through IFileManager, so the two layers test each other. A failed disk write is imitated by a
 * file manager that wraps the real writer in one whose Close reports failure. Links, pipes and
 * devices come from POSIX calls, so the tests need a Unix-like system with /dev/null and a
 * writable /tmp.
 */
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "HAL/FileManagerGeneric.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Serialization/Archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

namespace
{
	// Gives each test an empty folder, so tests can reuse names such as lines.txt without meeting
	// each other's files.
	class FFileTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// mkdtemp overwrites the X characters in place with the name it chose, so this must be
			// a writable array and not a pointer to a literal.
			char Template[] = "/tmp/quillark-file-XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			Dir = Template;
		}
		// The last argument deletes the whole tree; without it a folder that still holds test
		// files would be refused.
		void TearDown() override { IFileManager::Get().DeleteDirectory(*Dir, false, true); }

		FString PathOf(const TCHAR* Name) const { return FPaths::Combine(Dir, Name); }

		// Returns bare names of both files and folders directly inside Dir, so a leftover of
		// either kind shows up.
		TArray<FString> Listing() const
		{
			TArray<FString> Names;
			IFileManager::Get().FindFiles(Names, *FPaths::Combine(Dir, TEXT("*")), true, true);
			return Names;
		}

		FString Dir;
	};

	// A writer whose data never reaches the disk: closing reports the failure, as a full disk would.
	class FFailingWriter : public FArchive
	{
	public:
		// Takes ownership of InInner. The saving flag is set on the wrapper itself, because
		// operator<< is called on the wrapper and not on the inner archive.
		explicit FFailingWriter(FArchive* InInner) : Inner(InInner) { SetIsSaving(true); }
		void Serialize(void* V, int64 Length) override { Inner->Serialize(V, Length); }
		// Closes the real file first, so its handle is released, and only then fails. Both signals
		// are raised, the error flag and the false result, so a caller that checks either one
		// notices.
		bool Close() override
		{
			Inner->Close();
			SetError();
			return false;
		}

	private:
		std::unique_ptr<FArchive> Inner;
	};

	// Only the creation of writers is changed. Moves, deletes and queries stay real, so whatever a
	// save does to clean up acts on the actual disk and can be checked there.
	class FFailingFileManager : public FFileManagerGeneric
	{
	public:
		// The caller owns the returned writer. A null from the real manager is passed on, since
		// wrapping it would crash at the first write.
		FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags) override
		{
			FArchive* Real = FFileManagerGeneric::CreateFileWriter(Filename, WriteFlags);
			return Real ? new FFailingWriter(Real) : nullptr;
		}
	};
}

TEST_F(FFileTest, StringsArraysAndLinesRoundTrip)
{
	const FString Path = PathOf(TEXT("Sub/Dir/text.txt"));
	// Neither Sub nor Sub/Dir exists yet, so this also shows that a save creates the missing
	// folders.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("héllo\nworld"), *Path));
	FString Loaded;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
	EXPECT_EQ(Loaded, FString(TEXT("héllo\nworld")));
	// Eleven characters but twelve bytes: é takes two in UTF-8, and no byte order mark is written.
	EXPECT_EQ(IFileManager::Get().FileSize(*Path), 12);

	TArray<uint8> Bytes;
	// A zero byte first would cut the data short if it were handled as text, and 255 never occurs
	// in valid UTF-8.
	Bytes.Add(0);
	Bytes.Add(255);
	Bytes.Add(7);
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *PathOf(TEXT("bytes.bin"))));
	TArray<uint8> LoadedBytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(LoadedBytes, *PathOf(TEXT("bytes.bin"))));
	EXPECT_EQ(LoadedBytes, Bytes);

	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("a\r\n\r\nb\nc\n"), *PathOf(TEXT("lines.txt"))));
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *PathOf(TEXT("lines.txt"))));
	// Both \r\n and \n end a line, the empty line is kept, and the final \n opens no fifth line:
	// "a", "", "b", "c".
	ASSERT_EQ(Lines.Num(), 4);
	EXPECT_EQ(Lines[0], FString(TEXT("a")));
	EXPECT_EQ(Lines[1], FString(TEXT("")));
	EXPECT_EQ(Lines[3], FString(TEXT("c")));
	ASSERT_TRUE(FFileHelper::SaveStringArrayToFile(Lines, *PathOf(TEXT("lines.txt"))));
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *PathOf(TEXT("lines.txt"))));
	// Each line is written back with a single \n after it, the last one included, so the \r
	// characters of the source are gone.
	EXPECT_EQ(Loaded, FString(TEXT("a\n\nb\nc\n")));

	EXPECT_FALSE(FFileHelper::LoadFileToString(Loaded, *PathOf(TEXT("missing.txt"))));
	EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Lines, *PathOf(TEXT("missing.txt"))));
	// A folder exists but has no contents to load, so it fails like a missing file.
	EXPECT_FALSE(FFileHelper::LoadFileToArray(LoadedBytes, *Dir));
}

TEST_F(FFileTest, EncodingsAreDecoded)
{
	struct FCase
	{
		// Used for saving only; the load below is not told the encoding and has to find it from
		// the bytes.
		FFileHelper::EEncodingOptions Encoding;
		int64 Size;
	};
	// Expected sizes: 1+2+3+4 = 10 bytes of plain UTF-8, the same after a 3-byte mark, and for
	// UTF-16 a 2-byte mark, three 2-byte units and one 4-byte pair, 12 in all.
	const FCase Cases[] = {
		{FFileHelper::EEncodingOptions::AutoDetect, 10},
		{FFileHelper::EEncodingOptions::ForceUTF8, 3 + 10},
		{FFileHelper::EEncodingOptions::ForceUnicode, 2 + 2 + 2 + 2 + 4},
	};
	// "a" "é" "€" "𝄞": 1, 2, 3 and 4 UTF-8 bytes; the last needs a UTF-16 surrogate pair.
	const FString Text = TEXT("a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E");
	for (const FCase& Case : Cases)
	{
		// The same path is used in every round, so each later save also replaces a file of another
		// encoding and length.
		const FString Path = PathOf(TEXT("encoded.txt"));
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, Case.Encoding));
		EXPECT_EQ(IFileManager::Get().FileSize(*Path), Case.Size);
		FString Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
		EXPECT_EQ(Loaded, Text);
	}
}

TEST_F(FFileTest, FailedSaveKeepsThePreviousFile)
{
	const FString Path = PathOf(TEXT("save.dat"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("old contents"), *Path));

	// Passed to the save below in place of the global manager; the checks afterwards go through
	// the normal one.
	FFailingFileManager Failing;
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("new"), *Path, FFileHelper::EEncodingOptions::AutoDetect, &Failing));
	FString Loaded;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
	EXPECT_EQ(Loaded, FString(TEXT("old contents")));
	// No temporary file is left behind.
	const TArray<FString> Names = Listing();
	// Exactly one entry may remain: the old file, with nothing from the failed attempt beside it.
	ASSERT_EQ(Names.Num(), 1);
	EXPECT_EQ(Names[0], FString(TEXT("save.dat")));

	// A target whose folder cannot exist (a file is in the way) fails cleanly too.
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *PathOf(TEXT("save.dat/inner.txt"))));
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
	EXPECT_EQ(Loaded, FString(TEXT("old contents")));

	// The file exists, so the no-replace flag refuses the save. The append that follows must
	// therefore find "old contents" untouched and add to its end.
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *Path, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), FILEWRITE_NoReplaceExisting));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT(" and more"), *Path, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), FILEWRITE_Append));
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
	EXPECT_EQ(Loaded, FString(TEXT("old contents and more")));
}

TEST_F(FFileTest, FileManagerOperations)
{
	IFileManager& Files = IFileManager::Get();
	const FString Nested = PathOf(TEXT("a/b/c"));
	// Without the tree flag only the last folder may be created, and here a and a/b are missing
	// too.
	EXPECT_FALSE(Files.MakeDirectory(*Nested, false));
	ASSERT_TRUE(Files.MakeDirectory(*Nested, true));
	EXPECT_TRUE(Files.DirectoryExists(*Nested));
	EXPECT_FALSE(Files.FileExists(*Nested));

	// One file at each depth, with extensions differing in case, so the searches below can show
	// both how deep they go and how they match.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("1"), *PathOf(TEXT("a/one.sav"))));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("22"), *PathOf(TEXT("a/b/two.SAV"))));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("333"), *PathOf(TEXT("a/b/c/three.txt"))));

	TArray<FString> Found;
	// The pattern matches in any case but looks in a/b alone: one.sav above it and three.txt below
	// it stay out.
	Files.FindFiles(Found, *PathOf(TEXT("a/b/*.sav")), true, false);
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], FString(TEXT("two.SAV")));
	Found.Reset();
	// This form takes a folder and an extension, with or without the dot. Nothing is found here
	// because three.txt lies one level further down.
	Files.FindFiles(Found, *PathOf(TEXT("a/b")), TEXT(".txt"));
	EXPECT_EQ(Found.Num(), 0);
	Files.FindFiles(Found, *PathOf(TEXT("a/b/c")), TEXT("txt"));
	EXPECT_EQ(Found.Num(), 1);
	// Found still holds three.txt from the search before, so a count of two shows that the
	// recursive search clears its output first.
	Files.FindFilesRecursive(Found, *PathOf(TEXT("a")), TEXT("*.sav"), true, false);
	ASSERT_EQ(Found.Num(), 2);
	// The recursive search gives full paths, where FindFiles gives bare names.
	EXPECT_EQ(Found[0], PathOf(TEXT("a/one.sav")));
	EXPECT_EQ(Found[1], PathOf(TEXT("a/b/two.SAV")));

	EXPECT_EQ(Files.FileSize(*PathOf(TEXT("a/b/c/three.txt"))), 3);
	// -1 means there is no file to measure, for an absent path and for a folder alike; an empty
	// file would be 0.
	EXPECT_EQ(Files.FileSize(*PathOf(TEXT("nothing"))), -1);
	EXPECT_EQ(Files.FileSize(*Nested), -1);
	EXPECT_GT(Files.GetTimeStamp(*PathOf(TEXT("a/one.sav"))), FDateTime(2020, 1, 1));
	// An absent file has the earliest possible time, so it compares as older than any real one.
	EXPECT_EQ(Files.GetTimeStamp(*PathOf(TEXT("nothing"))), FDateTime::MinValue());

	// The destination comes first and the source second, for Copy and Move alike. The folder
	// "copy" does not exist beforehand and is created.
	EXPECT_EQ(Files.Copy(*PathOf(TEXT("copy/one.sav")), *PathOf(TEXT("a/one.sav"))), (uint32)COPY_OK);
	// With the replace argument false, an existing destination makes the copy fail.
	EXPECT_EQ(Files.Copy(*PathOf(TEXT("copy/one.sav")), *PathOf(TEXT("a/b/two.SAV")), false), (uint32)COPY_Fail);
	EXPECT_TRUE(Files.Move(*PathOf(TEXT("moved.sav")), *PathOf(TEXT("copy/one.sav"))));
	EXPECT_FALSE(Files.FileExists(*PathOf(TEXT("copy/one.sav"))));
	EXPECT_FALSE(Files.Move(*PathOf(TEXT("moved.sav")), *PathOf(TEXT("a/one.sav")), false));
	EXPECT_FALSE(Files.Move(*PathOf(TEXT("x.sav")), *PathOf(TEXT("absent.sav"))));

	EXPECT_TRUE(Files.Delete(*PathOf(TEXT("moved.sav"))));
	// Deleting a file that is already gone counts as success, unless the next argument demands
	// that it exist, as in the line after.
	EXPECT_TRUE(Files.Delete(*PathOf(TEXT("moved.sav"))));
	EXPECT_FALSE(Files.Delete(*PathOf(TEXT("moved.sav")), true));
	// The folder still holds files, so it is removed only when the whole tree is asked for.
	EXPECT_FALSE(Files.DeleteDirectory(*PathOf(TEXT("a")), false, false));
	EXPECT_TRUE(Files.DeleteDirectory(*PathOf(TEXT("a")), false, true));
	EXPECT_FALSE(Files.DirectoryExists(*PathOf(TEXT("a"))));
}

TEST_F(FFileTest, ArchivesReadAndWriteFiles)
{
	const FString Path = PathOf(TEXT("archive.bin"));
	{
		// The inner scope destroys the writer before the file is opened for reading.
		std::unique_ptr<FArchive> Writer(IFileManager::Get().CreateFileWriter(*Path));
		ASSERT_TRUE(Writer);
		// Four different bytes, so a swapped or lost one would change the value read back.
		int32 Value = 0x01020304;
		*Writer << Value;
		EXPECT_TRUE(Writer->Close());
	}
	std::unique_ptr<FArchive> Reader(IFileManager::Get().CreateFileReader(*Path));
	ASSERT_TRUE(Reader);
	EXPECT_TRUE(Reader->IsLoading());
	EXPECT_EQ(Reader->TotalSize(), 4);
	int32 Value = 0;
	*Reader << Value;
	EXPECT_EQ(Value, 0x01020304);
	// Reading up to exactly the last byte is no error; only the next read goes past the end.
	EXPECT_FALSE(Reader->IsError());
	// Reading past the end fails the archive and yields zeros.
	int32 Past = 5;
	*Reader << Past;
	EXPECT_TRUE(Reader->IsError());
	EXPECT_EQ(Past, 0);
	EXPECT_EQ(IFileManager::Get().CreateFileReader(*PathOf(TEXT("absent"))), nullptr);
}

// A listing follows links: one to a folder is a folder (and a recursive search goes into it),
// one to a file is a file, and one to nothing is left out.
TEST_F(FFileTest, ListingsFollowLinksAndLeaveOutDanglingOnes)
{
	IFileManager& Files = IFileManager::Get();
	ASSERT_TRUE(Files.MakeDirectory(*PathOf(TEXT("real/inner")), true));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("1"), *PathOf(TEXT("real/inner/deep.sav"))));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("2"), *PathOf(TEXT("real/plain.sav"))));
	ASSERT_TRUE(Files.MakeDirectory(*PathOf(TEXT("top")), true));
	// symlink takes the target first and the new link's path second.
	ASSERT_EQ(symlink(TCHAR_TO_UTF8(*PathOf(TEXT("real/inner"))), TCHAR_TO_UTF8(*PathOf(TEXT("top/linkdir")))), 0);
	ASSERT_EQ(symlink(TCHAR_TO_UTF8(*PathOf(TEXT("real/plain.sav"))), TCHAR_TO_UTF8(*PathOf(TEXT("top/link.sav")))), 0);
	// gone.sav is never created, so this link leads nowhere.
	ASSERT_EQ(symlink(TCHAR_TO_UTF8(*PathOf(TEXT("gone.sav"))), TCHAR_TO_UTF8(*PathOf(TEXT("top/dangling.sav")))), 0);

	TArray<FString> Found;
	Files.FindFiles(Found, *PathOf(TEXT("top/*")), true, false);
	EXPECT_EQ(Found, TArray<FString>({TEXT("link.sav")}));
	Found.Reset();
	Files.FindFiles(Found, *PathOf(TEXT("top/*")), false, true);
	EXPECT_EQ(Found, TArray<FString>({TEXT("linkdir")}));
	Found.Reset();
	Files.FindFilesRecursive(Found, *PathOf(TEXT("top")), TEXT("*.sav"), true, false);
	// The file inside the linked folder is reported by the path through the link, not by its place
	// under real/inner.
	EXPECT_EQ(Found, TArray<FString>({PathOf(TEXT("top/link.sav")), PathOf(TEXT("top/linkdir/deep.sav"))}));
}

// One listing gives what the two of FindFiles give: the files the pattern takes (in any case,
// links followed, a folder named like a file left out) and every folder.
TEST_F(FFileTest, OneListingGivesTheMatchingFilesAndEveryFolder)
{
	IFileManager& Files = IFileManager::Get();
	// named.ini is a folder that matches the file pattern, and .hidden has a leading dot; both
	// must appear among the folders only.
	for (const TCHAR* Folder : {TEXT("list/sub"), TEXT("list/named.ini"), TEXT("list/.hidden")})
	{
		ASSERT_TRUE(Files.MakeDirectory(*PathOf(Folder), true));
	}
	for (const TCHAR* File : {TEXT("list/a.ini"), TEXT("list/B.INI"), TEXT("list/c.txt"), TEXT("list/sub/deep.ini")})
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *PathOf(File)));
	}
	ASSERT_EQ(symlink(TCHAR_TO_UTF8(*PathOf(TEXT("list/a.ini"))), TCHAR_TO_UTF8(*PathOf(TEXT("list/link.ini")))), 0);

	TArray<FString> FoundFiles;
	TArray<FString> FoundFolders;
	// The pattern filters the files alone. Folders come back whatever their name, which is why the
	// expected ones are searched for with "*" below.
	Files.FindFilesAndDirectories(FoundFiles, FoundFolders, *PathOf(TEXT("list/*.ini")));
	TArray<FString> ExpectedFiles;
	Files.FindFiles(ExpectedFiles, *PathOf(TEXT("list/*.ini")), true, false);
	TArray<FString> ExpectedFolders;
	Files.FindFiles(ExpectedFolders, *PathOf(TEXT("list/*")), false, true);
	// Compared before sorting, so both ways of listing must also agree on the order.
	EXPECT_EQ(FoundFiles, ExpectedFiles);
	EXPECT_EQ(FoundFolders, ExpectedFolders);
	// The order of a directory listing depends on the file system, so sort before comparing with
	// fixed names. The string order ignores case: a.ini comes before B.INI.
	FoundFiles.Sort();
	FoundFolders.Sort();
	EXPECT_EQ(FoundFiles, TArray<FString>({TEXT("a.ini"), TEXT("B.INI"), TEXT("link.ini")}));
	EXPECT_EQ(FoundFolders, TArray<FString>({TEXT(".hidden"), TEXT("named.ini"), TEXT("sub")}));
}

// Only regular files are read or written: whatever else stands at a path (a pipe nobody writes
// to, a device, a link to itself, a folder) is refused at once, and a save never takes the place
// of what is not a regular file. Each row would block, stream for ever or replace a device.
TEST_F(FFileTest, OnlyRegularFilesAreReadOrReplaced)
{
	// With no process at the other end, an ordinary open of a pipe waits, so a failure here could
	// show as a hang.
	const FString Pipe = PathOf(TEXT("pipe"));
	ASSERT_EQ(mkfifo(TCHAR_TO_UTF8(*Pipe), 0600), 0);
	const FString Loop = PathOf(TEXT("loop"));
	ASSERT_EQ(symlink(TCHAR_TO_UTF8(*Loop), TCHAR_TO_UTF8(*Loop)), 0);
	const FString Folder = PathOf(TEXT("folder"));
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Folder, true));
	const FString Device = TEXT("/dev/null");

	struct FCase
	{
		const TCHAR* Name;
		FString Path;
	};
	const FCase Cases[] = {
		{TEXT("a named pipe"), Pipe},
		{TEXT("a device"), Device},
		{TEXT("a link to itself"), Loop},
		{TEXT("a folder"), Folder},
	};
	for (const FCase& Case : Cases)
	{
		FString Text;
		EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Case.Path)) << Case.Name;
		// Held in a unique_ptr so that an archive returned against expectation is still freed.
		EXPECT_EQ(std::unique_ptr<FArchive>(IFileManager::Get().CreateFileReader(*Case.Path)), nullptr) << Case.Name;
		EXPECT_EQ(std::unique_ptr<FArchive>(IFileManager::Get().CreateFileWriter(*Case.Path)), nullptr) << Case.Name;
		EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("picture"), *Case.Path)) << Case.Name;
	}
	// A save that renames a temporary file over its target could, with enough rights, turn the
	// device into a regular file; the mode shows it did not.
	struct stat Info;
	ASSERT_EQ(stat("/dev/null", &Info), 0);
	EXPECT_TRUE(S_ISCHR(Info.st_mode)) << "the device is still a device";
	// lstat looks at the entry itself and does not open it, so the pipe cannot block the check.
	ASSERT_EQ(lstat(TCHAR_TO_UTF8(*Pipe), &Info), 0);
	EXPECT_TRUE(S_ISFIFO(Info.st_mode));
	EXPECT_FALSE(Listing().ContainsByPredicate([](const FString& Name) { return Name.Contains(TEXT(".tmp")); })) << "no temporary file is left";

	// A regular file, new or existing, is still written and read.
	const FString Plain = PathOf(TEXT("plain.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("one"), *Plain));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("two"), *Plain));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Plain));
	EXPECT_EQ(Text, TEXT("two"));
	std::unique_ptr<FArchive> Writer(IFileManager::Get().CreateFileWriter(*Plain));
	ASSERT_NE(Writer, nullptr);
	// The file held the three bytes of "two" until the writer was opened, so a size of 0 shows
	// that opening it discards the old contents.
	EXPECT_EQ(Writer->TotalSize(), 0) << "a writer starts the file anew";
}
