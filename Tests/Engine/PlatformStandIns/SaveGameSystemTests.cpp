/*
 * Checks the multi-part save system against real files: naming, required and optional parts,
 * failed or interrupted writes, cleanup, and the keeping of damaged parts. The fixture gives each
 * process a saved directory of its own, and Save and Load go through one FGenericSaveGameSystem
 * that writes into its SaveGames folder. A part is one file, and the main part goes by NAME_None.
 * Most tests save good data, damage the folder directly, and then look at what the next load or
 * save returns. Error codes are read right after the failing call, through static functions of
 * ISaveGameSystem.
 */
#include "CoreMinimal.h"
#include "GenericSaveGameSystem.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Part names become part of the file name: this one is stored as SaveProfile.susres.sav, while the
// main part is plain SaveProfile.sav.
const FName SusRes(TEXT("susres"));
const FName SusResValid(TEXT("susresvalid"));

// Filling a part with one value makes it plain which save its bytes came from.
TArray<uint8> Bytes(uint8 Value, int32 Count)
{
	TArray<uint8> Result;
	Result.Init(Value, Count);
	return Result;
}

class FSaveGameSystemTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		// The process id keeps test processes that run side by side out of each other's folder.
		Dir = std::filesystem::temp_directory_path() / ("quillark_savesystem_" + std::to_string(getpid()));
		// Process ids are reused, so a folder of an earlier run that ended early may still be
		// here.
		std::filesystem::remove_all(Dir);
		std::filesystem::create_directories(Dir);
		FPaths::SetProjectSavedDir(FString(Dir.string().c_str()) + TEXT("/"));
	}

	virtual void TearDown() override
	{
		FPaths::ResetDirectories();
		std::filesystem::remove_all(Dir);
	}

	bool Save(const TArray<FName>& Names, const TArray<TArray<uint8>>& Data, const TCHAR* Slot = TEXT("SaveProfile"))
	{
		return System.SaveGameMultiPart(false, Slot, 0, Names, Data);
	}

	// By default only the main part is required; the other two may be missing and the load still
	// succeeds.
	bool Load(TArray<TArray<uint8>>& Out, const TArray<bool>& Required = {true, false, false})
	{
		return System.LoadGameMultiPart(false, TEXT("SaveProfile"), 0, {NAME_None, SusRes, SusResValid}, Out, Required);
	}

	std::filesystem::path Dir;
	FGenericSaveGameSystem System;
};
}

TEST_F(FSaveGameSystemTest, PartsAreFilesOfTheirOwnAndReadBackTogether)
{
	ASSERT_TRUE(Save({NAME_None, SusRes, SusResValid}, {Bytes(1, 10), Bytes(2, 20), Bytes(3, 30)}));
	EXPECT_TRUE(System.DoesSaveGameExist(TEXT("SaveProfile"), 0));
	EXPECT_TRUE(FPaths::FileExists(FPaths::ProjectSavedDir() + TEXT("SaveGames/SaveProfile.sav")));
	EXPECT_TRUE(FPaths::FileExists(FPaths::ProjectSavedDir() + TEXT("SaveGames/SaveProfile.susres.sav")));
	EXPECT_TRUE(FPaths::FileExists(FPaths::ProjectSavedDir() + TEXT("SaveGames/SaveProfile.susresvalid.sav")));

	// A write of one part keeps the others.
	ASSERT_TRUE(Save({SusResValid}, {Bytes(9, 5)}));
	TArray<TArray<uint8>> Out;
	ASSERT_TRUE(Load(Out));
	EXPECT_EQ(Out, TArray<TArray<uint8>>({Bytes(1, 10), Bytes(2, 20), Bytes(9, 5)}));

	const TArray<FGenericSaveGameSystem::FRecordedCall> Saves = System.GetRecordedSaves();
	ASSERT_EQ(Saves.Num(), 2);
	// The second record lists just the one part handed to that save, not all the parts of the
	// slot.
	EXPECT_EQ(Saves[1].PartNames, TArray<FName>({SusResValid}));
	EXPECT_EQ(Saves[1].PartSizes, TArray<int32>({5}));
	EXPECT_TRUE(Saves[1].bSucceeded);
	ASSERT_EQ(System.GetRecordedLoads().Num(), 1);
	EXPECT_EQ(System.GetRecordedLoads()[0].PartRequired, TArray<bool>({true, false, false}));
}

