// The host player's adrenaline: kills raise it level by level at multiples of the gap, hits take
// it back after the allowance, levels grant and take back their rewards, and the system's switch.
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupWorldTest.h"
#include "ProgressionTestTypes.h"

namespace
{
	// The names must match the "Reward%d" pattern used both to fill the level rewards and to look
	// them up.
	const TCHAR* const RewardDefinitions = TEXT(R"({ "MetaMods": {
		"Reward1": { "Type": "Artefact" }, "Reward2": { "Type": "Artefact" }, "Reward3": { "Type": "Artefact" },
		"Reward4": { "Type": "Artefact" }, "Reward5": { "Type": "Artefact" } } })");

	// Puts a recorder and five level rewards on the host player's component. Kill and Hit
	// broadcast the player's events directly, so most tests need neither an enemy nor real damage.
	class FAdrenalineTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			// The rewards are defined before any test can raise the level that grants them.
			LoadItemDefinitionsFromObjects(ParsePickupTestJson(RewardDefinitions).Get(), nullptr);
			Player = HostCharacter();
			Adrenaline = Player->AdrenalineComponent;
			for (int32 Level = 1; Level <= 5; ++Level)
			{
				// One reward for each level: level 3 brings Reward3, and a player at level 3 holds
				// Reward1 and Reward2 as well.
				Adrenaline->LevelRewards.Add({Level, {FString::Printf(TEXT("Reward%d"), Level)}});
			}
			Recorder = NewObject<UAdrenalineTestRecorder>();
			// The fixture is not a UObject, so its pointer does not keep the recorder from garbage
			// collection. Rooting does, until TearDown takes it off the root again.
			Recorder->AddToRoot();
			Adrenaline->OnAdrenalineLevelChanged.AddDynamic(Recorder, &UAdrenalineTestRecorder::HeardLevel);
			Adrenaline->OnAdrenalineProgressionChanged.AddDynamic(Recorder, &UAdrenalineTestRecorder::HeardProgression);
			Adrenaline->OnAdrenalineReset.AddDynamic(Recorder, &UAdrenalineTestRecorder::HeardReset);
			Adrenaline->OnAdrenalineMetaModifierAdded.AddDynamic(Recorder, &UAdrenalineTestRecorder::HeardReward);
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			// The definitions were loaded through a free function and not into the fixture, so
			// they are loaded again here for whatever runs next.
			LoadItemDefinitions();
			FPickupWorldTest::TearDown();
		}

		void Kill(int32 Count = 1)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Player->OnEnemyKilled.Broadcast(nullptr, FCorvainDamageEvent(), false);
			}
		}

		// Announces damage without dealing any, so health and invulnerability have no say. The
		// damage road has its own test below.
		void Hit() { Player->GetHealthComponent()->OnDamageTaken.Broadcast(Player, FCorvainDamageEvent()); }

		bool HoldsReward(int32 Level) const
		{
			const UMetaModifierBaseComponent* Reward = Player->GetMetaModifierOwner()->GetMetaModifier(FName(*FString::Printf(TEXT("Reward%d"), Level)));
			// A reward already being destroyed may still be found by name, so it counts as taken
			// back.
			return Reward != nullptr && !Reward->IsBeingDestroyed();
		}

		// Writes the held levels as digits in rising order: rewards 1 and 2 give "12", and a
		// missing middle one would show as "13".
		FString HeldRewards() const
		{
			FString Held;
			for (int32 Level = 1; Level <= 5; ++Level)
			{
				Held += HoldsReward(Level) ? FString::FromInt(Level) : TEXT("");
			}
			return Held;
		}

		// Drops what the preparation announced, so that later checks see only the step under test.
		void ClearRecord()
		{
			Recorder->Levels.Empty();
			Recorder->Progressions.Empty();
			Recorder->Resets = 0;
			Recorder->RewardLevels.Empty();
		}

		UMetaModifierComponent* GiveModifier(TFunctionRef<void(UMetaModifierComponent&)> Configure) { return ConnectTestModifier(Player, Configure); }
		UMetaModifierComponent* GiveModifierAddingKills(int32 Added)
		{
			return GiveModifier([Added](UMetaModifierComponent& Modifier) { Modifier.AddAdrenalineEnemyKillsRequired = Added; });
		}

		APlayerCharacter* Player = nullptr;
		UAdrenalineComponent* Adrenaline = nullptr;
		UAdrenalineTestRecorder* Recorder = nullptr;
	};
}

