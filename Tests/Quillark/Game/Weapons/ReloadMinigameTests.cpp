/*
 * Runs a reload minigame component on a test gun that the host player has collected, moving time
 * on with explicit world steps. The fixture adds the component to the gun and lets a recorder
 * count its events. A typical test places the bar with Arm, presses with PlayMinigame, then reads
 * the recorder, the gun or the save game. The order matters: a press counts once the minigame is
 * Active, and it becomes so during a step with the trigger released.
 */
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "GadgetTestTypes.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ActivitiesManager.h"
#include "ModularGunWorldTest.h"
#include "WeaponTestTypes.h"

// The reload minigame: its window, presses, the firing delay, the upgrade and the trophy streak.
namespace
{
	class FReloadMinigameTest : public FModularGunWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FModularGunWorldTest::SetUp();
			Gun = World->SpawnActor<AMinigameTestGun>();
			Gun->OnCollected(HostCharacter());
			Minigame = AddGunPart<UReloadMinigameComponent>(Gun, TEXT("Minigame"));
			Recorder = NewObject<UMinigameEventRecorder>();
			// The fixture is not a UObject, so its raw pointer does not keep the recorder alive.
			// Rooting it stops garbage collection from destroying it during a test; TearDown has
			// to undo this.
			Recorder->AddToRoot();
			Recorder->Watch(Minigame);
			Step();
		}
		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FModularGunWorldTest::TearDown();
		}

		// Started and armed (the trigger is not held), with the bar at Bar.
		void Arm(float Bar)
		{
			Gun->Bar = Bar;
			Minigame->StartMinigame();
			Step();
		}

		void GiveAdrenaline()
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(HostCharacter());
			Mod->CodeName = UReloadMinigameComponent::NAME_AdrenalineUpgrade;
			Mod->RegisterComponent();
			HostCharacter()->GetMetaModifierConnection()->AddMetaModifier(Mod);
		}

		AMinigameTestGun* Gun = nullptr;
		UReloadMinigameComponent* Minigame = nullptr;
		UMinigameEventRecorder* Recorder = nullptr;
	};
}

TEST_F(FReloadMinigameTest, APressSucceedsInsideTheWindowEdgesIncludedAndFailsPastTheGrace)
{
	struct FCase
	{
		float Grace;
		float Bar;
		int32 Successes;
		int32 Failures;
	};
	// A press below the grace fraction is ignored and the minigame goes on.
	const FCase Cases[] = {{0.f, 0.3f, 1, 0}, {0.f, 0.5f, 1, 0}, {0.f, 0.29f, 0, 1}, {0.f, 0.51f, 0, 1}, {0.1f, 0.05f, 0, 0}, {0.1f, 0.15f, 0, 1}};
	for (const FCase& Case : Cases)
	{
		// One recorder serves the whole table, so its counts start again from zero for each row.
		Recorder->Successes = Recorder->Failures = 0;
		Minigame->ReloadMinigameGracePeriod = Case.Grace;
		Arm(Case.Bar);
		ASSERT_EQ(Minigame->ReloadMinigameState, EReloadMinigameState_Internal::Active);
		Minigame->PlayMinigame();
		EXPECT_EQ(Recorder->Successes, Case.Successes) << Case.Grace << " at " << Case.Bar;
		EXPECT_EQ(Recorder->Failures, Case.Failures) << Case.Grace << " at " << Case.Bar;
		EXPECT_EQ(Minigame->IsReloadMinigameInProgress(), Case.Successes + Case.Failures == 0);
		Minigame->StopMinigame();
		// The row with the ignored press is still running until StopMinigame. The steps then give
		// the effects of this row time to pass before the next Arm.
		Step(30);
	}
}

TEST_F(FReloadMinigameTest, TheWindowWidensWithAdrenalineAndAnEmptyWindowNeverStarts)
{
	struct FCase
	{
		float Begin;
		float End;
		float ExpectedBegin;
		float ExpectedEnd;
	};
	GiveAdrenaline();
	// With the upgrade, 0.3 to 0.5 becomes 0.2 to 0.6, which is 0.1 further out on both sides. The
	// second row reaches exactly 0 and 1, the ends of the bar.
	const FCase Cases[] = {{0.3f, 0.5f, 0.2f, 0.6f}, {0.1f, 0.9f, 0.f, 1.f}};
	for (const FCase& Case : Cases)
	{
		Minigame->ReloadMinigameBegin = Case.Begin;
		Minigame->ReloadMinigameEnd = Case.End;
		EXPECT_NEAR(Minigame->GetReloadMinigameBegin(), Case.ExpectedBegin, 1e-6f);
		EXPECT_NEAR(Minigame->GetReloadMinigameEnd(), Case.ExpectedEnd, 1e-6f);
	}
	// The upgrade is still attached here, and it does not make a window of no width playable.
	Minigame->ReloadMinigameBegin = 0.5f;
	Minigame->ReloadMinigameEnd = 0.5f;
	Minigame->StartMinigame();
	EXPECT_FALSE(Minigame->IsReloadMinigameInProgress());
}

