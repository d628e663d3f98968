/*
 * Checks what the difficulty manager adds to the game's tag query and when an effect's condition
 * counts as met. The fixture puts a manager on the game state, and each test fills its fields
 * directly and then reads the result through the public query or the condition. The manager has to
 * be registered and active before its tags show up. Conditions compare a measured counter with
 * their value, and -1 stands for a counter that cannot be measured.
 */
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/DifficultyManagerComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Enemies/DataAsset_Difficulty.h"
#include "Game/Player/PlayerCharacter.h"
#include "StaticsWorldTest.h"

namespace
{
	class FDifficultyGameTagsTest : public FStaticsWorldTest
	{
	protected:
		UDifficultyManagerComponent* AddManager()
		{
			UDifficultyManagerComponent* Manager = NewObject<UDifficultyManagerComponent>(GameState());
			Manager->RegisterComponent();
			Manager->Activate();
			return Manager;
		}

		TSet<FName> GameTags() const
		{
			// A fresh set for each call, so two calls can be compared as snapshots before and
			// after a change.
			TSet<FName> Tags;
			UCorvainGameplayStatics::GetGameTags(HostCharacter(), Tags, true);
			return Tags;
		}
	};
}

// The game's tag query ends with the game state's difficulty manager: its scripted and active
// tags join once each while it is active; its global and player-feature tags never do.
TEST_F(FDifficultyGameTagsTest, AnActiveManagerAddsItsScriptedAndActiveTagsOnce)
{
	// Taken before a manager exists, so the later counts do not depend on how many tags the mode
	// itself gives.
	const int32 ModeTags = GameTags().Num();
	UDifficultyManagerComponent* Manager = AddManager();
	ASSERT_EQ(UDifficultyManagerComponent::GetDifficultyManager(HostCharacter()), Manager);
	Manager->AddGameTag(TEXT("Scripted"));
	Manager->AddGameTag(TEXT("Both"));
	Manager->ActiveGameTags = {TEXT("Active"), TEXT("Both")};
	Manager->GlobalGameTags = {TEXT("Global")};
	Manager->ActivePlayerFeatureTags = {TEXT("Feature")};

	const TSet<FName> Tags = GameTags();
	// Four names went into the two lists, but Both is in each of them and joins once: Scripted,
	// Active and Both make 3.
	EXPECT_EQ(Tags.Num(), ModeTags + 3);
	// Singleplayer comes from the mode, which shows that the manager's tags join the others
	// instead of replacing them.
	for (const TCHAR* Tag : {TEXT("Scripted"), TEXT("Active"), TEXT("Both"), TEXT("Singleplayer")})
	{
		EXPECT_TRUE(Tags.Contains(Tag)) << TCHAR_TO_UTF8(Tag);
	}
	EXPECT_FALSE(Tags.Contains(TEXT("Global")));
	EXPECT_FALSE(Tags.Contains(TEXT("Feature")));

	Manager->RemoveGameTag(TEXT("Scripted"));
	EXPECT_FALSE(GameTags().Contains(TEXT("Scripted")));
	// Active and Both are still in its lists here, so the drop to the mode's count comes from the
	// deactivation alone.
	Manager->Deactivate();
	EXPECT_EQ(GameTags().Num(), ModeTags) << "an inactive manager adds nothing";
}

// An effect's condition holds once the manager's counter of its type reaches its value; the
// player's levels read -1 without a living player, as does a type the manager cannot measure.
TEST_F(FDifficultyGameTagsTest, AConditionHoldsOnceItsCounterReachesItsValue)
{
	using EType = EDifficultyEffectConditionType;
	UDifficultyManagerComponent* Manager = AddManager();
	Manager->EnemyKillCounter = 3;
	Manager->RoomActivationCounter = 2;
	Manager->ScriptedCounter = 5;
	Manager->Step = 1;
	Manager->ActiveTime = 61;
	APlayerCharacter* Player = HostCharacter();
	ASSERT_TRUE(Player->AdrenalineComponent != nullptr && Player->ProficiencyComponent != nullptr);
	Player->AdrenalineComponent->SetAdrenalineLevel(2);
	Player->ProficiencyComponent->Level = 4;
	// Set by hand, because this test runs no update that would find the player.
	Manager->PlrCharacter = Player;
	struct FCase
	{
		EType Type;
		int32 Value;
		bool bMet;
	};
	// Counters are tried at their value and one above: 3 kills meet 3 but not 4. None ignores its
	// value, even 1000. MAX measures as -1, so it meets -1 and fails 0.
	const FCase Cases[] = {
		{EType::None, 1000, true},
		{EType::EnemyKills, 3, true},
		{EType::EnemyKills, 4, false},
		{EType::RoomActivations, 2, true},
		{EType::RoomActivations, 3, false},
		{EType::Scripted, 5, true},
		{EType::Scripted, 6, false},
		{EType::Step, 1, true},
		{EType::Step, 2, false},
		{EType::AdrenalineLevel, 2, true},
		{EType::AdrenalineLevel, 3, false},
		{EType::ProficiencyLevel, 4, true},
		{EType::ProficiencyLevel, 5, false},
		{EType::Time, 61, true},
		{EType::Time, 62, false},
		{EType::Time, -5, true},
		{EType::MAX, -1, true},
		{EType::MAX, 0, false},
	};
	for (const FCase& Case : Cases)
	{
		FDifficultyEffectCondition Condition;
		Condition.ConditionType = Case.Type;
		Condition.ConditionValue = Case.Value;
		EXPECT_EQ(Condition.IsMet(Manager), Case.bMet) << static_cast<int32>(Case.Type) << " at " << Case.Value;
	}

	FDifficultyEffectCondition Adrenaline;
	Adrenaline.ConditionType = EType::AdrenalineLevel;
	FDifficultyEffectCondition Proficiency;
	Proficiency.ConditionType = EType::ProficiencyLevel;
	Manager->PlrCharacter = nullptr;
	EXPECT_EQ(Adrenaline.MeasuredValue(Manager), -1) << "no player";
	EXPECT_EQ(Proficiency.MeasuredValue(Manager), -1) << "no player";
	Manager->PlrCharacter = Player;
	// The pointer stays set after this, so a null check alone would still read the old levels 2
	// and 4.
	Player->Destroy();
	EXPECT_EQ(Adrenaline.MeasuredValue(Manager), -1) << "a player being destroyed";
	EXPECT_EQ(Proficiency.MeasuredValue(Manager), -1) << "a player being destroyed";
	EXPECT_TRUE(FDifficultyEffectCondition().IsMet(nullptr)) << "None holds even without a manager";
}