TEST_F(FAdrenalineTest, KillsRaiseALevelAtEachMultipleOfTheGapUpToTheCap)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 KillsRequiredAdded;
		TArray<int32> LevelAfterEachKill;
	};
	// With a gap of 3 the level rises at kills 3, 6, 9, 12 and 15, and the 16th changes nothing at
	// the cap of 5. Taking 5 off a gap of 3 would give -2, yet the level rises by one for each
	// kill, so the gap acts as 1.
	const FCase Cases[] = {
		{TEXT("the default gap of 3"), 0, {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5}},
		{TEXT("a modifier taking 5 off: every kill"), -5, {1, 2, 3, 4, 5, 5}},
		{TEXT("a modifier adding 1: a gap of 4"), 1, {0, 0, 0, 1, 1}},
	};
	for (const FCase& Case : Cases)
	{
		// The rows share one component, so level and progression are both cleared before the next
		// modifier goes on.
		Adrenaline->SetAdrenalineLevel(0);
		Adrenaline->ResetProgression();
		UMetaModifierComponent* Modifier = GiveModifierAddingKills(Case.KillsRequiredAdded);
		TArray<int32> Levels;
		for (int32 Kill = 0; Kill < Case.LevelAfterEachKill.Num(); ++Kill)
		{
			// The loop variable hides the method of the same name, hence the explicit this.
			this->Kill();
			Levels.Add(Adrenaline->GetAdrenalineLevel());
		}
		EXPECT_EQ(Levels, Case.LevelAfterEachKill) << Case.Name;
		// The row with a gap of 4 ends at level 1 and skips this check.
		if (Adrenaline->IsMaxAdrenalineLevel())
		{
			EXPECT_EQ(Adrenaline->AdrenalineProgression, 0) << Case.Name << ": the cap empties the progression";
		}
		// Left in place, the modifier would change the gap of the next row too.
		Modifier->DestroyComponent();
	}
}

TEST_F(FAdrenalineTest, AHitResetsOnceTheAllowanceIsSpentAndAHitWithNothingToLoseIsNotCounted)
{
	Hit();
	EXPECT_EQ(Adrenaline->GetHitsTaken(), 0) << "level and progression 0: not counted";

	GiveModifier([](UMetaModifierComponent& Modifier) { Modifier.HitsRequiredToDrainAdrenaline = 2; });
	// Four kills at the default gap of 3 give level 1, so there is something for the hits to take.
	Kill(4);
	ClearRecord();
	const TArray<int32> Expected = {1, 1, 0};
	TArray<int32> Levels;
	for (int32 HitIndex = 0; HitIndex < 3; ++HitIndex)
	{
		Hit();
		Levels.Add(Adrenaline->GetAdrenalineLevel());
	}
	EXPECT_EQ(Levels, Expected) << "two hits survived, the third resets";
	EXPECT_EQ(Adrenaline->AdrenalineProgression, 0);
	EXPECT_EQ(Recorder->Resets, 1);
	EXPECT_EQ(Adrenaline->GetHitsTaken(), 0) << "the count starts again after the reset";
	EXPECT_EQ(HeldRewards(), TEXT("")) << "the reset takes the level's reward back";
}

