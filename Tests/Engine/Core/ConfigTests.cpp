/*
 * Exercises the layered ini cache against real files in a temporary project directory. The fixture
 * writes a defaults file and a saved file that overrides it, then loads the merged result into
 * GConfig under the path kept in GameIni. Tests change values through GConfig or the FConfigFile
 * behind it, and read the disk or reload to see what was stored. GConfig and the FPaths
 * directories are global, so the teardown resets them for the next test.
 */
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
	class FConfigTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// mkdtemp replaces the X characters in place, so this has to be a writable array and
			// not a pointer to a literal.
			char Template[] = "/tmp/quillark-config-XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			Root = Template;
			// The directories must be set before the load below, because the ini layers are looked
			// up beneath them.
			FPaths::SetProjectDir(Root);
			FPaths::SetProjectSavedDir(FPaths::Combine(Root, TEXT("Saved")));
			Write(TEXT("Config/DefaultGame.ini"),
				TEXT("; project defaults\n")
				TEXT("[/Script/Game.Settings]\n")
				TEXT("Title=Default Title\n")
				TEXT("Lives=3\n")
				TEXT("Speed=1.5\n")
				TEXT("bHard=False\n")
				TEXT("+Maps=Alpha\n")
				TEXT("+Maps=Beta\n")
				TEXT("+Maps=Gamma\n")
				TEXT("Removable=here\n")
				TEXT("Quoted=\"  spaced  \"\n")
				TEXT("\n")
				TEXT("[Other]\n")
				TEXT("Key=Value\n"));
			// The saved layer edits the default Maps list in line order: Alpha,Beta,Gamma loses
			// Beta, gains Delta, and the second Alpha adds nothing because it is already there.
			Write(TEXT("Saved/Config/Game.ini"),
				TEXT("[/Script/Game.Settings]\n")
				TEXT("Lives=5\n")
				TEXT("-Maps=Beta\n")
				TEXT("+Maps=Delta\n")
				TEXT("+Maps=Alpha\n")
				TEXT("\n")
				TEXT("[Saved.Only]\n")
				TEXT("Flag=1\n"));
			ASSERT_TRUE(FConfigCacheIni::LoadGlobalIniFile(GameIni, TEXT("Game"), nullptr, true));
		}

		void TearDown() override
		{
			// Drops the cached entry so that no later test reads values whose files are gone.
			GConfig->Remove(GameIni);
			FPaths::ResetDirectories();
			IFileManager::Get().DeleteDirectory(*Root, false, true);
		}

		// ASSERT_TRUE needs a void function and returns from this one only: a failed write marks
		// the test as failed, but the caller goes on.
		void Write(const TCHAR* Relative, const TCHAR* Text) { ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *FPaths::Combine(Root, Relative))); }

		FString Read(const TCHAR* Relative)
		{
			FString Text;
			FFileHelper::LoadFileToString(Text, *FPaths::Combine(Root, Relative));
			return Text;
		}

		// Loads both layers from disk again, so checks made afterwards see what was stored and not
		// what was still in memory.
		void Reload() { ASSERT_TRUE(FConfigCacheIni::LoadGlobalIniFile(GameIni, TEXT("Game"), nullptr, true)); }

		FString Root;
		FString GameIni;
	};

	const TCHAR* Section = TEXT("/Script/Game.Settings");
}

TEST_F(FConfigTest, SavedLayerOverridesDefaults)
{
	// The key of the merged file is the path of its saved layer, which is also where a flush
	// writes.
	EXPECT_EQ(GameIni, FPaths::Combine(Root, TEXT("Saved/Config/Game.ini")));
	FString Title;
	EXPECT_TRUE(GConfig->GetString(Section, TEXT("Title"), Title, GameIni));
	EXPECT_EQ(Title, FString(TEXT("Default Title")));
	int32 Lives = 0;
	// The file spells this key "Lives"; lookup ignores case. The value is 5 from the saved layer,
	// not the default 3.
	EXPECT_TRUE(GConfig->GetInt(Section, TEXT("lives"), Lives, GameIni));
	EXPECT_EQ(Lives, 5);
	float Speed = 0.f;
	EXPECT_TRUE(GConfig->GetFloat(Section, TEXT("Speed"), Speed, GameIni));
	EXPECT_FLOAT_EQ(Speed, 1.5f);
	bool bHard = true;
	EXPECT_TRUE(GConfig->GetBool(Section, TEXT("bHard"), bHard, GameIni));
	EXPECT_FALSE(bHard);
	FString Quoted;
	// The quotes are removed on load, but the spaces inside them stay.
	EXPECT_TRUE(GConfig->GetString(Section, TEXT("Quoted"), Quoted, GameIni));
	EXPECT_EQ(Quoted, FString(TEXT("  spaced  ")));

	TArray<FString> Maps;
	EXPECT_EQ(GConfig->GetArray(Section, TEXT("Maps"), Maps, GameIni), 3);
	EXPECT_EQ(FString::Join(Maps, TEXT(",")), FString(TEXT("Alpha,Gamma,Delta")));

	// A failed lookup leaves the output untouched, whether the key, the section or the whole file
	// is missing. Callers can therefore preset a default.
	FString Missing = TEXT("unchanged");
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("Nope"), Missing, GameIni));
	EXPECT_FALSE(GConfig->GetString(TEXT("NoSection"), TEXT("Key"), Missing, GameIni));
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("Title"), Missing, TEXT("/no/such/file.ini")));
	EXPECT_EQ(Missing, FString(TEXT("unchanged")));
	EXPECT_TRUE(GConfig->DoesSectionExist(TEXT("Saved.Only"), GameIni));

	TArray<FString> Lines;
	EXPECT_TRUE(GConfig->GetSection(TEXT("Other"), Lines, GameIni));
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_EQ(Lines[0], FString(TEXT("Key=Value")));
}

