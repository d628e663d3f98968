/*
 * Starts the game instance on save slots with one part absent, unreadable or damaged, and checks
 * what is loaded, what is marked for writing and what is warned about. A slot is three files; a
 * test builds their bytes with MakeParts, writes them under SavedDir, spoils one, then calls
 * InitInstance. The part index 0, 1 or 2 picks the bytes, the name and the bit in the dirty and
 * protected masks alike, so these orders must agree. The first two tests start a second time on
 * the same directory to see what the first start left behind.
 */
#include "GameInstanceTestFixture.h"
#include "WarningCapture.h"

#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "SaveGameSystem.h"

#include <filesystem>

namespace
{
// Three parts with values of their own, as a previous run wrote them.
TArray<TArray<uint8>> MakeParts()
{
	// The order main, susres, susresvalid is the one AllPartNames is indexed by. 7.0 and 5 are
	// chosen to differ from the 100.0 and 0 that the tests expect of a part replaced by defaults;
	// the susres part carries no such mark.
	UCorvainSaveGame* Main = NewObject<UCorvainSaveGame>();
	Main->VolumeMusic = 7.0f;
	USusResSaveGame* SusResPart = NewObject<USusResSaveGame>();
	USusResValidSaveGame* Valid = NewObject<USusResValidSaveGame>();
	Valid->ResumeFailureCount = 5;
	TArray<TArray<uint8>> Parts;
	Parts.SetNum(3);
	// EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
	// function that returns the parts.
	EXPECT_TRUE(Main->WriteToMemory(Parts[0]));
	EXPECT_TRUE(SusResPart->WriteToMemory(Parts[1]));
	EXPECT_TRUE(Valid->WriteToMemory(Parts[2]));
	return Parts;
}

std::filesystem::path ToPath(const FString& Path)
{
	// The converted text lives only until the end of this expression; the path copies it in its
	// constructor, so nothing refers to the buffer afterwards.
	return std::filesystem::path(TCHAR_TO_UTF8(*Path));
}
}

TEST_F(FGameInstanceTest, AMissingPartIsReplacedAloneAndTheOthersAreKept)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 MissingPart;
		// The bit of the missing part alone; the main part's bit is added where the mask is
		// compared.
		uint8 ExpectedDirty;
		// The part is a symbolic link to a file that is not there.
		bool bDanglingLink;
	};
	const FCase Cases[] = {
		{TEXT("no main part"), 0, UCorvainGameInstance::MainSavePart, false},
		{TEXT("no susres"), 1, UCorvainGameInstance::SusResSavePart, false},
		{TEXT("no susresvalid"), 2, UCorvainGameInstance::SusResValidSavePart, false},
		{TEXT("susres links to nothing"), 1, UCorvainGameInstance::SusResSavePart, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Without this the files of the previous case would still be there: the case without
		// susres would find the susres file that the case before it left on disk.
		std::filesystem::remove_all(ToPath(SavedDir + TEXT("SaveGames")));
		TArray<TArray<uint8>> Parts = MakeParts();
		TArray<FName> Names = AllPartNames;
		// Both arrays lose the same index, which keeps each remaining name beside its own bytes:
		// for index 1, parts 0 and 2 are written under names 0 and 2.
		Parts.RemoveAt(Case.MissingPart);
		Names.RemoveAt(Case.MissingPart);
		WriteSlotBytes(Names, Parts);
		// The main part's file is asked for with an empty name, the other two with their entry in
		// AllPartNames.
		const FString Missing = PartFile(Case.MissingPart == 0 ? TEXT("") : *AllPartNames[Case.MissingPart].ToString());
		if (Case.bDanglingLink)
		{
			// The link can only be made once WriteSlotBytes has created the directory. Its target
			// does not exist, so a check that follows the link sees no file although the directory
			// holds an entry of that name.
			std::filesystem::create_symlink(ToPath(SavedDir + TEXT("Elsewhere/nothing.sav")), ToPath(Missing));
		}

		// The capture has to exist before InitInstance, since the warnings come while the slot is
		// loaded.
		FWarningCapture Warnings;
		InitInstance();
		// Every start refreshes the main part's recommended preset.
		EXPECT_EQ(Instance->GetDirtySaveParts(), Case.ExpectedDirty | UCorvainGameInstance::MainSavePart);
		// A lost main part gives the default 100; with any other part missing the saved 7 must
		// come through, which shows that the replacement stays limited to one part.
		EXPECT_FLOAT_EQ(Instance->SaveGame->VolumeMusic, Case.MissingPart == 0 ? 100.0f : 7.0f);
		EXPECT_EQ(Instance->SusResValidSaveGame->ResumeFailureCount, Case.MissingPart == 2 ? 0 : 5);
		const TArray<FString> Lines = Warnings.Matching({TEXT("is missing"), TEXT("defaults are written")});
		// ASSERT, because the checks below read Lines[0].
		ASSERT_EQ(Lines.Num(), 1);
		EXPECT_TRUE(Lines[0].Contains(FString::Printf(TEXT("\"%s\" (%s)"), UCorvainGameInstance::GetSavePartLabel(Case.MissingPart), *Missing)))
			<< *Lines[0];
		EXPECT_EQ(Lines[0].Contains(TEXT("symbolic link")), Case.bDanglingLink) << *Lines[0];
		// The open world and two frames let the writer put the defaults on disk. The second start
		// needs them there to find three parts.
		OpenWorld();
		StepFrames(2, 0.1f);
		ShutdownInstance();

		// The next start finds every part, the intact ones as they were.
		InitInstance();
		EXPECT_EQ(Instance->GetDirtySaveParts(), UCorvainGameInstance::MainSavePart) << "only the refreshed preset";
		EXPECT_FLOAT_EQ(Instance->SaveGame->VolumeMusic, Case.MissingPart == 0 ? 100.0f : 7.0f);
		EXPECT_EQ(Instance->SusResValidSaveGame->ResumeFailureCount, Case.MissingPart == 2 ? 0 : 5);
		// The capture spans both starts, so the count of one is the line from the first start.
		EXPECT_TRUE(Warnings.Matching({TEXT("is missing")}).Num() == 1) << "nothing is missing any more";
		ShutdownInstance();
		SaveSystem.ResetRecording();
	}

	// A first start finds no part at all: that is a new slot, not three missing parts.
	std::filesystem::remove_all(ToPath(SavedDir + TEXT("SaveGames")));
	FWarningCapture Warnings;
	InitInstance();
	EXPECT_TRUE(Warnings.Matching({TEXT("is missing")}).IsEmpty());
	ShutdownInstance();
}