// Through the health component's own road: only a hit that costs health takes adrenaline back.
TEST_F(FAdrenalineTest, OnlyAHitThatCostsHealthResetsOnTheDamageRoad)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(UHealthComponent&)> Setup;
		float Damage;
		bool bResets;
	};
	// The absorber comes last: its short invulnerability would refuse any later hit.
	const FCase Cases[] = {
		{TEXT("an ordinary hit"), [](UHealthComponent&) {}, 10.f, true},
		{TEXT("a hit of no damage"), [](UHealthComponent&) {}, 0.f, false},
		{TEXT("a hit while invulnerable"), [](UHealthComponent& H) { H.RequestInvulnerabilityEnable(); }, 10.f, false},
		{TEXT("a hit an absorbing modifier takes"), [this](UHealthComponent&) {
			GiveModifier([](UMetaModifierComponent& Modifier) { Modifier.bAbsorbAllDamage = true; });
		}, 10.f, false},
	};
	for (const FCase& Case : Cases)
	{
		UHealthComponent* Health = Player->GetHealthComponent();
		// Heals by the full maximum, so the damage of one row does not weigh on the next.
		Health->Heal(Health->AdjustedMaxHealth, true, false, EHealType::OneTime);
		Adrenaline->SetAdrenalineLevel(0);
		Kill(4);
		// The setup runs after the kills and just before the hit, so it affects only how the hit
		// is received.
		Case.Setup(*Health);
		FCorvainDamageEvent Event;
		Event.Descriptor.Damage = Case.Damage;
		Event.Descriptor.DamageTarget = 255;
		Event.Descriptor.DamageTypeClass = UCorvainDamageType::StaticClass();
		Health->TakeDamage(Event);
		EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), Case.bResets ? 0 : 1) << Case.Name;
		EXPECT_EQ(Adrenaline->GetHitsTaken(), 0) << Case.Name;
		// Gives back the request made by the invulnerable row. Otherwise the absorber row would
		// pass because of that request and not because of its modifier.
		if (Health->InvulnerabilityRequests > 0)
		{
			Health->RequestInvulnerabilityDisable();
		}
	}
}

TEST_F(FAdrenalineTest, SettingTheLevelGrantsAndTakesBackTheRewardsOfEachLevelCrossed)
{
	Adrenaline->SetAdrenalineLevel(3);
	EXPECT_EQ(HeldRewards(), TEXT("123"));
	ClearRecord();

	// Setting a level out of range is refused outright and not clamped: 6 leaves the level at 3,
	// not 5. Loading a saved level behaves differently, as a later test shows.
	Adrenaline->SetAdrenalineLevel(6);
	Adrenaline->SetAdrenalineLevel(-1);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 3) << "above the cap and below 0 are refused";

	Adrenaline->SetAdrenalineLevel(5);
	EXPECT_EQ(HeldRewards(), TEXT("12345"));
	// Going from 3 to 5 crosses two levels and grants two rewards, but the level change itself is
	// announced once, as (3, 5). The refused calls have left no entry.
	EXPECT_EQ(Recorder->RewardLevels, TArray<int32>({5, 5})) << "both announcements carry the level reached";
	EXPECT_EQ(Recorder->Levels, TArray<FIntPoint>({FIntPoint(3, 5)}));

	Adrenaline->SetAdrenalineLevel(4);
	Adrenaline->SetAdrenalineLevel(2);
	EXPECT_EQ(HeldRewards(), TEXT("12")) << "rewards 5, then 4 and 3 go; those of 2 and below stay";
}