TEST_F(FConfigTest, FlushWritesOnlyTheSavedFileAndSurvivesReload)
{
	const FString DefaultsBefore = Read(TEXT("Config/DefaultGame.ini"));
	GConfig->SetString(Section, TEXT("Title"), TEXT("Mine"), GameIni);
	GConfig->SetInt(TEXT("New.Section"), TEXT("Count"), 9, GameIni);
	GConfig->SetBool(Section, TEXT("bHard"), true, GameIni);
	TArray<FString> Maps;
	Maps.Add(TEXT("Omega"));
	// SetArray keeps duplicates, unlike a "+" line, so both entries must come back after the
	// reload.
	Maps.Add(TEXT("Omega"));
	GConfig->SetArray(Section, TEXT("Maps"), Maps, GameIni);
	// The second call returns false because the key is already gone.
	EXPECT_TRUE(GConfig->RemoveKey(Section, TEXT("Removable"), GameIni));
	EXPECT_FALSE(GConfig->RemoveKey(Section, TEXT("Removable"), GameIni));
	GConfig->Flush(false, GameIni);

	// Changes to keys that came from the defaults still go to the saved file alone.
	EXPECT_EQ(Read(TEXT("Config/DefaultGame.ini")), DefaultsBefore);
	Reload();
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("Title"), GameIni), FString(TEXT("Mine")));
	int32 Count = 0;
	EXPECT_TRUE(GConfig->GetInt(TEXT("New.Section"), TEXT("Count"), Count, GameIni));
	EXPECT_EQ(Count, 9);
	bool bHard = false;
	EXPECT_TRUE(GConfig->GetBool(Section, TEXT("bHard"), bHard, GameIni));
	EXPECT_TRUE(bHard);
	TArray<FString> Loaded;
	EXPECT_EQ(GConfig->GetArray(Section, TEXT("Maps"), Loaded, GameIni), 2);
	EXPECT_EQ(FString::Join(Loaded, TEXT(",")), FString(TEXT("Omega,Omega")));
	FString Removed;
	// Removable exists only in the defaults file, which did not change, so the saved file must
	// have recorded the removal for it to stay away after a reload.
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("Removable"), Removed, GameIni));
	int32 Lives = 0;
	EXPECT_TRUE(GConfig->GetInt(Section, TEXT("Lives"), Lives, GameIni));
	// A value this test never touched also survives the rewrite.
	EXPECT_EQ(Lives, 5);
	// Nothing left over from the atomic write.
	TArray<FString> Files;
	IFileManager::Get().FindFiles(Files, *FPaths::Combine(Root, TEXT("Saved/Config/*")), true, false);
	EXPECT_EQ(Files.Num(), 1);
}

TEST_F(FConfigTest, FailedFlushKeepsTheOldFile)
{
	const FString Before = Read(TEXT("Saved/Config/Game.ini"));
	GConfig->SetString(Section, TEXT("Title"), TEXT("Unsaved"), GameIni);
	// A directory where the temporary file would go makes the write fail.
	FConfigFile* File = GConfig->Find(GameIni);
	ASSERT_NE(File, nullptr);
	// Game.ini is a plain file, so nothing can be created below it and the write has to fail.
	EXPECT_FALSE(File->Write(FPaths::Combine(Root, TEXT("Saved/Config/Game.ini/blocked.ini"))));
	// The file stays dirty after a failed write, so the change still counts as unsaved.
	EXPECT_TRUE(File->IsDirty());
	EXPECT_EQ(Read(TEXT("Saved/Config/Game.ini")), Before);
}

