// The credits files: which file each type reads, and lines read as the engine's loader reads
// them, with oversized and binary files giving none.
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UI/CreditsBase.h"

#include <gtest/gtest.h>

namespace
{
	class FCreditsTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// The real content directory is kept, since the path is global and must be put back
			// after each test.
			SavedContentDir = FPaths::ProjectContentDir();
			Dir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("CreditsTest"));
			// Removes what an interrupted run may have left, so a stale file cannot answer for a
			// missing one.
			IFileManager::Get().DeleteDirectory(*Dir, false, true);
			IFileManager::Get().MakeDirectory(*FPaths::Combine(Dir, TEXT("RawData")), true);
			FPaths::SetProjectContentDir(Dir);
		}

		virtual void TearDown() override
		{
			// The path goes back before the folder it pointed to is deleted.
			FPaths::SetProjectContentDir(SavedContentDir);
			IFileManager::Get().DeleteDirectory(*Dir, false, true);
		}

		void Write(const TCHAR* File, const TArray<uint8>& Bytes) const
		{
			// A failed assertion leaves only this helper; the test carries on with the failure
			// recorded.
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *FPaths::Combine(Dir, File)));
		}

		// Measures with strlen, which stops at the first zero byte. Content that holds zeros is
		// therefore built as a byte array.
		static TArray<uint8> Bytes(const char* Text) { return TArray<uint8>(reinterpret_cast<const uint8*>(Text), static_cast<int32>(strlen(Text))); }

		FString SavedContentDir;
		FString Dir;
	};
}

TEST_F(FCreditsTest, EachTypeReadsItsOwnFileAndAnUnknownTypeNone)
{
	// Each file holds different text, so a type that read the wrong one would be seen. The file
	// with PC before DLC is a decoy that no type may read.
	Write(TEXT("RawData/Credits.txt"), Bytes("base"));
	Write(TEXT("RawData/Credits_DLC.txt"), Bytes("dlc"));
	Write(TEXT("RawData/Credits_PC.txt"), Bytes("pc"));
	Write(TEXT("RawData/Credits_DLC_PC.txt"), Bytes("dlc pc"));
	Write(TEXT("RawData/Credits_PC_DLC.txt"), Bytes("wrong order"));
	UCreditsBase* Credits = NewObject<UCreditsBase>();
	EXPECT_EQ(Credits->GetCreditsData(ECreditsType::Base), TArray<FString>({TEXT("base")}));
	EXPECT_EQ(Credits->GetCreditsData(ECreditsType::DLC), TArray<FString>({TEXT("dlc")}));
	EXPECT_EQ(Credits->GetCreditsData(ECreditsType::PCBASE), TArray<FString>({TEXT("pc")}));
	EXPECT_EQ(Credits->GetCreditsData(ECreditsType::PCDLC), TArray<FString>({TEXT("dlc pc")}));
	EXPECT_TRUE(Credits->GetCreditsData(static_cast<ECreditsType>(7)).IsEmpty());
	// The same object is asked again after the file is gone, so lines from the earlier read must
	// not be kept.
	IFileManager::Get().Delete(*FPaths::Combine(Dir, TEXT("RawData/Credits.txt")));
	EXPECT_TRUE(Credits->GetCreditsData(ECreditsType::Base).IsEmpty()) << "a missing file";
}

TEST_F(FCreditsTest, LinesAreReadAsTheEnginesLoaderReadsThemAndOversizedOrBinaryFilesGiveNone)
{
	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Content;
		TArray<FString> Lines;
	};
	// The mark FF FE stands for low byte first, so each ASCII character is followed by a zero: N
	// becomes 4E 00.
	TArray<uint8> Utf16 = {0xFF, 0xFE};
	for (const char* C = "Name\r\nRole\n"; *C != '\0'; ++C)
	{
		Utf16.Append({static_cast<uint8>(*C), 0});
	}
	TArray<uint8> Oversized;
	// One byte over the limit, the smallest size that must be refused.
	Oversized.Init('a', UCreditsBase::MaxCreditsFileSize + 1);
	// The binary row contains a line feed and readable letters and must still give no lines.
	const FCase Cases[] = {
		{TEXT("line breaks of both kinds, empty lines dropped"), Bytes("Title\r\n\r\nName\n\nRole\n"), {TEXT("Title"), TEXT("Name"), TEXT("Role")}},
		{TEXT("a UTF-8 byte-order mark"), Bytes("\xEF\xBB\xBFTitle\nName"), {TEXT("Title"), TEXT("Name")}},
		{TEXT("UTF-16 with its mark"), Utf16, {TEXT("Name"), TEXT("Role")}},
		{TEXT("an empty file"), {}, {}},
		{TEXT("a binary file"), {0x89, 'P', 'N', 'G', 0x00, 0x00, '\n', 'x'}, {}},
		{TEXT("over a megabyte"), Oversized, {}},
	};
	for (const FCase& Case : Cases)
	{
		Write(TEXT("RawData/Credits.txt"), Case.Content);
		EXPECT_EQ(NewObject<UCreditsBase>()->GetCreditsData(ECreditsType::Base), Case.Lines) << Case.Name;
	}
}