TEST_F(FSaveGameSystemTest, MissingPartsFailOnlyWhenRequired)
{
	TArray<TArray<uint8>> Out;
	EXPECT_FALSE(System.DoesSaveGameExist(TEXT("SaveProfile"), 0));
	EXPECT_FALSE(Load(Out));
	EXPECT_EQ(ISaveGameSystem::GetLastError(), ISaveGameSystem::ErrorFileNotFound);
	// Even a failed load gives one entry for each part asked for, so callers can index Out by
	// part.
	ASSERT_EQ(Out.Num(), 3);
	EXPECT_TRUE(Out[0].IsEmpty());

	ASSERT_TRUE(Save({NAME_None}, {Bytes(1, 4)}));
	EXPECT_TRUE(Load(Out));
	EXPECT_EQ(Out[0], Bytes(1, 4));
	EXPECT_TRUE(Out[1].IsEmpty());
	// The files are the same as for the load above; only the required flag of susres changed. The
	// main part is still returned although the load as a whole fails.
	EXPECT_FALSE(Load(Out, {true, true, false}));
	EXPECT_EQ(Out[0], Bytes(1, 4));
}

TEST_F(FSaveGameSystemTest, NamesThatAreNotPlainNamesAreRefused)
{
	for (const TCHAR* Slot : {TEXT("../escape"), TEXT("a/b"), TEXT(""), TEXT(".hidden"), TEXT("sp ace")})
	{
		EXPECT_FALSE(Save({NAME_None}, {Bytes(1, 1)}, Slot)) << Slot;
		EXPECT_EQ(ISaveGameSystem::GetLastError(), ISaveGameSystem::ErrorInvalidName) << Slot;
		EXPECT_FALSE(System.DoesSaveGameExist(Slot, 0)) << Slot;
	}
	// Part names go through a check as well as slot names, and no file may turn up outside the
	// test's folder.
	EXPECT_FALSE(Save({FName(TEXT("../../part"))}, {Bytes(1, 1)}));
	EXPECT_FALSE(std::filesystem::exists(Dir.parent_path() / "part.sav"));
}

TEST_F(FSaveGameSystemTest, AFailedWriteLeavesThePreviousDataWhole)
{
	ASSERT_TRUE(Save({NAME_None, SusRes}, {Bytes(1, 10), Bytes(2, 10)}));
	System.SetSimulatedWriteError(ISaveGameSystem::ErrorWriteProtect);
	// 99 bytes against the 10 already stored: both value and length would give away a partly
	// replaced part.
	EXPECT_FALSE(Save({NAME_None, SusRes}, {Bytes(7, 99), Bytes(8, 99)}));
	EXPECT_EQ(ISaveGameSystem::GetLastError(), ISaveGameSystem::ErrorWriteProtect);
	EXPECT_FALSE(System.GetRecordedSaves().Last().bSucceeded);
	System.SetSimulatedWriteError(ISaveGameSystem::ErrorNone);

	// A temporary file left behind by an interrupted write is not the part.
	const FString MainFile = FGenericSaveGameSystem::GetPartFilename(TEXT("SaveProfile"), NAME_None);
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes(6, 3), *(MainFile + TEXT(".tmp999_1"))));
	TArray<TArray<uint8>> Out;
	ASSERT_TRUE(Load(Out));
	EXPECT_EQ(Out[0], Bytes(1, 10));
	EXPECT_EQ(Out[1], Bytes(2, 10));
}