TEST_F(FConfigTest, SinglePropertyUpdateKeepsOtherLines)
{
	const FString Disk = FPaths::Combine(Root, TEXT("Saved/Config/Game.ini"));
	FConfigFile* File = GConfig->Find(GameIni);
	ASSERT_NE(File, nullptr);
	// Both values change in memory, but only Flag is named in the update below, so Other must not
	// reach the disk.
	File->SetString(TEXT("Saved.Only"), TEXT("Flag"), TEXT("0"));
	File->SetString(TEXT("Saved.Only"), TEXT("Other"), TEXT("not written"));
	ASSERT_TRUE(File->UpdateSinglePropertyInSection(*Disk, TEXT("Flag"), TEXT("Saved.Only")));
	const FString Text = Read(TEXT("Saved/Config/Game.ini"));
	EXPECT_TRUE(Text.Contains(TEXT("Flag=0")));
	EXPECT_FALSE(Text.Contains(TEXT("not written")));
	// The "-Maps=Beta" line is an instruction to the loader and not a merged value; finding it
	// intact shows that the update left the other lines as they were.
	EXPECT_TRUE(Text.Contains(TEXT("-Maps=Beta")));
	EXPECT_TRUE(Text.Contains(TEXT("Lives=5")));
}

TEST_F(FConfigTest, ConsoleVariableSectionsApplyWithTheirPriority)
{
	Write(TEXT("Config/DefaultEngine.ini"),
		TEXT("[ConsoleVariables]\n")
		TEXT("Test.Config.Registered=4\n")
		TEXT("Test.Config.Later=2.5\n"));
	FString EngineIni;
	ASSERT_TRUE(FConfigCacheIni::LoadGlobalIniFile(EngineIni, TEXT("Engine"), nullptr, true));
	// Registered before the section is applied, so the ini value 4 replaces the default 1 at once
	// and the flags record the priority passed in.
	TAutoConsoleVariable<int32> Registered(TEXT("Test.Config.Registered"), 1, TEXT(""));
	ApplyCVarSettingsFromIni(TEXT("ConsoleVariables"), *EngineIni, ECVF_SetByConsoleVariablesIni);
	EXPECT_EQ(Registered.GetValueOnGameThread(), 4);
	EXPECT_EQ((uint32)Registered->GetFlags() & ECVF_SetByMask, (uint32)ECVF_SetByConsoleVariablesIni);

	// Registered only after the section was applied: the value 2.5 waited under its name and wins
	// over the default 1.
	TAutoConsoleVariable<float> Later(TEXT("Test.Config.Later"), 1.f, TEXT(""));
	EXPECT_FLOAT_EQ(Later.GetValueOnGameThread(), 2.5f);
	// TearDown removes only GameIni, so this test drops its own entry.
	GConfig->Remove(EngineIni);
}

TEST_F(FConfigTest, CommandLineOverridesHoldForTheRunAndAreNeverWritten)
{
	const FString SavedBefore = Read(TEXT("Saved/Config/Game.ini"));
	FConfigFile* File = GConfig->Find(GameIni);
	ASSERT_NE(File, nullptr);
	const TCHAR* CommandLine = TEXT("Map -frames=3 -ini:Engine:[Other]:Key=EngineOnly -ini:Game:[Other]:Key=Run,[New.Section]:Flag=True ")
		TEXT("\"-ini:Game:[/Script/Game.Settings]:Title=Two Words\" -ini:Game:Malformed -ini:Game:[Other]:=NoKey");
	// Three overrides count: Key=Run and Flag=True from one comma-separated option, and the quoted
	// Title. The Engine option names another file, "Malformed" has no section, and the last one
	// has an empty key.
	EXPECT_EQ(File->ApplyCommandLineOverrides(TEXT("Game"), CommandLine), 3);
	EXPECT_EQ(GConfig->GetStr(TEXT("Other"), TEXT("Key"), GameIni), FString(TEXT("Run")));
	EXPECT_EQ(GConfig->GetStr(TEXT("New.Section"), TEXT("Flag"), GameIni), FString(TEXT("True")));
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("Title"), GameIni), FString(TEXT("Two Words")));

	// An ordinary change makes the flush write the file, so the checks for missing override text
	// run against fresh output.
	GConfig->SetInt(Section, TEXT("Lives"), 7, GameIni);
	GConfig->Flush(false, GameIni);
	const FString Saved = Read(TEXT("Saved/Config/Game.ini"));
	EXPECT_NE(Saved, SavedBefore);
	// Overrides are visible through GConfig but are left out of what the flush writes.
	EXPECT_FALSE(Saved.Contains(TEXT("Run"))) << *Saved;
	EXPECT_FALSE(Saved.Contains(TEXT("Two Words"))) << *Saved;
}