TEST_F(FGameInstanceTest, APartThatCannotBeReadIsNeverWrittenOverAndIsReadAgainAtTheNextStart)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 BlockedPart;
	};
	const FCase Cases[] = {
		{TEXT("a directory named like the main part"), 0},
		{TEXT("a directory named like susres"), 1},
		{TEXT("a directory named like susresvalid"), 2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		std::filesystem::remove_all(ToPath(SavedDir + TEXT("SaveGames")));
		const TArray<TArray<uint8>> Parts = MakeParts();
		WriteSlotBytes(AllPartNames, Parts);
		const FString Blocked = PartFile(Case.BlockedPart == 0 ? TEXT("") : *AllPartNames[Case.BlockedPart].ToString());
		// The part's bytes moved into a directory in its place: intact, but not readable as a file.
		const std::filesystem::path Aside = ToPath(Blocked + TEXT(".aside"));
		// The path still exists afterwards but is a directory, so the part counts as unreadable,
		// not as missing. The original bytes wait in the .aside file for the second start.
		std::filesystem::rename(ToPath(Blocked), Aside);
		std::filesystem::create_directory(ToPath(Blocked));

		FWarningCapture Warnings;
		InitInstance();
		const uint8 BlockedBit = static_cast<uint8>(1 << Case.BlockedPart);
		EXPECT_EQ(Instance->GetProtectedSaveParts(), BlockedBit);
		// The start refreshes the main part's preset; a protected main part stays unwritten.
		EXPECT_EQ(Instance->GetDirtySaveParts(), Case.BlockedPart == 0 ? 0 : UCorvainGameInstance::MainSavePart);
		EXPECT_EQ(Warnings.Matching({UCorvainGameInstance::GetSavePartLabel(Case.BlockedPart), TEXT("cannot be read"),
					  TEXT("directory")}).Num(),
			1);

		// Every part changes; all but the blocked one keep saving.
		OpenWorld();
		// The casts give the three pointers one type; a braced list of different pointer types has
		// none that the loop could deduce.
		for (UZRNSaveGame* Part : {static_cast<UZRNSaveGame*>(Instance->SaveGame), static_cast<UZRNSaveGame*>(Instance->SusResSaveGame),
				 static_cast<UZRNSaveGame*>(Instance->SusResValidSaveGame)})
		{
			Part->MarkAsDirty(ESavePriority::Immediate);
		}
		StepFrames(3, 0.25f);
		// With no write at all the loop below would check nothing and pass.
		ASSERT_GE(NumWrites(), 1);
		for (int32 Index = 0; Index < NumWrites(); ++Index)
		{
			EXPECT_FALSE(PartsOfWrite(Index).Contains(AllPartNames[Case.BlockedPart])) << Index;
			EXPECT_TRUE(SaveSystem.GetRecordedSaves()[Index].bSucceeded) << Index;
		}
		// The blocked part was marked as well, yet no bit remains: a mark on a protected part is
		// not kept as work still to do.
		EXPECT_EQ(Instance->GetDirtySaveParts(), 0);
		EXPECT_TRUE(std::filesystem::is_directory(ToPath(Blocked)));
		EXPECT_EQ(Warnings.Matching({TEXT("cannot be read")}).Num(), 1);
		ShutdownInstance();

		// Once the part is reachable again, the next start reads it.
		std::filesystem::remove(ToPath(Blocked));
		std::filesystem::rename(Aside, ToPath(Blocked));
		InitInstance();
		// Protection is decided anew at each start and is not carried over in the slot.
		EXPECT_EQ(Instance->GetProtectedSaveParts(), 0);
		EXPECT_EQ(Instance->GetDirtySaveParts(), UCorvainGameInstance::MainSavePart) << "only the refreshed preset";
		EXPECT_FLOAT_EQ(Instance->SaveGame->VolumeMusic, 7.0f);
		EXPECT_EQ(Instance->SusResValidSaveGame->ResumeFailureCount, 5);
		ShutdownInstance();
		// The write checks run over indices from 0, so the next case needs an empty recording.
		SaveSystem.ResetRecording();
	}
}