TEST_F(FAdrenalineTest, ANewLevelTakesTheProgressionDownByTheBaseCountNotTheGap)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 KillsRequiredAdded;
		int32 Expected;
	};
	// Setting a level rounds the progression down to a multiple of the base count 3, so 7 becomes
	// 6. Rounding by the modified gap of 5 would give 5, which is what the second row rules out.
	const FCase Cases[] = {
		{TEXT("gap 3"), 0, 6},
		{TEXT("gap 5, base 3: still off a multiple of the gap"), 2, 6},
	};
	for (const FCase& Case : Cases)
	{
		UMetaModifierComponent* Modifier = GiveModifierAddingKills(Case.KillsRequiredAdded);
		Adrenaline->AdrenalineProgression = 7;
		Adrenaline->SetAdrenalineLevel(1);
		EXPECT_EQ(Adrenaline->AdrenalineProgression, Case.Expected) << Case.Name;
		// Back to 0, so that the next row's level 1 is a change again.
		Adrenaline->SetAdrenalineLevel(0);
		Modifier->DestroyComponent();
	}
}

TEST_F(FAdrenalineTest, FalseAlwaysDisablesTrueEnablesAndATagKeepsTheLevelThroughAReset)
{
	Adrenaline->SetAdrenalineLevel(3);
	Adrenaline->SetAdrenalineSystemEnabled(false);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 0) << "disabling resets first";
	// Repeating false must not toggle the system on again; the three kills that follow would show
	// it.
	Adrenaline->SetAdrenalineSystemEnabled(false);
	Kill(3);
	EXPECT_EQ(Adrenaline->AdrenalineProgression, 0) << "a second false leaves it disabled";
	Adrenaline->SetAdrenalineSystemEnabled(true);
	Kill(3);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 1);

	// A fourth kill follows the three that gave level 1, so a reset has progression to clear as
	// well as a level to keep.
	Kill(1);
	GiveModifier([](UMetaModifierComponent& Modifier) { Modifier.ModTags.Add(TEXT("AdrenalineSystemDisabled")); });
	ClearRecord();
	Adrenaline->ResetAdrenaline();
	EXPECT_EQ(Adrenaline->AdrenalineProgression, 0);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 1) << "the tag holds the level and its reward";
	EXPECT_EQ(Recorder->Resets, 1);
	EXPECT_EQ(HeldRewards(), TEXT("1"));
}

TEST_F(FAdrenalineTest, HugeDeltasEndOnceAStepChangesNothing)
{
	// The change is applied level by level and has to stop at the cap, after five steps, instead
	// of counting through the whole delta.
	Adrenaline->ModifyAdrenalineLevel(MAX_int32);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 5);
	// MIN_int32 is the one int32 whose negation does not fit the type, which makes it the hardest
	// delta to count down from.
	Adrenaline->ModifyAdrenalineProgression(MIN_int32);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 5) << "at the cap the progression is 0: nothing to take";
	Adrenaline->SetAdrenalineLevel(0);
	// Seven kills pass the multiples 3 and 6, which gives level 2 with one kill over.
	Kill(7);
	ASSERT_EQ(Adrenaline->GetAdrenalineLevel(), 2);
	Adrenaline->ModifyAdrenalineLevel(MIN_int32);
	EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), 0);
	EXPECT_EQ(Adrenaline->AdrenalineProgression, 0);
}

TEST_F(FAdrenalineTest, ASavedLevelComesBackClampedToTheCapWithoutRewards)
{
	struct FCase
	{
		int32 SavedLevel;
		int32 Expected;
	};
	// A saved level in range is kept, 99 comes down to the cap of 5 and -3 comes up to 0.
	const FCase Cases[] = {{4, 4}, {99, 5}, {-3, 0}};
	for (const FCase& Case : Cases)
	{
		ClearRecord();
		Adrenaline->LoadDataFromSaveGame({Case.SavedLevel, 2, 1});
		EXPECT_EQ(Adrenaline->GetAdrenalineLevel(), Case.Expected) << Case.SavedLevel;
		EXPECT_EQ(HeldRewards(), TEXT("")) << Case.SavedLevel;
	}
	// The record is cleared before each load, so only the step from the second row's 5 to the
	// third row's 0 is left.
	EXPECT_EQ(Recorder->Levels, TArray<FIntPoint>({FIntPoint(5, 0)})) << "the last load's announcement";
}