TEST_F(FSaveGameSystemTest, KillingTheWriterMidWriteKeepsAWholePart)
{
	// One mebibyte of zeros, a value the child does not start with, so the data read back shows
	// whether its writes took effect.
	ASSERT_TRUE(Save({NAME_None}, {Bytes(0, 1 << 20)}));
	int Pipe[2];
	ASSERT_EQ(pipe(Pipe), 0);
	const pid_t Child = fork();
	ASSERT_GE(Child, 0);
	if (Child == 0)
	{
		// Rewrites the part over and over, each time whole of one byte value.
		close(Pipe[0]);
		// The loop has no end: the child leaves it only through SIGKILL and so never returns into
		// the test runner.
		for (uint8 Round = 1;; ++Round)
		{
			FGenericSaveGameSystem Writer;
			Writer.SaveGameMultiPart(false, TEXT("SaveProfile"), 0, {NAME_None}, {Bytes(Round, 1 << 20)});
			// Reports after the third complete save, so the parent kills a writer that has
			// replaced the part at least three times.
			if (Round == 3)
			{
				const char Ready = 1;
				(void)!write(Pipe[1], &Ready, 1);
			}
		}
	}
	// With the parent's copy of the write end closed, read returns 0 instead of waiting for ever
	// should the child die before it reports.
	close(Pipe[1]);
	char Ready = 0;
	ASSERT_EQ(read(Pipe[0], &Ready, 1), 1);
	close(Pipe[0]);
	kill(Child, SIGKILL);
	int Status = 0;
	// SIGKILL takes effect on its own time; waiting makes sure that the writer is gone before the
	// files are read.
	waitpid(Child, &Status, 0);

	TArray<TArray<uint8>> Out;
	ASSERT_TRUE(Load(Out));
	ASSERT_EQ(Out[0].Num(), 1 << 20);
	const uint8 First = Out[0][0];
	EXPECT_GE(First, 3);
	// Looks for a byte that differs from the first. Finding none means the part comes whole from
	// one round, not from a mix of two.
	EXPECT_EQ(Out[0].IndexOfByPredicate([First](uint8 Value) { return Value != First; }), INDEX_NONE);
}

