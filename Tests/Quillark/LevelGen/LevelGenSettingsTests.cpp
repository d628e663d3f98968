/*
 * Checks the console variables that steer level generation and the code that reads them. The first
 * test pins each variable's type, default and help text; the others change variables through
 * FScopedVariable, which restores the old value at the end of its scope, so the defaults hold
 * again for whatever runs next. The layout test calls the static functions of the cache directly,
 * while the offline test needs a world with a game mode, since the manager also takes options from
 * there.
 */
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenConsoleVariables.h"
#include "Game/LevelGen/Util/OfflineLevelGenManager.h"
#include "GameFramework/GameModeBase.h"
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

namespace
{
	// Finds a variable that has to exist; a misspelt or unregistered name stops at the check
	// instead of being dereferenced.
	IConsoleVariable& Variable(const TCHAR* Name)
	{
		IConsoleVariable* Found = IConsoleManager::Get().FindConsoleVariable(Name);
		check(Found != nullptr);
		return *Found;
	}

	// Sets a console variable for one test and puts its old value back.
	struct FScopedVariable
	{
		// The old value is read in the initialiser list, before the body overwrites it. Name keeps
		// the pointer and not a copy, so the text must outlive the object, as the literals used
		// here do.
		FScopedVariable(const TCHAR* InName, const TCHAR* Value)
			: Name(InName), Previous(Variable(InName).GetString())
		{
			Variable(Name).Set(Value);
		}
		~FScopedVariable() { Variable(Name).Set(*Previous); }
		const TCHAR* Name;
		FString Previous;
	};
}

TEST(LevelGenSettings, TheGeneratorVariablesAreRegisteredWithTypeDefaultAndHelp)
{
	enum class EType
	{
		Bool,
		Int,
		String
	};
	struct FCase
	{
		const TCHAR* Name;
		EType Type;
		const TCHAR* Default;
		const TCHAR* Help;
	};
	const FCase Cases[] = {
		{TEXT("ZRN.ForceIdenticalLevelGen"), EType::Bool, TEXT("false"), TEXT("Forcing Identical Level Gen per Biome.")},
		{TEXT("ZRN.LevelGenFlagFallback"), EType::Bool, TEXT("true"),
			TEXT("If there are no biome layouts for the current persistent flag combination, reset flags to safe values.")},
		{TEXT("ZRN.OfflineLevelGenFilter"), EType::String, TEXT(""),
			TEXT("Filters what data the generation is run on from the available data tables. Use Biome+Biome or Biome+RowName")},
		{TEXT("ZRN.OfflineLevelGenNumMaps"), EType::Int, TEXT("0"), TEXT("Overrides the number of maps generated for every pattern")},
		{TEXT("ZRN.LevelGen_ChonkIdentifier"), EType::Int, TEXT("0"), TEXT("Help track down them chonky chonky levels")},
	};
	for (const FCase& Case : Cases)
	{
		const IConsoleVariable* Found = IConsoleManager::Get().FindConsoleVariable(Case.Name);
		ASSERT_NE(Found, nullptr) << Case.Name;
		// The three type checks together demand that exactly one of them answers yes for each
		// variable.
		EXPECT_EQ(Found->IsVariableBool(), Case.Type == EType::Bool) << Case.Name;
		EXPECT_EQ(Found->IsVariableInt(), Case.Type == EType::Int) << Case.Name;
		EXPECT_EQ(Found->IsVariableString(), Case.Type == EType::String) << Case.Name;
		// Defaults are compared as text, so a bool reads as true or false and not as 1 or 0.
		EXPECT_EQ(Found->GetString(), Case.Default) << Case.Name;
		EXPECT_STREQ(Found->GetHelp(), Case.Help) << Case.Name;
	}
}