TEST_F(FGameInstanceTest, ADamagedPartIsKeptAsCorruptAndNamedWithItsReasonBeforeItIsReplaced)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 DamagedPart;
		TFunction<void(TArray<TArray<uint8>>&)> Damage;
		const TCHAR* Reason;
	};
	// Each damage leads to a different check. The swapped part is a whole, intact file, so its
	// size, version and check value hold and only the class gives it away. The XOR with a non-zero
	// value changes the byte whatever it held, which a fixed value could not promise.
	const FCase Cases[] = {
		{TEXT("cut short"), 0, [](TArray<TArray<uint8>>& Parts) { Parts[0].SetNum(Parts[0].Num() - 3); }, TEXT("size")},
		{TEXT("empty"), 1, [](TArray<TArray<uint8>>& Parts) { Parts[1].Empty(); }, TEXT("size")},
		{TEXT("another format version"), 2, [](TArray<TArray<uint8>>& Parts) { Parts[2][4] = 9; }, TEXT("version")},
		{TEXT("a flipped byte"), 0, [](TArray<TArray<uint8>>& Parts) { Parts[0][Parts[0].Num() / 2] ^= 0x5A; }, TEXT("check value")},
		{TEXT("the part of another class"), 1, [](TArray<TArray<uint8>>& Parts) { Parts[1] = Parts[2]; }, TEXT("class")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The slot directory is not emptied between cases, so the second damage to parts 0 and 1
		// meets the .corrupt copy of the first.
		TArray<TArray<uint8>> Parts = MakeParts();
		Case.Damage(Parts);
		WriteSlotBytes(AllPartNames, Parts);
		const FString Damaged = PartFile(Case.DamagedPart == 0 ? TEXT("") : *AllPartNames[Case.DamagedPart].ToString());

		FWarningCapture Warnings;
		InitInstance();
		EXPECT_EQ(Instance->GetDirtySaveParts(), (1 << Case.DamagedPart) | UCorvainGameInstance::MainSavePart);
		const TArray<FString> Lines = Warnings.Matching({TEXT("damaged")});
		ASSERT_EQ(Lines.Num(), 1);
		EXPECT_TRUE(Lines[0].Contains(FString::Printf(TEXT("\"%s\""), UCorvainGameInstance::GetSavePartLabel(Case.DamagedPart)))) << *Lines[0];
		EXPECT_TRUE(Lines[0].Contains(FString(Case.Reason) + TEXT(":"))) << *Lines[0];
		EXPECT_TRUE(Lines[0].Contains(Damaged + TEXT(".corrupt"))) << *Lines[0];

		// The damaged bytes survive beside the part; one copy, the newest.
		TArray<uint8> Kept;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Kept, *(Damaged + TEXT(".corrupt"))));
		// Parts was damaged in place before it was written, so it holds the very bytes the copy
		// must have.
		EXPECT_EQ(Kept, Parts[Case.DamagedPart]);
		OpenWorld();
		ShutdownInstance();
		SaveSystem.ResetRecording();
	}
	int32 CorruptCopies = 0;
	for (const auto& Entry : std::filesystem::directory_iterator(ToPath(SavedDir + TEXT("SaveGames"))))
	{
		CorruptCopies += Entry.path().extension() == ".corrupt" ? 1 : 0;
	}
	// Five cases damage parts 0, 1, 2, 0 and 1: three different files, and a newer copy takes the
	// place of the older one.
	EXPECT_EQ(CorruptCopies, 3);
}