TEST_F(FReloadMinigameTest, AMinigameStartedWhileFiringArmsOnlyOnceTheTriggerIsLetGo)
{
	HostCharacter()->bWantsToFire = true;
	// The bar is inside the window, so only the pending state can explain why the press below has
	// no effect.
	Gun->Bar = 0.4f;
	Minigame->StartMinigame();
	Step(3);
	EXPECT_EQ(Minigame->ReloadMinigameState, EReloadMinigameState_Internal::Pending);
	Minigame->PlayMinigame();
	EXPECT_EQ(Recorder->Successes + Recorder->Failures, 0) << "a press while pending does nothing";
	EXPECT_EQ(Minigame->GetMinigameProgressState(), EMinigameProgressState::ATZONE);
	HostCharacter()->bWantsToFire = false;
	Step();
	EXPECT_EQ(Minigame->ReloadMinigameState, EReloadMinigameState_Internal::Active);
}

TEST_F(FReloadMinigameTest, ASuccessReloadsWithOverchargeHoldsFireAndGrantsTheUpgrade)
{
	Minigame->ReloadMinigameUpgradesDuration = 4.f;
	Minigame->ReloadMinigameUpgrades.DamageModifier = 1.5f;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
	ASSERT_NE(SaveGame, nullptr);
	const int32 Before = SaveGame->Stats.SuccessfulReloadMinigames;
	SaveGame->OnSaveGameDirty.AddDynamic(Recorder, &UMinigameEventRecorder::SaveDirty);
	Arm(0.4f);
	Minigame->PlayMinigame();
	EXPECT_EQ(Gun->Reloads, (TArray<float>{1.2f}));
	EXPECT_EQ(SaveGame->Stats.SuccessfulReloadMinigames, Before + 1);
	EXPECT_EQ(Recorder->DirtyPriorities, (TArray<ESavePriority>{ESavePriority::Low}));
	ASSERT_EQ(Gun->TimedUpgrades.Num(), 1);
	EXPECT_FLOAT_EQ(Gun->TimedUpgrades[0].Duration, 4.f);
	EXPECT_TRUE(Minigame->AreReloadMinigameUpgradesActive());
	// The gun holds fire for the 0.2 s delay.
	EXPECT_FALSE(Minigame->CheckIfReadyToFire());
	// Six steps of 0.03 s make 0.18 s, still short of the delay; the seventh makes 0.21 s and
	// passes it.
	Step(6, 0.03f);
	EXPECT_FALSE(Minigame->CheckIfReadyToFire());
	Step(1, 0.03f);
	EXPECT_TRUE(Minigame->CheckIfReadyToFire());
	EXPECT_FALSE(Minigame->IsComponentTickEnabled());
}

TEST_F(FReloadMinigameTest, TheFifthSuccessInARowUnlocksTheTrophyOnce)
{
	UActivitiesManager* Activities = GameInstance->CreateActivitiesManager();
	ASSERT_NE(Activities, nullptr);
	// Counts matching entries instead of testing for one, so a second unlock would show up as 2.
	auto Trophies = [Activities]() { return Activities->GetUnlockedAchievements().FilterByPredicate([](FName Id) { return Id == TEXT("ReloadCombo"); }).Num(); };
	// Four, a failure, then five and more.
	for (int32 Press = 0; Press < 4; ++Press)
	{
		Arm(0.4f);
		Minigame->TriggerMinigameSuccess();
	}
	// 0.9 lies past the window, so this press fails and ends the streak of four. Without that
	// reset the next success would be the fifth and would unlock the trophy too early.
	Arm(0.9f);
	Minigame->PlayMinigame();
	EXPECT_EQ(HostCharacter()->ConsecutiveReloadMinigameSuccesses, 0);
	for (int32 Press = 0; Press < 7; ++Press)
	{
		Arm(0.4f);
		Minigame->PlayMinigame();
		// Press counts from 0, so 4 is the fifth success. The later presses lengthen the streak to
		// 7 but leave one trophy.
		EXPECT_EQ(Trophies(), Press >= 4 ? 1 : 0) << Press;
	}
	EXPECT_EQ(HostCharacter()->ConsecutiveReloadMinigameSuccesses, 7);
}