TEST(LevelGenSettings, TheLayoutInAFileFollowsForceIdenticalThenTheLockedSeedThenTheStream)
{
	// Seed 22 stands at 1 and 3, and the locked lookup must give the first, 1. Forcing gives 0
	// although locked seed 33 stands at 2, and the absent 44 gives INDEX_NONE rather than some
	// other layout.
	const TArray<uint32> Seeds = {11, 22, 33, 22};
	struct FCase
	{
		const TCHAR* ForceIdentical;
		bool bLockToSeed;
		uint32 LockedSeed;
		int32 Expected;
	};
	const FCase Cases[] = {
		{TEXT("1"), true, 33, 0},
		{TEXT("0"), true, 22, 1},
		{TEXT("0"), true, 44, INDEX_NONE},
	};
	for (const FCase& Case : Cases)
	{
		FScopedVariable Force(TEXT("ZRN.ForceIdenticalLevelGen"), Case.ForceIdentical);
		EXPECT_EQ(ULevelGenCache::ChooseLayoutIndex(Seeds, 5, Case.bLockToSeed, Case.LockedSeed), Case.Expected)
			<< "force " << TCHAR_TO_UTF8(Case.ForceIdentical) << ", locked seed " << Case.LockedSeed;
	}
	// Unlocked, one stream step from the base spreads evenly: the index is the fraction times
	// the count, so a base whose first fraction lies in [0.5, 0.75) takes index 2 of 4.
	TArray<int32> Hits;
	Hits.Init(0, Seeds.Num());
	for (uint32 Base = 0; Base < 4000; ++Base)
	{
		FRandomStream Stream((int32)Base);
		const int32 Index = ULevelGenCache::ChooseLayoutIndex(Seeds, Base, false, 0);
		// A fraction of 0.6 times 4 is 2.4, which truncates to index 2. The stream is made anew
		// for each base, so it is its first fraction that counts.
		ASSERT_EQ(Index, (int32)(Stream.GetFraction() * 4)) << Base;
		++Hits[Index];
	}
	for (const int32 Count : Hits)
	{
		// 4000 bases over 4 layouts make 1000 each on average; the margin of 150 allows for
		// chance.
		EXPECT_NEAR(Count, 1000, 150);
	}
	// Index 0 is therefore no proof that the file holds a layout.
	EXPECT_EQ(ULevelGenCache::ChooseLayoutIndex({}, 7, false, 0), 0) << "a file without seeds answers 0";
	EXPECT_TRUE(ULevelGenCache::IsFlagFallbackEnabled());
	FScopedVariable Fallback(TEXT("ZRN.LevelGenFlagFallback"), TEXT("0"));
	EXPECT_FALSE(ULevelGenCache::IsFlagFallbackEnabled());
}

TEST(LevelGenSettings, OfflineGenerationTakesItsFilterAndMapCountFromTheVariablesAndTheOptions)
{
	struct FCase
	{
		const TCHAR* Filter;
		const TCHAR* NumMaps;
		const TCHAR* Options;
		TArray<FName> ExpectedNames;
		int32 ExpectedNumMaps;
	};
	// A positive map count in the variable beats the option: 7 wins over 3. Otherwise a positive
	// option counts, so 0 with 3 gives 3, while negative numbers and words count as none. Filters
	// add up instead, the variable's names before the option's, with the empty parts between plus
	// signs dropped. A count too large for int32 is held at MAX_int32.
	const FCase Cases[] = {
		{TEXT(""), TEXT("0"), TEXT(""), {}, 0},
		{TEXT("Swamp+Citadel_Row2"), TEXT("7"), TEXT("?OfflineLevelGenNumMaps=3"), {TEXT("Swamp"), TEXT("Citadel_Row2")}, 7},
		{TEXT("++Swamp++"), TEXT("0"), TEXT("?OfflineLevelGenNumMaps=3?OfflineLevelGenFilter=+Nightmare++IceComplex"),
			{TEXT("Swamp"), TEXT("Nightmare"), TEXT("IceComplex")}, 3},
		{TEXT("+"), TEXT("-4"), TEXT("?OfflineLevelGenNumMaps=lots"), {}, 0},
		{TEXT(""), TEXT("2"), TEXT("?OfflineLevelGenNumMaps=-9"), {}, 2},
		{TEXT("../../Saved;rm -rf"), TEXT("0"), TEXT("?OfflineLevelGenNumMaps=99999999999"), {TEXT("../../Saved;rm -rf")}, MAX_int32},
	};
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("Offline_Tool")));
	ASSERT_TRUE(World->SetGameMode(FURL()));
	World->BeginPlay();
	AOfflineLevelGenManager* Manager = World->SpawnActor<AOfflineLevelGenManager>();
	ASSERT_NE(Manager, nullptr);
	EXPECT_FALSE(Manager->IsActorTickEnabled());
	for (const FCase& Case : Cases)
	{
		FScopedVariable Filter(TEXT("ZRN.OfflineLevelGenFilter"), Case.Filter);
		FScopedVariable NumMaps(TEXT("ZRN.OfflineLevelGenNumMaps"), Case.NumMaps);
		World->GetAuthGameMode()->OptionsString = Case.Options;
		// One manager parses every row, so each parse has to replace the last result: names left
		// from the row before would fail the rows that expect none.
		Manager->ParseFilterOptions();
		Manager->ParseNumberOfMapsOverride();
		EXPECT_EQ(Manager->GetFilterNames(), Case.ExpectedNames) << TCHAR_TO_UTF8(Case.Filter) << " " << TCHAR_TO_UTF8(Case.Options);
		EXPECT_EQ(Manager->GetNumberOfMapsOverride(), Case.ExpectedNumMaps) << TCHAR_TO_UTF8(Case.Options);
	}
	World->DestroyWorld(false);
}
