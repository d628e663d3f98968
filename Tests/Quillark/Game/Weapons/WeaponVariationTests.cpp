/*
 * Feeds weapon variation JSON to APlayerWeapon::InitializeTemplateSpawnArgsFromObject and checks
 * the tables it fills. Those tables, TemplateSpawnArgs and MetaModSpawnInfos, are static, so the
 * fixture loads them from a stored file before each test and clears them afterwards by passing
 * null. One group of tests looks up stages and mods in that file; the last test passes broken
 * files and counts the warnings.
 */
#include "Dom/JsonObject.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/WeaponLog.h"
#include "Logging/CapturedLog.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "WeaponTestTypes.h"

#include <gtest/gtest.h>

// The weapon variations file: progress stages, the weapon-mod table and the disabled mods, and
// files a player broke.
namespace
{
	// Gives null when the text is not valid JSON or its root is not an object, as with "[1, 2]".
	// The broken-file test relies on this and passes the null on.
	TSharedPtr<FJsonObject> Parse(const FString& Json)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Json), Object);
		return Object;
	}

	// The size check catches extra names and the loop missing ones: a set of Fire, Fast and Ice
	// fails against Fire and Fast by its count of 3. Names listed twice would never match.
	bool HoldsExactly(const TSet<FName>& Set, std::initializer_list<const TCHAR*> Names)
	{
		bool bAll = Set.Num() == static_cast<int32>(Names.size());
		for (const TCHAR* Name : Names)
		{
			bAll &= Set.Contains(FName(Name));
		}
		return bAll;
	}

	class FWeaponVariationTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			FString Json;
			const FString Path = FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Quillark/Game/Weapons/Fixtures/WeaponVariations.json");
			ASSERT_TRUE(FFileHelper::LoadFileToString(Json, *Path)) << *Path;
			const TSharedPtr<FJsonObject> Root = Parse(Json);
			ASSERT_TRUE(Root.IsValid());
			APlayerWeapon::InitializeTemplateSpawnArgsFromObject(Root.Get(), TEXT("WeaponVariations.json"));
		}
		virtual void TearDown() override { APlayerWeapon::InitializeTemplateSpawnArgsFromObject(nullptr, TEXT("none")); }

		// The stun value the chosen stage gives the class, or -1 for none.
		static double StunAt(UClass* Class, float Progress)
		{
			// The list is null when no stage or class fits, and the argument can be absent from a
			// list that exists; both end as -1.
			const TArray<FSpawnArg>* Args = APlayerWeapon::GetTemplateSpawnArgs(Class, Progress);
			const FSpawnArg* Stun = Args != nullptr ? FindSpawnArg(*Args, TEXT("AmountOfStunPerDamage")) : nullptr;
			return Stun != nullptr ? Stun->Value : -1.0;
		}

		static const FWeaponMetaModifierSpawnInfo* Mod(const TCHAR* Name) { return APlayerWeapon::MetaModSpawnInfos.Find(FName(Name)); }
	};
}

TEST_F(FWeaponVariationTest, TheStageIsTheFirstWithTheLeastProgressAtOrAbove)
{
	struct FCase
	{
		float Progress;
		double Stun;
	};
	// Two stages of 1.0: the first wins. The stage without "Data" ends the stages, so the one of
	// 5.0 behind it never counts.
	const FCase Cases[] = {{0.f, 2.0}, {0.3f, 2.0}, {0.31f, 3.0}, {1.f, 3.0}, {1.2f, -1.0}, {5.f, -1.0}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(StunAt(ARecordingGun::StaticClass(), Case.Progress), Case.Stun) << Case.Progress;
	}
	// The stages kept are the one that serves up to 0.3 and both of 1.0; the duplicate is stored
	// although it is never chosen.
	EXPECT_EQ(APlayerWeapon::TemplateSpawnArgs.Num(), 3);
	EXPECT_TRUE(APlayerWeapon::TemplateSpawnArgs[0].SpawnArgsByClass.Contains(TEXT("bp_varied_C")));
}

TEST_F(FWeaponVariationTest, OnlyTheClassItselfIsLookedUp)
{
	// Its base class is listed; it is not.
	EXPECT_EQ(StunAt(AVariedRecordingGun::StaticClass(), 0.f), -1.0);
	EXPECT_EQ(StunAt(nullptr, 0.f), -1.0);
	// TSubclassOf yields null for a class that does not derive from its base, so this ends like
	// the null class above.
	EXPECT_EQ(APlayerWeapon::GetTemplateSpawnArgs(TSubclassOf<APlayerWeapon>(UTestDamageType::StaticClass()), 0.f), nullptr);
}

