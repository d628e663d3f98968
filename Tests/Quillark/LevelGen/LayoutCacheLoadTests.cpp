/*
 * Runs the layout cache against a throwaway content folder and reads the outcome from its status
 * string. A file that was chosen but does not decode gives Error-D with its path and seed; a
 * search that finds nothing gives Error-F with the folder. The copied layouts are placeholders, so
 * an Error-D naming the right file is the proof that the choice worked; the second fixture writes
 * a file that does decode. Console variables, the content path and the batch of pending saves
 * belong to the process, so tests must put them back or empty them.
 */
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/DataTable.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Util/AlienForestLevelGenInfo.h"
#include "Game/LevelGen/Util/OfflineLevelGenPattern.h"
#include "Game/LevelGen/Util/SwampLevelGenInfo.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "LayoutCacheTestTypes.h"
#include "LevelGenTestRooms.h"
#include "Misc/Paths.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
	// The cache's choosers and folders, for the tests.
	class FLayoutCacheAccess : public ULevelGenCache
	{
	public:
		using ULevelGenCache::ChooseEvenChanceFilename;
		using ULevelGenCache::GetGameFlagString;
		using ULevelGenCache::GetRegularFolderPath;
		using ULevelGenCache::GetTemplateString;
	};

	// The value outlives the test that sets it, which is why TearDown sets both variables again.
	void SetConsoleVariable(const TCHAR* Name, int32 Value)
	{
		IConsoleManager::Get().FindConsoleVariable(Name)->Set(Value);
	}
}

TEST(LayoutCacheChoice, BatchesArePickedByTheirSizeAndANameWithoutCountWeighsTen)
{
	struct FCase
	{
		TArray<FString> Files;
		int32 FirstShareOf4000;
	};
	// The number after the dash is the weight. 9-1 against 9-3 is 1 of 4, so 1000 draws; a plain
	// name weighs 10 against 10, so 2000; a count of 0 also weighs 10, and 10 of 40 gives 1000.
	const FCase Cases[] = {
		{{TEXT("/c/9-1.biolayout"), TEXT("/c/9-3.biolayout")}, 1000},
		{{TEXT("/c/plain.biolayout"), TEXT("/c/4-10.biolayout")}, 2000},
		{{TEXT("/c/a-0.biolayout"), TEXT("/c/4-30.biolayout")}, 1000},
	};
	for (const FCase& Case : Cases)
	{
		// A fixed seed makes the draws repeat from run to run. Each draw then gets a stream of its
		// own, seeded from this sequence.
		FMath::RandInit(17);
		int32 First = 0;
		for (int32 Draw = 0; Draw < 4000; ++Draw)
		{
			FRandomStream Stream(FMath::Rand());
			First += FLayoutCacheAccess::ChooseEvenChanceFilename(Case.Files, Stream) == Case.Files[0] ? 1 : 0;
		}
		// The spread of 4000 such draws is about 30, so 150 leaves room for chance but not for a
		// wrong weight.
		EXPECT_NEAR(First, Case.FirstShareOf4000, 150) << TCHAR_TO_UTF8(*Case.Files[0]);
	}
	FRandomStream Stream(1);
	EXPECT_TRUE(FLayoutCacheAccess::ChooseEvenChanceFilename({}, Stream).IsEmpty());
}

