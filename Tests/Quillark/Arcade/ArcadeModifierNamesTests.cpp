// The play mode's modifiers sorted by whom they aim at, and the player modifiers' arguments.
#include "ArcadeTestTypes.h"

#include "Dom/JsonObject.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Social/SocialChallengeGameMode.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
// Loads four modifier definitions from inline JSON before each test, then checks how the play mode
// sorts modifier names and looks up their arguments. RefreshModifierNames gathers names from the
// mode's own sources and divides them by TargetPlayer, while HasPlayerModifierArgument reads the
// finished player set, so the second test fills that set directly. The definitions are shared by
// the whole process: SetUp replaces them and TearDown loads the regular ones back, which keeps the
// M_ names out of other tests.
class FArcadeModifierNamesTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		TSharedPtr<FJsonObject> Definitions;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({"MetaMods": {
			"M_Player": {"Type": "Artefact", "TargetPlayer": 1, "bNoStartingWeapon": 1},
			"M_Enemy": {"Type": "Artefact", "TargetPlayer": 0, "bNoStartingWeapon": 1},
			"M_Zero": {"Type": "Artefact", "TargetPlayer": 1, "bNoStartingWeapon": 0},
			"M_Text": {"Type": "Artefact", "TargetPlayer": 1, "bNoStartingWeapon": "yes"}}})")), Definitions);
		LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
		Mode = NewObject<UArcadeTestModifierPlayMode>(GetTransientPackage());
		// The fixture is no UObject, so the garbage collector does not see its pointer; the root
		// reference keeps the mode alive until TearDown drops it.
		Mode->AddToRoot();
	}

	virtual void TearDown() override
	{
		Mode->RemoveFromRoot();
		LoadItemDefinitions();
	}

	static TSet<FName> Set(std::initializer_list<const TCHAR*> Items)
	{
		TSet<FName> Result;
		for (const TCHAR* Item : Items)
		{
			Result.Add(Item);
		}
		return Result;
	}

	UArcadeTestModifierPlayMode* Mode = nullptr;
};
}

TEST_F(FArcadeModifierNamesTest, ModifiersAreSortedByTheirTargetWhicheverSetTheyCameIn)
{
	Mode->First = Set({TEXT("M_Enemy"), TEXT("M_Unknown")});
	Mode->Second = Set({TEXT("M_Player"), TEXT("M_Zero")});
	// Planted to show that a refresh replaces the set: if it only added, the count below would be
	// 4 and not 3.
	Mode->PlayerModifierNames = Set({TEXT("Stale")});
	Mode->RefreshModifierNames();
	EXPECT_EQ(Mode->GetAvailablePlayerModifiers().Num(), 3);
	EXPECT_TRUE(Mode->GetAvailablePlayerModifiers().Includes(Set({TEXT("M_Unknown"), TEXT("M_Player"), TEXT("M_Zero")}))) << "no definition: the player's";
	EXPECT_EQ(Mode->GetAvailableEnemyModifiers().Num(), 1);
	EXPECT_TRUE(Mode->GetAvailableEnemyModifiers().Contains(TEXT("M_Enemy")));

	// The tower has no modifiers: both sets end empty.
	UTimelessTowerPlayMode* Tower = NewObject<UTimelessTowerPlayMode>(GetTransientPackage());
	Tower->PlayerModifierNames = Set({TEXT("M_Player")});
	Tower->EnemyModifierNames = Set({TEXT("M_Enemy")});
	Tower->RefreshModifierNames();
	EXPECT_TRUE(Tower->GetAvailablePlayerModifiers().IsEmpty());
	EXPECT_TRUE(Tower->GetAvailableEnemyModifiers().IsEmpty());
	EXPECT_TRUE(NewObject<USocialChallengeGameMode>(GetTransientPackage())->GetAvailablePlayerModifiers().IsEmpty());
}

TEST_F(FArcadeModifierNamesTest, OnlyAPlayerModifierWithANonZeroArgumentHasIt)
{
	struct FCase
	{
		TSet<FName> PlayerModifiers;
		bool bHas;
	};
	const FCase Cases[] = {
		{Set({TEXT("M_Player")}), true},
		{Set({TEXT("M_Zero")}), false},
		{Set({TEXT("M_Text")}), false},
		{Set({TEXT("M_Unknown")}), false},
		{Set({TEXT("M_Zero"), TEXT("M_Unknown"), TEXT("M_Player")}), true},
		{Set({}), false},
	};
	for (const FCase& Case : Cases)
	{
		Mode->PlayerModifierNames = Case.PlayerModifiers;
		// One match among several names is enough, as the three-name case shows, and the text
		// "yes" does not count as non-zero.
		EXPECT_EQ(Mode->HasPlayerModifierArgument(TEXT("bNoStartingWeapon")), Case.bHas) << Case.PlayerModifiers.Num();
	}
	// An enemy modifier's arguments are not asked.
	Mode->PlayerModifierNames.Reset();
	// M_Enemy does carry the argument with 1, so a true answer here could only come from reading
	// the enemy set.
	Mode->EnemyModifierNames = Set({TEXT("M_Enemy")});
	EXPECT_FALSE(Mode->HasPlayerModifierArgument(TEXT("bNoStartingWeapon")));
}
