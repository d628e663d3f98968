/*
 * Checks how JSON data files are loaded and saved when the file or its path is bad, and that a
 * good file survives the round trip. The fixture points the project's content directory at a
 * temporary folder, where the helper library finds its files under RawData. Failures are judged by
 * two things together: the returned value and the lines that FCapturedLog collects from
 * LogQuillark.
 */
#include "CoreMinimal.h"
#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"
#include "HAL/FileManager.h"
#include "Logging/CapturedLog.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	// A content folder of its own, its RawData file written by each case.
	class FContentFileFaultTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// mkdtemp replaces the X's in place, so this must be a writable array and not a
			// pointer to a literal.
			char Template[] = "/tmp/quillark-content-XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			// Paths are built by plain appending, so Dir has to end with a slash.
			Dir = FString(Template) + TEXT("/");
			PreviousContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(Dir);
			IFileManager::Get().MakeDirectory(*(Dir + TEXT("RawData")), true);
		}
		void TearDown() override
		{
			FPaths::SetProjectContentDir(PreviousContentDir);
			// The last argument deletes the whole tree, with whatever the cases left in it.
			IFileManager::Get().DeleteDirectory(*Dir, false, true);
		}

		FString RawPath(const TCHAR* Name) const { return Dir + TEXT("RawData/") + Name; }

		FString Dir;
		FString PreviousContentDir;
	};
}

// Each damaged data file gives one line naming the file and, for a syntax error, its line; the
// caller's fallback (no object) stays.
TEST_F(FContentFileFaultTest, ADamagedJsonFileSaysWhereInOneLine)
{
	struct FCase
	{
		const TCHAR* Name;
		// Puts the path into the state under test; the missing row does nothing and leaves it
		// absent.
		TFunction<void(const FString&)> Make;
		// A part of the expected log line, not the whole of it.
		const char* Line;
	};
	const FCase Cases[] = {
		{TEXT("missing"), [](const FString&) {}, "RawData/Say.json: missing or not a regular file"},
		{TEXT("not json"), [](const FString& P) { FFileHelper::SaveStringToFile(TEXT("this is not json"), *P); }, "RawData/Say.json:1: "},
		{TEXT("syntax error on line 3"), [](const FString& P) { FFileHelper::SaveStringToFile(TEXT("{\n \"a\": 1,\n \"b\": }\n"), *P); }, "RawData/Say.json:3: "},
		{TEXT("cut short"), [](const FString& P) { FFileHelper::SaveStringToFile(TEXT("{\n \"a\": [1,\n"), *P); }, "RawData/Say.json:3: "},
		{TEXT("an array"), [](const FString& P) { FFileHelper::SaveStringToFile(TEXT("[1, 2]"), *P); }, "RawData/Say.json: The root is not an object"},
		{TEXT("a folder"), [](const FString& P) { IFileManager::Get().MakeDirectory(*P, true); }, "RawData/Say.json: missing or not a regular file"},
		{TEXT("a pipe"), [](const FString& P) { mkfifo(TCHAR_TO_UTF8(*P), 0600); }, "RawData/Say.json: missing or not a regular file"},
		{TEXT("too large"), [](const FString& P) { FFileHelper::SaveStringToFile(TEXT("{\"a\": \"") + FString::ChrN(17 * 1024 * 1024, TEXT('x')) + TEXT("\"}"), *P); },
			"bytes, more than the 16777216 a data file may have"},
	};
	for (const FCase& Case : Cases)
	{
		const FString Path = RawPath(TEXT("Say.json"));
		// Two removals are needed, since unlink takes away a file or pipe but not the directory
		// made by the folder row.
		unlink(TCHAR_TO_UTF8(*Path));
		IFileManager::Get().DeleteDirectory(*Path, false, true);
		Case.Make(Path);
		FCapturedLog Log(TEXT("LogQuillark"));
		EXPECT_EQ(UCorvainHelperLibrary::LoadJsonFile(TEXT("Say.json")), nullptr) << Case.Name;
		// An ASSERT, because the next line reads Lines[0].
		ASSERT_EQ(Log.Lines.size(), 1u) << Case.Name;
		EXPECT_NE(Log.Lines[0].find(Case.Line), std::string::npos) << Case.Name << ": " << Log.Lines[0];
	}
	unlink(TCHAR_TO_UTF8(*RawPath(TEXT("Say.json"))));
	FFileHelper::SaveStringToFile(TEXT("{\"a\": 1}"), *RawPath(TEXT("Say.json")));
	FCapturedLog Log(TEXT("LogQuillark"));
	ASSERT_NE(UCorvainHelperLibrary::LoadJsonFile(TEXT("Say.json")), nullptr);
	EXPECT_TRUE(Log.Lines.empty()) << "a good file says nothing";
}

TEST_F(FContentFileFaultTest, ASavedJsonFileIsPrettyFullPrecisionAndReadsBack)
{
	const TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetNumberField(TEXT("third"), 1.0 / 3.0);
	Object->SetStringField(TEXT("name"), TEXT("loot"));
	// No test step creates the Nested folder, so saving has to make it.
	ASSERT_TRUE(UCorvainHelperLibrary::SaveJsonFile(TEXT("Nested/Saved.json"), Object));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *RawPath(TEXT("Nested/Saved.json"))));
	// 17 significant digits are enough to bring a double back exactly, which is why the value read
	// below can be compared with ==.
	EXPECT_NE(Text.Find(TEXT("\n\t\"third\": 0.33333333333333331")), INDEX_NONE) << *Text;
	EXPECT_FALSE(IFileManager::Get().FileExists(*RawPath(TEXT("Nested/Saved.json.tmp")))) << "the temporary file is renamed away";
	const TSharedPtr<FJsonObject> Read = UCorvainHelperLibrary::LoadJsonFile(TEXT("Nested/Saved.json"));
	ASSERT_NE(Read, nullptr);
	EXPECT_EQ(Read->GetNumberField(TEXT("third")), 1.0 / 3.0);
	EXPECT_EQ(Read->GetStringField(TEXT("name")), TEXT("loot"));
	// Saving must stay inside RawData. The first two paths both lead to Escaped.json directly in
	// the content folder, which the last check looks for; an absolute path and an empty one are
	// refused as well, each with one log line.
	for (const TCHAR* Outside : {TEXT("../Escaped.json"), TEXT("a/../../Escaped.json"), TEXT("/tmp/Escaped.json"), TEXT("")})
	{
		FCapturedLog Log(TEXT("LogQuillark"));
		EXPECT_FALSE(UCorvainHelperLibrary::SaveJsonFile(Outside, Object)) << Outside;
		EXPECT_EQ(Log.Lines.size(), 1u) << Outside;
	}
	EXPECT_FALSE(IFileManager::Get().FileExists(*(Dir + TEXT("Escaped.json"))));
}