TEST_F(FWeaponVariationTest, ModsNeedAWeightAndKeepTheirFieldsTagsAndKind)
{
	EXPECT_EQ(Mod(TEXT("Weightless")), nullptr);
	EXPECT_EQ(Mod(TEXT("Unweighed")), nullptr);

	const FWeaponMetaModifierSpawnInfo* Scorching = Mod(TEXT("Scorching"));
	ASSERT_NE(Scorching, nullptr);
	EXPECT_EQ(Scorching->Type, EMetaModifierType::WeaponMod_Neg_Free);
	EXPECT_FLOAT_EQ(Scorching->SpawnWeight, 2.5f);
	ASSERT_EQ(Scorching->SpawnArgs.Num(), 6);
	// The weight stays in the argument list as well as filling the SpawnWeight field, which is why
	// it counts among the six.
	EXPECT_EQ(Scorching->SpawnArgs[0].Name, FName(TEXT("SpawnWeight")));
	EXPECT_EQ(Scorching->SpawnArgs[5].Name, FName(TEXT("DamageModifier")));
	EXPECT_TRUE(HoldsExactly(Scorching->ModTags, {TEXT("Fire"), TEXT("Fast")}));
	EXPECT_TRUE(HoldsExactly(Scorching->ModBlockedTags, {TEXT("Ice")}));
	EXPECT_TRUE(HoldsExactly(Scorching->ModRequiredTags, {TEXT("Gun")}));
	// A lower-case "bp_" key names a Blueprint class too; mods not defined are not disabled.
	EXPECT_EQ(Scorching->DisabledClasses, (TArray<FString>{TEXT("bp_rifle_C")}));
	EXPECT_EQ(Mod(TEXT("Undefined")), nullptr);

	ASSERT_NE(Mod(TEXT("Plain")), nullptr);
	EXPECT_EQ(Mod(TEXT("Plain"))->Type, EMetaModifierType::WeaponMod_Pos_Req);
	EXPECT_EQ(Mod(TEXT("Plain"))->DisabledClasses, (TArray<FString>{TEXT("RecordingGun")}));
	ASSERT_NE(Mod(TEXT("Misspelt")), nullptr);
	// A mod whose type comes out as 255 is still kept in the table, so code that uses Type has to
	// expect a value outside the named kinds.
	EXPECT_EQ(static_cast<uint8>(Mod(TEXT("Misspelt"))->Type), 255);
}

TEST(WeaponVariationFileTests, ABrokenFileGivesTheDefaultsAndOneWarningNamingIt)
{
	FString HugeStages;
	// The loop includes the limit itself, which makes one stage more than MaxProgressStages.
	for (int32 Index = 0; Index <= APlayerWeapon::MaxProgressStages; ++Index)
	{
		HugeStages += FString::Printf(TEXT("%s{\"Progress\": 1, \"Data\": {}}"), Index > 0 ? TEXT(",") : TEXT(""));
	}
	struct FCase
	{
		const TCHAR* Json;
		// Whether mod A survives. Text that does not parse to an object and too many stages cost
		// the whole file; a fault in one section leaves the valid mods in place.
		bool bKeepsMods;
	};
	// Kept in a variable because the case table holds only a pointer to its characters.
	const FString Huge = FString::Printf(TEXT("{\"ClassProps\": [%s], \"MetaMods\": {\"A\": {\"SpawnWeight\": 1}}}"), *HugeStages);
	const FCase Cases[] = {
		{TEXT("{\"ClassProps\": [1, 2"), false},
		{TEXT("[1, 2]"), false},
		{*Huge, false},
		{TEXT("{\"ClassProps\": {\"Progress\": 1}, \"MetaMods\": {\"A\": {\"SpawnWeight\": 1}}}"), true},
		{TEXT("{\"ClassProps\": [{\"Progress\": \"0.5\", \"Data\": {}}], \"MetaMods\": {\"A\": {\"SpawnWeight\": 1}}}"), true},
		{TEXT("{\"MetaMods\": {\"A\": {\"SpawnWeight\": 1}, \"B\": {\"SpawnWeight\": \"heavy\"}}}"), true},
		{TEXT("{\"MetaMods\": {\"A\": {\"SpawnWeight\": 1}}, \"DisabledMods\": {\"Gun\": \"A\"}}"), true},
	};
	for (const FCase& Case : Cases)
	{
		// Made anew for each case, so the count of one line covers that case alone.
		FCapturedLog Log(TEXT("LogWeapons"));
		const TSharedPtr<FJsonObject> Root = Parse(Case.Json);
		APlayerWeapon::InitializeTemplateSpawnArgsFromObject(Root.Get(), TEXT("Mods/WeaponVariations.json"));
		EXPECT_EQ(Log.CountLinesWith("Mods/WeaponVariations.json"), 1) << *FString(Case.Json).Left(80);
		// Together with the check above, this means that the one warning naming the file is also
		// the only line logged.
		EXPECT_EQ(Log.Lines.size(), 1u) << *FString(Case.Json).Left(80);
		EXPECT_EQ(APlayerWeapon::TemplateSpawnArgs.Num(), 0) << *FString(Case.Json).Left(80);
		EXPECT_EQ(APlayerWeapon::MetaModSpawnInfos.Contains(TEXT("A")), Case.bKeepsMods) << *FString(Case.Json).Left(80);
	}
	// This test has no fixture to clear the static tables, so it does so itself.
	APlayerWeapon::InitializeTemplateSpawnArgsFromObject(nullptr, TEXT("none"));
}