TEST_F(FSaveGameSystemTest, APartFileLargerThanTheCapIsNotRead)
{
	struct FCase
	{
		const TCHAR* Name;
		FName OversizedPart;
		bool bLoads;
	};
	const FCase Cases[] = {
		{TEXT("oversized main part"), NAME_None, false},
		{TEXT("oversized susres"), SusRes, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Saves all parts again for each case, which also replaces the file that the previous case
		// made too large.
		ASSERT_TRUE(Save({NAME_None, SusRes, SusResValid}, {Bytes(1, 4), Bytes(2, 4), Bytes(3, 4)}));
		// Sparse: nothing of this size reaches the disk.
		const FString Oversized = FGenericSaveGameSystem::GetPartFilename(TEXT("SaveProfile"), Case.OversizedPart);
		// One byte past the cap is the smallest size that must be refused.
		std::filesystem::resize_file(std::filesystem::path(TCHAR_TO_UTF8(*Oversized)), FGenericSaveGameSystem::MaxPartFileSize + 1);

		TArray<TArray<uint8>> Out;
		// An oversized main part fails the load because it is required; an oversized susres only
		// comes back empty. The last part is read in both cases.
		EXPECT_EQ(Load(Out), Case.bLoads);
		EXPECT_TRUE(Out[Case.OversizedPart.IsNone() ? 0 : 1].IsEmpty());
		EXPECT_EQ(Out[2], Bytes(3, 4));
	}
}

TEST_F(FSaveGameSystemTest, EachPartTellsWhetherItWasReadMissingOrThereButUnreadable)
{
	using EState = ISaveGameSystem::EPartReadState;
	struct FCase
	{
		const TCHAR* Name;
		// Puts the susres file into the state under test; null leaves it as saved.
		TFunction<void(const std::filesystem::path& SusResFile)> Prepare;
		EState Expected;
		const TCHAR* Reason;
	};
	const FCase Cases[] = {
		{TEXT("a readable part"), nullptr, EState::Read, TEXT("")},
		{TEXT("no part"), [](const std::filesystem::path& File) { std::filesystem::remove(File); }, EState::Missing, TEXT("")},
		{TEXT("a directory of that name"),
			[](const std::filesystem::path& File)
			{
				std::filesystem::remove(File);
				std::filesystem::create_directory(File);
			},
			EState::Unreadable, TEXT("directory")},
		{TEXT("a part past the size cap"),
			[](const std::filesystem::path& File) { std::filesystem::resize_file(File, FGenericSaveGameSystem::MaxPartFileSize + 1); },
			EState::Unreadable, TEXT("more than")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// An earlier case may have left a directory under the part's name, which a save cannot
		// replace with a file.
		std::filesystem::remove_all(Dir / "SaveGames");
		ASSERT_TRUE(Save({NAME_None, SusRes, SusResValid}, {Bytes(1, 4), Bytes(2, 4), Bytes(3, 4)}));
		const FString SusResFile = FGenericSaveGameSystem::GetPartFilename(TEXT("SaveProfile"), SusRes);
		if (Case.Prepare)
		{
			Case.Prepare(std::filesystem::path(TCHAR_TO_UTF8(*SusResFile)));
		}
		TArray<TArray<uint8>> Out;
		TArray<ISaveGameSystem::FPartReadResult> Results;
		// The return value is true in every case, since only the main part is required. What
		// became of susres is told by Results alone.
		EXPECT_TRUE(System.LoadGameMultiPart(false, TEXT("SaveProfile"), 0, {NAME_None, SusRes, SusResValid}, Out, {true, false, false}, &Results));
		ASSERT_EQ(Results.Num(), 3);
		EXPECT_EQ(Results[0].State, EState::Read);
		EXPECT_EQ(Results[1].State, Case.Expected);
		EXPECT_EQ(Results[1].Location, SusResFile);
		EXPECT_TRUE(Results[1].Reason.Contains(Case.Reason)) << *Results[1].Reason;
		EXPECT_EQ(Out[1].IsEmpty(), Case.Expected != EState::Read);
		EXPECT_EQ(Out[2], Bytes(3, 4));
	}
}

TEST_F(FSaveGameSystemTest, APartThatCannotBeWrittenIsNamedWithItsCauseAndStopsNoOtherPart)
{
	ASSERT_TRUE(Save({NAME_None, SusRes}, {Bytes(1, 4), Bytes(2, 4)}));
	EXPECT_TRUE(System.GetRecordedSaves().Last().bFolderSynced);
	const FString MainFile = FGenericSaveGameSystem::GetPartFilename(TEXT("SaveProfile"), NAME_None);
	// A directory in place of the main file makes the write of that part fail, whatever the user's
	// permissions.
	std::filesystem::remove(TCHAR_TO_UTF8(*MainFile));
	std::filesystem::create_directory(TCHAR_TO_UTF8(*MainFile));

	// The save reports failure as a whole, yet the part after the failed one is written: susres
	// holds the new value 8 below.
	EXPECT_FALSE(Save({NAME_None, SusRes}, {Bytes(7, 4), Bytes(8, 4)}));
	const FString Text = ISaveGameSystem::GetLastErrorText();
	// The text still names the main part although susres was written after it, so a later success
	// does not wipe out the error.
	EXPECT_TRUE(Text.StartsWith(MainFile + TEXT(":"))) << *Text;
	EXPECT_TRUE(Text.Contains(TEXT("directory"))) << *Text;
	EXPECT_TRUE(std::filesystem::is_directory(TCHAR_TO_UTF8(*MainFile)));
	TArray<uint8> SusResBytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(SusResBytes, *FGenericSaveGameSystem::GetPartFilename(TEXT("SaveProfile"), SusRes)));
	EXPECT_EQ(SusResBytes, Bytes(8, 4));
	// No temporary file of the failed part stays behind.
	for (const auto& Entry : std::filesystem::directory_iterator(Dir / "SaveGames"))
	{
		EXPECT_EQ(Entry.path().string().find(".tmp"), std::string::npos) << Entry.path();
	}
}

TEST_F(FSaveGameSystemTest, TheNextLoadRemovesTheTemporaryFilesOfKilledWritesOnly)
{
	ASSERT_TRUE(Save({NAME_None, SusRes}, {Bytes(1, 4), Bytes(2, 4)}));
	// A child that exits at once supplies a process id that belongs to no running process.
	const pid_t Dead = fork();
	ASSERT_GE(Dead, 0);
	if (Dead == 0)
	{
		// _exit skips the exit handlers and buffered output that the child inherited from the test
		// runner.
		_exit(0);
	}
	// Until it is waited for, an ended child still holds its process id and could pass for a
	// running writer.
	waitpid(Dead, nullptr, 0);
	const std::filesystem::path Folder = Dir / "SaveGames";
	const std::string DeadPid = std::to_string(Dead);
	// The parent process serves as a writer that is still alive and is not this one.
	const std::string LivePid = std::to_string(getppid());
	const std::string OwnPid = std::to_string(getpid());
	struct FFile
	{
		std::string Name;
		bool bRemoved;
	};
	const FFile Files[] = {
		{"SaveProfile.sav.tmp" + DeadPid + "_1", true},
		{"SaveProfile.susres.sav.tmp" + DeadPid + "_2", true},
		{"SaveProfile.susresvalid.sav.corrupt.tmp" + DeadPid + "_3", true},
		// This process has no write in flight: its own leftovers go too.
		{"SaveProfile.sav.tmp" + OwnPid + "_999999", true},
		// A writer that is still running keeps its file.
		{"SaveProfile.sav.tmp" + LivePid + "_4", false},
		// Not a part of the slot read.
		{"OtherSlot.sav.tmp" + DeadPid + "_5", false},
	};
	for (const FFile& File : Files)
	{
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes(6, 3), UTF8_TO_TCHAR((Folder / File.Name).c_str())));
	}
	TArray<TArray<uint8>> Out;
	// The load itself does the cleaning; it goes by the slot name and by the process id after
	// ".tmp".
	ASSERT_TRUE(Load(Out));
	for (const FFile& File : Files)
	{
		EXPECT_EQ(std::filesystem::exists(Folder / File.Name), !File.bRemoved) << File.Name;
	}
	EXPECT_EQ(Out[0], Bytes(1, 4));
}