TEST(LayoutCacheChoice, FlagAndTemplateStringsAndFlagNames)
{
	FLevelGenParameters Parameters;
	Parameters.GameState.GameplayFlags = {TEXT("HouseKeyFound"), TEXT("BladeIntro"), TEXT("Unrelated")};
	// One digit per flag of the biome, in the biome's order and not the list's: BladeIntro is the
	// second, HouseKeyFound the twelfth. Unrelated is no flag of the biome and leaves no trace; a
	// biome without flags gives an empty string.
	EXPECT_EQ(FLayoutCacheAccess::GetGameFlagString(Parameters, EBiome::AlienForest), TEXT("010000000001"));
	EXPECT_EQ(FLayoutCacheAccess::GetGameFlagString(Parameters, EBiome::CrimsonCity), TEXT(""));
	// Indices are joined without a separator and -1 becomes x, so 0, 12, -1 reads 012x.
	EXPECT_EQ(FLayoutCacheAccess::GetTemplateString({0, 12, -1}), TEXT("012x"));

	struct FCase
	{
		EBiome Biome;
		const TCHAR* Flags;
		const TCHAR* Names;
	};
	// A string of the wrong length gets the error text, yet the digits that do match a flag are
	// still named. 110 is too short for the forest's twelve flags and names two; 11 is too long
	// for the Citadel, whose single flag is named and the second digit dropped.
	const FCase Cases[] = {
		{EBiome::AlienForest, TEXT("110"), TEXT("Error: Biome Flags do not match string!FirstPlay, BladeIntro, ")},
		{EBiome::Swamp, TEXT("1"), TEXT("FirstPlayInSwamp, ")},
		{EBiome::TimelessTower, TEXT("01"), TEXT("TT_Trailer_Run, ")},
		{EBiome::Nightmare, TEXT(""), TEXT("")},
		{EBiome::Citadel, TEXT("11"), TEXT("Error: Biome Flags do not match string!CitadelFirstplay, ")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(ULevelGenCache::GetFlagNames(Case.Biome, Case.Flags), Case.Names) << TCHAR_TO_UTF8(Case.Flags);
	}
}

namespace
{
	// Gives each test a world, one generator with template sets and one without, and a private
	// copy of the layouts and rooms. The folder carries the process id, so test processes running
	// side by side do not share files.
	class FLayoutCacheLoadTest : public FGameWorldTest
	{
	protected:
		virtual UClass* GameInstanceClass() const override { return ULayoutCacheTestGameInstance::StaticClass(); }
		virtual UClass* GameModeClass() const override { return ALayoutCacheTestGameMode::StaticClass(); }
		virtual const TCHAR* MapName() const override { return TEXT("LayoutCacheTest"); }

		virtual void SetUp() override
		{
			// Taken before the path is replaced below, for TearDown to restore.
			SavedContentDir = FPaths::ProjectContentDir();
			// A content folder whose path has no "Content" in it: short names then start at 42.
			ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("LayoutCacheLoad"), FString::FromInt(::getpid()), TEXT("Game"));
			FGameWorldTest::SetUp();
			Actor = World->SpawnActor<ATemplatedLevelGenActor>();
			Plain = World->SpawnActor<ALevelGenBaseActor>();
			// Both generators get the same files, each under the folder of its own archetype.
			CopyTree(FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Quillark/LevelGen/Data/LayoutCache/Archetype"), ArchetypeFolder(Actor));
			CopyTree(FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Quillark/LevelGen/Data/LayoutCache/Archetype"), ArchetypeFolder(Plain));
			CopyTree(FString(QUILLARK_SOURCE_DIR) / TEXT("Content/LevelGen/Rooms"), ContentDir / TEXT("LevelGen/Rooms"));
			// Switched only once the files are in place; from here on the cache looks in the copy.
			// The copies above read from the source tree and do not depend on this path.
			FPaths::SetProjectContentDir(ContentDir + TEXT("/"));
			Map = NewObject<ULevelGenMap>(World);
		}

		virtual void TearDown() override
		{
			SetConsoleVariable(TEXT("ZRN.ForceIdenticalLevelGen"), 0);
			SetConsoleVariable(TEXT("ZRN.LevelGenFlagFallback"), 1);
			// Releases the configs and boot environments while their world still stands.
			Kept.Reset();
			FPaths::SetProjectContentDir(SavedContentDir);
			FGameWorldTest::TearDown();
			// The parent of the content folder goes, and with it files a test put beside the
			// content folder.
			IFileManager::Get().DeleteDirectory(*FPaths::GetPath(ContentDir), false, true);
		}

		FString ArchetypeFolder(const ALevelGenBaseActor* Generator) const
		{
			// A spawned actor's archetype is normally its class's default object, so the folder
			// depends on the class and not on the instance.
			return ContentDir / TEXT("LevelGen") / Generator->GetArchetype()->GetName();
		}

		static void CopyTree(const FString& From, const FString& To)
		{
			TArray<FString> Files;
			IFileManager::Get().FindFilesRecursive(Files, *From, TEXT("*"), true, false);
			for (const FString& File : Files)
			{
				// Cuts the root and the slash after it: with From "/a/Rooms", the file
				// "/a/Rooms/x/y" becomes "x/y", so subfolders keep their place.
				const FString Target = To / File.RightChop(From.Len() + 1);
				IFileManager::Get().MakeDirectory(*FPaths::GetPath(Target), true);
				// Copy answers 0 on success. A failure ends this function only; SetUp goes on
				// after it.
				ASSERT_EQ(IFileManager::Get().Copy(*Target, *File), 0u) << TCHAR_TO_UTF8(*File);
			}
		}

		// These are the flags of the request. The flags in the save are separate, and a test that
		// needs both sets both.
		FLevelGenParameters Parameters(std::initializer_list<const TCHAR*> Flags, int32 Seed = 0) const
		{
			FLevelGenParameters Result;
			Result.RandomSeed = Seed;
			for (const TCHAR* Flag : Flags)
			{
				Result.GameState.GameplayFlags.Add(Flag);
			}
			return Result;
		}

		// The biome entered with a config whose level-gen table has one row of the biome's record,
		// and a boot environment at the start transform.
		UBiomeConfig* EnterBiome(EBiome Biome, UScriptStruct* RowType, const FLevelGenInfoBase& Row, const FTransform& Start = FTransform::Identity)
		{
			UBiomeConfig* Config = NewObject<UBiomeConfig>(GetTransientPackage());
			Config->Biome = Biome;
			UDataTable* Table = NewObject<UDataTable>(Config);
			// The table needs its row type before a row is added, since the row is allocated and
			// copied by that type.
			Table->RowStruct = RowType;
			Table->AddRow(TEXT("Row"), Row);
			Config->LevelGenInfoTable = Table;
			// Config lives in the transient package, which does not keep it from garbage
			// collection; the strong pointer does, and the table survives through the config.
			Kept.Emplace(Config);
			ACorvainGameState* State = World->GetGameState<ACorvainGameState>();
			UBiomeBootEnvironment* Boot = UBiomeBootEnvironment::Create(State->GetBiomeTransitionManager(), Config, Start, -1, false);
			Kept.Emplace(Boot);
			State->GetBiomeManager()->EnterBiome(Biome, Config, Boot);
			return Config;
		}

		// Reads the world's save, where the flag fallback writes, and not the request's
		// parameters.
		TArray<FName> SavedFlags() const { return UCorvainSaveGame::Get(World)->GameState.GameplayFlags; }

		FLevelGenShippedContent Content;
		TArray<TStrongObjectPtr<UObject>> Kept;
		FString SavedContentDir;
		FString ContentDir;
		// Counts how often its template sets are picked and popped, and PickedTemplate decides
		// which set a load gets.
		ATemplatedLevelGenActor* Actor = nullptr;
		// Has no template sets, so its layouts are looked for directly in the flag folder.
		ALevelGenBaseActor* Plain = nullptr;
		ULevelGenMap* Map = nullptr;
	};
}

TEST_F(FLayoutCacheLoadTest, ARegularLoadTakesAFileOfTheFlagAndTemplateFolder)
{
	Plain->BiomeId = EBiome::Swamp;
	Actor->BiomeId = EBiome::Swamp;
	// The file is drawn at random, so one load proves little. Each of the twenty must come from
	// folder 0, Swamp's flag string with its one flag unset.
	for (int32 Round = 0; Round < 20; ++Round)
	{
		EXPECT_FALSE(ULevelGenCache::LoadLevelGen(Map, Plain, Parameters({}), false)) << "placeholder layouts do not decode";
		const FString Status = ULevelGenCache::GetLastLoadStatus();
		EXPECT_TRUE(Status.StartsWith(TEXT("Error-D:") + ArchetypeFolder(Plain) + TEXT("/0/9-"))) << TCHAR_TO_UTF8(*Status);
	}
	Actor->PickedTemplate = 1;
	EXPECT_FALSE(ULevelGenCache::LoadLevelGen(Map, Actor, Parameters({TEXT("FirstPlayInSwamp")}), false));
	// The path reads flag folder 1, template folder 1, the file, then the seed 8 that was drawn
	// from it.
	EXPECT_TRUE(ULevelGenCache::GetLastLoadStatus().StartsWith(TEXT("Error-D:") + ArchetypeFolder(Actor) + TEXT("/1/1/8-1.biolayout/8")));
	EXPECT_EQ(Actor->Pops, 1) << "the template sets are popped after a read";
}

TEST_F(FLayoutCacheLoadTest, AFlaglessBiomeNeverLoadsChallengeLayoutsAndForceIdenticalTakesTheLastFile)
{
	Plain->BiomeId = EBiome::CrimsonCity;
	// Without flags the regular folder is the archetype folder itself, which has the Challenge
	// folder below it, so a search that goes down could pick a challenge file. Forty draws make
	// such a slip likely to show.
	for (int32 Round = 0; Round < 40; ++Round)
	{
		ULevelGenCache::LoadLevelGen(Map, Plain, Parameters({}), false);
		EXPECT_FALSE(ULevelGenCache::GetLastLoadStatus().Contains(TEXT("/Challenge/"))) << TCHAR_TO_UTF8(*ULevelGenCache::GetLastLoadStatus());
	}
	ULevelGenCache::LoadSpecificSeed(Map, Plain, Parameters({}), 5);
	EXPECT_TRUE(ULevelGenCache::GetLastLoadStatus().StartsWith(TEXT("Error-F:"))) << "a locked seed of a challenge file is not found either";

	SetConsoleVariable(TEXT("ZRN.ForceIdenticalLevelGen"), 1);
	TArray<FString> All;
	IFileManager::Get().FindFilesRecursive(All, *ArchetypeFolder(Plain), TEXT("*.biolayout"), true, false);
	// Last() below needs at least one file.
	ASSERT_FALSE(All.IsEmpty());
	TArray<uint32> Seeds;
	ULevelGenCache::ReadLevelSeeds(All.Last(), Seeds);
	for (int32 Round = 0; Round < 5; ++Round)
	{
		// The request's seed 1234 must have no say: the status names the last file and the first
		// seed stored in it, round after round.
		ULevelGenCache::LoadLevelGen(Map, Plain, Parameters({}, 1234), false);
		// Only the first line is compared; the status goes on after the line break.
		EXPECT_EQ(ULevelGenCache::GetLastLoadStatus().Left(ULevelGenCache::GetLastLoadStatus().Find(TEXT("\n"))),
			FString::Printf(TEXT("Error-D:%s/%u"), *All.Last(), Seeds[0]));
	}
}

TEST_F(FLayoutCacheLoadTest, ALockedSeedIgnoresTheTemplateSets)
{
	Actor->BiomeId = EBiome::Swamp;
	// Set 0 is not where seed 8 lies. The load still finds it in template folder 1, so the search
	// covers the whole flag folder, and the pick count stays at 0.
	Actor->PickedTemplate = 0;
	EXPECT_FALSE(ULevelGenCache::LoadSpecificSeed(Map, Actor, Parameters({TEXT("FirstPlayInSwamp")}), 8));
	EXPECT_TRUE(ULevelGenCache::GetLastLoadStatus().StartsWith(TEXT("Error-D:") + ArchetypeFolder(Actor) + TEXT("/1/1/8-1.biolayout/8")));
	EXPECT_EQ(Actor->Picks, 0);
	EXPECT_FALSE(ULevelGenCache::LoadSpecificSeed(Map, Actor, Parameters({TEXT("FirstPlayInSwamp")}), 99));
	// A seed in no file reports the flag folder that was searched, without a template part.
	EXPECT_TRUE(ULevelGenCache::GetLastLoadStatus().StartsWith(TEXT("Error-F:") + ArchetypeFolder(Actor) + TEXT("/1\n")));
}

TEST_F(FLayoutCacheLoadTest, TheFlagFallbackRewritesTheSavedFlagsOnlyWhenItFindsALayout)
{
	struct FCase
	{
		TArray<FName> FallbackFlags;
		const TCHAR* StatusStart;
		TArray<FName> FlagsAfter;
	};
	// No layout exists for BladeIntro, so the save stays as it was. HouseKeyFound has one:
	// FirstPlay, a flag of the biome, is taken out of the save, HouseKeyFound is added at the end,
	// and Other, which is not the biome's, stays.
	const FCase Cases[] = {
		{{TEXT("BladeIntro")}, TEXT("Error-F:"), {TEXT("FirstPlay"), TEXT("Other")}},
		{{TEXT("HouseKeyFound")}, TEXT("Error-D:"), {TEXT("Other"), TEXT("HouseKeyFound")}},
	};
	Plain->BiomeId = EBiome::AlienForest;
	for (const FCase& Case : Cases)
	{
		// Set again for each row, since a fallback that succeeds changes the save.
		UCorvainSaveGame::Get(World)->GameState.GameplayFlags = {TEXT("FirstPlay"), TEXT("Other")};
		UBiomeConfig* Config = EnterBiome(EBiome::AlienForest, FAlienForestLevelGenInfo::StaticStruct(), FAlienForestLevelGenInfo());
		Config->MissingLayoutFallbackFlags = Case.FallbackFlags;
		EXPECT_FALSE(ULevelGenCache::LoadLevelGen(Map, Plain, Parameters({TEXT("FirstPlay")}), false));
		const FString Status = ULevelGenCache::GetLastLoadStatus();
		EXPECT_TRUE(Status.StartsWith(Case.StatusStart)) << TCHAR_TO_UTF8(*Status);
		EXPECT_EQ(SavedFlags(), Case.FlagsAfter);
	}
	// The failed fallback names the folder searched last and the flags it was for.
	UCorvainSaveGame::Get(World)->GameState.GameplayFlags = {TEXT("FirstPlay")};
	// The last row's config, with a fallback that works, is still entered, so only this variable
	// keeps the load from using it.
	SetConsoleVariable(TEXT("ZRN.LevelGenFlagFallback"), 0);
	ULevelGenCache::LoadLevelGen(Map, Plain, Parameters({TEXT("FirstPlay")}), false);
	// FirstPlay is the first of the forest's twelve flags, hence a 1 and eleven zeros.
	EXPECT_EQ(ULevelGenCache::GetLastLoadStatus(), TEXT("Error-F:") + ArchetypeFolder(Plain) + TEXT("/100000000000\nFirstPlay, "));
	EXPECT_EQ(SavedFlags(), TArray<FName>({TEXT("FirstPlay")}));
}

namespace
{
	// Adds layouts that really decode, and control over the batch of saves waiting to be written.
	class FLayoutCacheStoredLayoutTest : public FLayoutCacheLoadTest
	{
	protected:
		// The process-wide batch as a fresh run finds it.
		static void ForgetPendingLayouts()
		{
			// The batch is static and outlives a test; leftovers would mix into the next test's
			// files or make its counts wrong.
			ULevelGenCache::AccumulatingFolder.Empty();
			ULevelGenCache::AccumulatingSeeds.Empty();
			ULevelGenCache::AccumulatingLevelDatas.Empty();
			ULevelGenCache::UnwrittenBatches.Empty();
		}

		// A file of the sample map under the seed, below the archetype folder.
		FString WriteSampleLayout(const FString& Name, uint32 Seed) const
		{
			TArray<uint8> Blob;
			EXPECT_TRUE(FLevelGenMapBlob::Write(FLevelGenShippedContent::MakeSampleMap(World), Blob));
			TArray<uint8> File;
			FMemoryWriter Writer(File);
			// Seeds and blobs are parallel lists, here one of each: the blob belongs to the seed
			// at the same index.
			ULevelGenCache::WriteBiolayoutFile(&Writer, {Seed}, {Blob});
			// A folder of its own keeps the sample apart from the copied placeholders.
			const FString Path = ArchetypeFolder(Plain) / TEXT("Resume") / Name;
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true);
			TUniquePtr<FArchive> Out(IFileManager::Get().CreateFileWriter(*Path));
			Out->Serialize(File.GetData(), File.Num());
			Out->Close();
			return Path;
		}
	};
}

TEST_F(FLayoutCacheStoredLayoutTest, AStoredLayoutLoadsReportsItsFolderAndSeedAndLandsOnTheStartRoom)
{
	const FString Path = WriteSampleLayout(TEXT("42-1.biolayout"), 42);
	// The start is moved and turned a quarter, so a layout left where it was stored cannot pass.
	EnterBiome(EBiome::Swamp, FSwampLevelGenInfo::StaticStruct(), FSwampLevelGenInfo(), FTransform(FRotator(0.f, 90.f, 0.f), FVector(1000.f, 2000.f, 0.f)));
	ASSERT_TRUE(ULevelGenCache::LoadSpecificLayout(Map, Plain, Path, 42));
	int32 LastSlash = 0;
	Path.FindLastChar(TEXT('/'), LastSlash);
	// Short names drop the first 42 characters of the path. The status is what remains of the
	// folder, without the file name, followed by the seed.
	EXPECT_EQ(ULevelGenCache::GetLastLoadStatus(), Path.Mid(42, LastSlash - 42) + TEXT("/42"));
	EXPECT_EQ(Plain->LayoutPath, Path);
	EXPECT_EQ(Plain->LayoutSeed, 42);
	const FLevelGenMapRoomInstance* Start = Map->Rooms.FindByPredicate([](const FLevelGenMapRoomInstance& Room) { return Room.Room->RoomName == TEXT("Start_Pod"); });
	// Must stop here if the room is not found, as the checks below read through the pointer.
	ASSERT_NE(Start, nullptr);
	EXPECT_TRUE(Start->RoomTrn.GetOrigin().Equals(FVector(1000.f, 2000.f, 0.f), 0.01f)) << "rebased onto the first room whose name contains Start";
	EXPECT_NEAR(Start->RoomTrn.Rotator().Yaw, 90.f, 0.01f);

	// Seed 43 is not in the file, so the status carries 0 in place of a seed.
	EXPECT_FALSE(ULevelGenCache::LoadSpecificLayout(Map, Plain, Path, 43));
	EXPECT_TRUE(ULevelGenCache::GetLastLoadStatus().StartsWith(FString::Printf(TEXT("Error-N:%s/0"), *Path))) << "a seed not in the file reads nothing";
}

TEST_F(FLayoutCacheStoredLayoutTest, ALayoutPathFromASaveOpensOnlyLayoutsInsideTheCache)
{
	const FString Inside = WriteSampleLayout(TEXT("42-1.biolayout"), 42);
	// One level above the content folder, where TearDown's delete still reaches it.
	const FString Outside = FPaths::GetPath(ContentDir) / TEXT("42-1.biolayout");
	IFileManager::Get().Copy(*Outside, *Inside);
	const FString Renamed = ArchetypeFolder(Plain) / TEXT("Resume/42-1.txt");
	IFileManager::Get().Copy(*Renamed, *Inside);
	// The first three exist and hold a good layout, so only the path can be the reason for the
	// refusal. The second begins with the cache's own folder, but its three steps up lead to the
	// outside file; the third lies inside with the wrong extension.
	const FString Cases[] = {Outside, ArchetypeFolder(Plain) / TEXT("../../../42-1.biolayout"), Renamed, TEXT("")};
	for (const FString& Path : Cases)
	{
		EXPECT_FALSE(ULevelGenCache::LoadSpecificLayout(Map, Plain, Path, 42)) << TCHAR_TO_UTF8(*Path);
		EXPECT_TRUE(ULevelGenCache::GetLastLoadStatus().StartsWith(TEXT("Error-L:"))) << TCHAR_TO_UTF8(*Path);
		EXPECT_EQ(Map->Rooms.Num(), 0);
	}
	// The path is good this time; the generator that is not given is what fails, with a status of
	// its own.
	EXPECT_FALSE(ULevelGenCache::LoadSpecificLayout(Map, nullptr, Inside, 42));
	EXPECT_TRUE(ULevelGenCache::GetLastLoadStatus().StartsWith(TEXT("Error-A\n")));
}

TEST_F(FLayoutCacheStoredLayoutTest, SavesCollectPerFolderAndAFolderChangeFlushesTheBatch)
{
	ForgetPendingLayouts();
	Plain->BiomeId = EBiome::Swamp;
	FOfflineLevelGenPattern Regular;
	FOfflineLevelGenPattern Challenge;
	Challenge.bChallengeMode = true;
	// Two saves to the same folder only gather in memory. The third goes to Challenge, and that
	// change writes the first two.
	EXPECT_TRUE(ULevelGenCache::SaveLevelGen(Plain, Parameters({}, 1), Regular));
	EXPECT_TRUE(ULevelGenCache::SaveLevelGen(Plain, Parameters({}, 2), Regular));
	EXPECT_EQ(ULevelGenCache::AccumulatingFolder, ArchetypeFolder(Plain) / TEXT("0"));
	EXPECT_TRUE(ULevelGenCache::SaveLevelGen(Plain, Parameters({}, 3), Challenge));
	// Named after the first seed and the number of layouts: seeds 1 and 2 make 1-2.
	EXPECT_TRUE(IFileManager::Get().FileExists(*(ArchetypeFolder(Plain) / TEXT("0/1-2.biolayout"))));
	EXPECT_EQ(ULevelGenCache::AccumulatingFolder, ArchetypeFolder(Plain) / TEXT("Challenge"));
	EXPECT_EQ(ULevelGenCache::AccumulatingSeeds, TArray<uint32>({3}));
	// Seed 3 is still waiting; dropped here so that no later test writes it.
	ForgetPendingLayouts();
}

// A batch whose file cannot be written when the saves move to another folder is kept whole,
// apart from the next folder's batch, and written by a later flush.
TEST_F(FLayoutCacheStoredLayoutTest, ABatchThatCouldNotBeWrittenIsKeptApartAndWrittenLater)
{
	ForgetPendingLayouts();
	Plain->BiomeId = EBiome::Swamp;
	FOfflineLevelGenPattern Regular;
	FOfflineLevelGenPattern Challenge;
	Challenge.bChallengeMode = true;
	// A file stands where the regular folder would be.
	const FString Regulars = ArchetypeFolder(Plain) / TEXT("0");
	// The copied folder has to go first, so that an empty file can take its name and no layout can
	// be written below it.
	IFileManager::Get().DeleteDirectory(*Regulars, false, true);
	TUniquePtr<FArchive>(IFileManager::Get().CreateFileWriter(*Regulars))->Close();
	// Succeeds despite the blocked folder, since nothing is written until the folder changes.
	EXPECT_TRUE(ULevelGenCache::SaveLevelGen(Plain, Parameters({}, 1), Regular));
	EXPECT_TRUE(ULevelGenCache::SaveLevelGen(Plain, Parameters({}, 2), Regular));
	// False speaks of the earlier batch, which could not be written; layout 3 itself is taken, as
	// the checks below show.
	EXPECT_FALSE(ULevelGenCache::SaveLevelGen(Plain, Parameters({}, 3), Challenge));
	ASSERT_EQ(ULevelGenCache::UnwrittenBatches.Num(), 1);
	EXPECT_EQ(ULevelGenCache::UnwrittenBatches[0].Folder, Regulars);
	EXPECT_EQ(ULevelGenCache::UnwrittenBatches[0].Seeds, TArray<uint32>({1, 2}));
	EXPECT_EQ(ULevelGenCache::AccumulatingSeeds, TArray<uint32>({3})) << "the challenge batch holds only its own layout";
	EXPECT_TRUE(ULevelGenCache::HasUnwrittenLayouts());

	IFileManager::Get().Delete(*Regulars);
	// With the blocking file gone, one flush writes both the batch kept back and the current one,
	// each to its own folder.
	EXPECT_TRUE(ULevelGenCache::TryFlushAccumulator());
	EXPECT_FALSE(ULevelGenCache::HasUnwrittenLayouts());
	EXPECT_TRUE(IFileManager::Get().FileExists(*(Regulars / TEXT("1-2.biolayout"))));
	EXPECT_TRUE(IFileManager::Get().FileExists(*(ArchetypeFolder(Plain) / TEXT("Challenge/3-1.biolayout"))));
	ForgetPendingLayouts();
}