TEST_F(FSaveGameSystemTest, ADamagedPartIsKeptOnceBesideThePartNewestFirst)
{
	ASSERT_TRUE(Save({SusRes}, {Bytes(2, 4)}));
	FString KeptAs;
	ASSERT_TRUE(System.KeepDamagedPart(TEXT("SaveProfile"), 0, SusRes, Bytes(7, 5), KeptAs));
	EXPECT_EQ(KeptAs, FGenericSaveGameSystem::GetPartFilename(TEXT("SaveProfile"), SusRes) + TEXT(".corrupt"));
	// The second copy takes the same name as the first and replaces it: 6 bytes of 9 remain, not 5
	// of 7.
	ASSERT_TRUE(System.KeepDamagedPart(TEXT("SaveProfile"), 0, SusRes, Bytes(9, 6), KeptAs));
	TArray<uint8> Kept;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Kept, *KeptAs));
	EXPECT_EQ(Kept, Bytes(9, 6));
	EXPECT_FALSE(System.KeepDamagedPart(TEXT("../x"), 0, SusRes, Bytes(1, 1), KeptAs));
	int32 Files = 0;
	for (const auto& Entry : std::filesystem::directory_iterator(Dir / "SaveGames"))
	{
		(void)Entry;
		++Files;
	}
	// The part and its one .corrupt copy. The refused call and the replaced copy added no file.
	EXPECT_EQ(Files, 2);
}

TEST_F(FSaveGameSystemTest, APartWithoutReadPermissionIsUnreadableNotMissing)
{
	if (geteuid() == 0)
	{
		GTEST_SKIP() << "permissions do not stop the superuser";
	}
	ASSERT_TRUE(Save({NAME_None, SusRes}, {Bytes(1, 4), Bytes(2, 4)}));
	const std::filesystem::path File(TCHAR_TO_UTF8(*FGenericSaveGameSystem::GetPartFilename(TEXT("SaveProfile"), SusRes)));
	std::filesystem::permissions(File, std::filesystem::perms::none);
	TArray<TArray<uint8>> Out;
	TArray<ISaveGameSystem::FPartReadResult> Results;
	EXPECT_TRUE(System.LoadGameMultiPart(false, TEXT("SaveProfile"), 0, {NAME_None, SusRes}, Out, {true, false}, &Results));
	// Restored before the checks, since a failed ASSERT leaves the test at once.
	std::filesystem::permissions(File, std::filesystem::perms::owner_all);
	ASSERT_EQ(Results.Num(), 2);
	EXPECT_EQ(Results[1].State, ISaveGameSystem::EPartReadState::Unreadable);
	// Without its first letter the word matches both "Permission" and "permission".
	EXPECT_TRUE(Results[1].Reason.Contains(TEXT("ermission"))) << *Results[1].Reason;
}
