// Enemy health bars: the manager's bar per enemy and when it goes, and the bar's damage numbers,
// driven through the damage road as a hit of the local player reaches them.
#include "ControllerWorldTest.h"

#include "Components/CanvasPanel.h"
#include "Components/GridPanel.h"
#include "Components/GridSlot.h"
#include "Components/TextBlock.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "UI/CorvainHUD.h"
#include "World/HUDWidgetTestLayout.h"
#include "ZRNBaseProgressBar.h"

#include <gtest/gtest.h>

namespace
{
	// Deals hits to spawned enemies and reads the bars that a manager widget puts on the HUD for
	// them. A hit enters at the target's health component and reaches the manager through the
	// controller's HUD info, and the manager keeps one bar per enemy. The tests advance a bar by
	// running its frames by hand, so merging, show time and blinking are measured in frames times
	// their length. Setup order matters: the player is possessed and the HUD has its widget before
	// the manager is created and placed on it.
	class FEnemyHealthBarTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			Viewport = NewObject<UGameViewportClient>(GEngine);
			// The viewport is a global of the engine and has to be there before the HUD widget is
			// added to it; TearDown clears it again so that no later test finds this one.
			GEngine->GameViewport = Viewport;
			Player = World->SpawnActor<APlayerCharacter>();
			Controller->Possess(Player);
			// No biome boots here: the player is in play as if the level were ready.
			Player->bLevelFullyGeneratedOnClient = true;
			Player->UpdateLevelGenerationReady();
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			HUD = Controller->GetHUD<ACorvainHUD>();
			ASSERT_NE(HUD, nullptr);
			HUD->HUDWidget = HUDWidgetTestLayout::MakeGameHUDWidget(Controller);
			HUD->HUDWidget->AddToViewport(0);
			Manager = CreateWidget<UTestEnemyHealthBarManager>(Controller, UTestEnemyHealthBarManager::StaticClass());
			HUD->HUDWidget->Content->AddChildToCanvas(Manager);
			Enemy = SpawnEnemy(FVector(800.f, 0.f, 0.f));
		}

		// The hub follows a player once its player state is there.
		virtual UClass* GameModeClass() const override { return APlayerStateControllerTestGameMode::StaticClass(); }

		virtual void TearDown() override
		{
			// The widgets leave while the viewport is still set, and the world is torn down last.
			Viewport->RemoveAllViewportWidgets();
			GEngine->GameViewport = nullptr;
			FControllerWorldTest::TearDown();
		}

		// Not stunnable unless asked: a stun doubles the damage the numbers show.
		AEnemyBase* SpawnEnemy(const FVector& Location, bool bStunnable = false)
		{
			AEnemyBase* Spawned = World->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator);
			UHealthComponent* Health = Spawned->GetHealthComponent();
			Health->bIntegerHealth = false;
			// A maximum of 100 makes each point of damage one hundredth of the bar, so a hit of 2
			// leaves 0.98.
			Health->ResetMaxHealth(100.f);
			if (!bStunnable)
			{
				Health->DisableStunningAndRemoveStunBar();
			}
			return Spawned;
		}

		// A hit as the damage road deals it: the dealer's listener (and so the hub) first, then the
		// enemy's own health delegates.
		void Hit(AEnemyBase* Target, float Damage, APlayerCharacter* Dealer = nullptr, float LocalMultiplier = 1.f)
		{
			// Without a dealer the hit counts as the local player's own. Controller and actor are
			// both taken from the dealer, so a partner's hit carries none of the local player's
			// identity.
			Dealer = Dealer != nullptr ? Dealer : Player;
			FCorvainDamageEvent Event;
			Event.Descriptor.Damage = Damage;
			Event.Descriptor.DamageTarget = 255;
			Event.DamageInstigator = Dealer->GetController();
			Event.DamageInstigatorActor = Dealer;
			Event.LocalDamageMultiplier = LocalMultiplier;
			Target->GetHealthComponent()->TakeDamage(Event);
		}

		// Null both when the manager has no bar for the enemy and when the bar is of another
		// class, so tests assert the result before using it.
		UTestEnemyHealthBar* Bar(const AEnemyBase* Target) const { return Cast<UTestEnemyHealthBar>(Manager->FindHealthBar(Target)); }

		void Frames(UTestEnemyHealthBar* Shown, int32 Count, float DeltaTime)
		{
			// Stops as soon as the bar has left its parent, which makes Count an upper limit: a
			// test can ask for more frames than the bar lives.
			for (int32 Index = 0; Index < Count && Shown->GetParent() != nullptr; ++Index)
			{
				Shown->RunFrame(DeltaTime);
			}
		}

		UGameViewportClient* Viewport = nullptr;
		APlayerCharacter* Player = nullptr;
		ACorvainHUD* HUD = nullptr;
		UTestEnemyHealthBarManager* Manager = nullptr;
		AEnemyBase* Enemy = nullptr;
	};
}

TEST_F(FEnemyHealthBarTest, TheFirstHitMakesABarFromTheHealthBeforeItAndNumbersRollUpWithARunningTotal)
{
	Hit(Enemy, 2.f);
	UTestEnemyHealthBar* Shown = Bar(Enemy);
	ASSERT_NE(Shown, nullptr);
	EXPECT_EQ(Shown->GetParent(), HUD->HUDWidget->IndicatorCanvas) << "a pointer of the normal canvas";
	EXPECT_FLOAT_EQ(Shown->ProgressBar->GetPercent(), 1.f) << "the health before the hit";
	EXPECT_FLOAT_EQ(Shown->ProgressBar->GetTargetPercent(), 0.98f) << "falling to the health after it";
	// Numbers show ten times the damage, so 2 reads as 20, and the newest stands in the bottom
	// row.
	EXPECT_EQ(Shown->NumbersByRow(), TArray<FString>({TEXT(""), TEXT(""), TEXT("20")}));
	EXPECT_EQ(Shown->Total(), FString()) << "one hit: no total";

	struct FStep
	{
		float Wait;
		float Damage;
		TArray<FString> Numbers;
		const TCHAR* Total;
		const TCHAR* What;
	};
	// The total adds up the real damage and rounds once, not the numbers on show: 2 + 1 + 0.004 is
	// 3.004 and reads [30] although a 1 is displayed for the last hit; with 0.5 it is 3.504, or
	// [35], and with 1.25 it is 4.754, or [48].
	const FStep Steps[] = {
		{0.01f, 1.f, {TEXT(""), TEXT(""), TEXT("30")}, TEXT("[30]"), TEXT("0.01 s later: into the same number")},
		{0.1f, 0.004f, {TEXT(""), TEXT("30"), TEXT("1")}, TEXT("[30]"), TEXT("0.1 s later: a new number, never below 1; the older moves up")},
		{0.1f, 0.5f, {TEXT("30"), TEXT("1"), TEXT("5")}, TEXT("[35]"), TEXT("a third")},
		{0.1f, 1.25f, {TEXT("1"), TEXT("5"), TEXT("13")}, TEXT("[48]"), TEXT("the oldest is reused at the bottom; half away from zero")},
	};
	for (const FStep& Step : Steps)
	{
		// The wait runs before the hit, because the time since the previous hit decides whether
		// the damage joins the last number or starts a new one.
		Frames(Shown, 1, Step.Wait);
		Hit(Enemy, Step.Damage);
		EXPECT_EQ(Shown->NumbersByRow(), Step.Numbers) << Step.What << ": " << *FString::Join(Shown->NumbersByRow(), TEXT("|"));
		EXPECT_EQ(Shown->Total(), FString(Step.Total)) << Step.What << ": " << *Shown->Total();
	}
	Hit(Enemy, 3.f);
	EXPECT_EQ(Manager->GetHealthBarCount(), 1) << "further hits change nothing in the manager";
}

TEST_F(FEnemyHealthBarTest, OnlyTheLocalPlayersOwnHitsShowNumbersAndOnlyWithTheSettingOn)
{
	APlayerCharacter* Partner = World->SpawnActor<APlayerCharacter>(FVector(0.f, 300.f, 0.f), FRotator::ZeroRotator);
	struct FCase
	{
		const TCHAR* What;
		bool bSetting;
		bool bByPartner;
		bool bShown;
	};
	const FCase Cases[] = {
		{TEXT("own hit"), true, false, true},
		{TEXT("partner's hit"), true, true, false},
		{TEXT("setting off"), false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SaveGame()->DamageNumbers = Case.bSetting;
		// A fresh enemy per case gives a fresh bar, so no numbers or lost health carry over from
		// the case before.
		AEnemyBase* Target = SpawnEnemy(FVector(900.f, 100.f, 0.f));
		// The bar comes from the local player's hit; the case's hit is the second.
		Hit(Target, 1.f);
		UTestEnemyHealthBar* Shown = Bar(Target);
		ASSERT_NE(Shown, nullptr) << Case.What;
		Frames(Shown, 1, 0.1f);
		// Taken after the first hit and the wait, so a difference can come from the second hit
		// alone.
		const TArray<FString> Before = Shown->NumbersByRow();
		Hit(Target, 2.f, Case.bByPartner ? Partner : Player);
		EXPECT_EQ(Shown->NumbersByRow() != Before, Case.bShown) << Case.What;
		// 1 + 2 damage out of 100 leaves 0.97 in all three cases, whoever dealt the hit and
		// whatever the setting.
		EXPECT_FLOAT_EQ(Shown->ProgressBar->GetTargetPercent(), 0.97f) << Case.What << ": the bar moves for every hit";
	}
	// The last case leaves the setting off, so it is turned on again here.
	SaveGame()->DamageNumbers = true;
}

TEST_F(FEnemyHealthBarTest, AWeakPointOnAStunnedEnemyTakesItsColourAndAMergedNumberKeepsTheHighestWeight)
{
	// Replaces the fixture's enemy, whose stunning was disabled when it was spawned.
	Enemy = SpawnEnemy(FVector(800.f, 300.f, 0.f), true);
	Hit(Enemy, 1.f);
	UTestEnemyHealthBar* Shown = Bar(Enemy);
	ASSERT_NE(Shown, nullptr);
	// Four different colours, so the one found on the number tells which kind of hit was picked.
	Shown->Color_Number = FLinearColor::White;
	Shown->Color_NumberWeakpoint = FLinearColor::Yellow;
	Shown->Color_NumberStunned = FLinearColor::Blue;
	Shown->Color_NumberStunnedWeakpoint = FLinearColor::Red;
	Enemy->GetHealthComponent()->TriggerImmediateStun(true, false);
	ASSERT_EQ(Enemy->GetHealthComponent()->GetStunState(), ECharacterStunState::Stunned);
	// A tenth of a second keeps the next hit from merging into the number of the first, plain one.
	Frames(Shown, 1, 0.1f);
	// The local multiplier of 2 is what marks this hit as a weak point.
	Hit(Enemy, 1.f, nullptr, 2.f);
	const UGridPanel* Grid = Shown->Grid_DamageNumbers;
	// Looks for the bottom number by its grid slot, since numbers change rows as they move up and
	// are reused, and child order need not follow row order. With three children the bottom is row
	// 2. Transparent means none was found and matches none of the four colours.
	auto BottomColour = [&] {
		for (int32 Index = 0; Index < Grid->GetChildrenCount(); ++Index)
		{
			const UDamageNumberWidget* Number = Cast<UDamageNumberWidget>(Grid->GetChildAt(Index));
			if (Cast<UGridSlot>(Number->Slot)->Row == Grid->GetChildrenCount() - 1)
			{
				return Number->Text_Number->ColorAndOpacity.GetSpecifiedColor();
			}
		}
		return FLinearColor::Transparent;
	};
	EXPECT_EQ(BottomColour(), FLinearColor::Red) << "weak point and stunned";
	// No frame runs in between, so this hit merges into the red number.
	Hit(Enemy, 1.f);
	EXPECT_EQ(BottomColour(), FLinearColor::Red) << "merged with a plain hit: the highest weight stays";
}

TEST_F(FEnemyHealthBarTest, WhenABarGoesAndWhenNoneIsMade)
{
	// Quiet: the bar blinks out after its show time and leaves; the next hit makes a new one.
	Hit(Enemy, 1.f);
	UTestEnemyHealthBar* First = Bar(Enemy);
	ASSERT_NE(First, nullptr);
	Frames(First, 99, 0.05f);
	EXPECT_TRUE(First->GetParent() != nullptr) << "4.95 s: still shown";
	// Two more frames make 101 times 0.05, or 5.05 s, just past the show time.
	Frames(First, 2, 0.05f);
	EXPECT_TRUE(First->IsHiding()) << "5 s of quiet: blinking out";
	// Asks again for a hide that is already running; the hit after it must still be able to call
	// the hide off.
	First->Hide(true);
	Frames(First, 2, 0.05f);
	Hit(Enemy, 1.f);
	EXPECT_FALSE(First->IsHiding()) << "a hit during the blink-out keeps the bar";
	// Up to 7 s, enough for the full 5 s that the last hit started anew and for the blink after
	// them.
	Frames(First, 140, 0.05f);
	EXPECT_EQ(First->GetParent(), nullptr) << "gone after its show time and the blink";
	EXPECT_EQ(Manager->GetHealthBarCount(), 0);

	// Death folds the bar and forgets it at once; a later hit makes a new bar.
	Hit(Enemy, 1.f);
	UTestEnemyHealthBar* Second = Bar(Enemy);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Second, First);
	// More than the full 100 health, so a single hit kills.
	Hit(Enemy, 500.f);
	EXPECT_EQ(Manager->FindHealthBar(Enemy), nullptr) << "killed";
	EXPECT_TRUE(Second->IsHiding());
	FCorvainDamageEvent Late;
	Late.Descriptor.Damage = 1.f;
	// Sent straight to the HUD info's delegate, past the dead enemy's health component, so the
	// manager alone decides about the bar.
	Controller->GetHUDInfo()->OnEnemyDamaged.Broadcast(Enemy, Late, false);
	EXPECT_NE(Manager->FindHealthBar(Enemy), nullptr) << "the manager does not ask whether the enemy lives";

	// None: a boss; no damage; while hidden (for every enemy).
	AEnemyBase* Boss = World->SpawnActor<ATestBossEnemy>(FVector(900.f, 200.f, 0.f), FRotator::ZeroRotator);
	Hit(Boss, 1.f);
	EXPECT_EQ(Manager->FindHealthBar(Boss), nullptr) << "a boss";
	AEnemyBase* Other = SpawnEnemy(FVector(900.f, -200.f, 0.f));
	Hit(Other, 0.f);
	EXPECT_EQ(Manager->FindHealthBar(Other), nullptr) << "zero damage";
	// Hidden through one enemy and released through another below: the block belongs to the
	// manager as a whole and does not count who asked for it.
	Manager->HideHealthBar(Enemy, true);
	Hit(Other, 1.f);
	EXPECT_EQ(Manager->FindHealthBar(Other), nullptr) << "hidden stops every new bar";
	Manager->HideHealthBar(Other, false);
	Hit(Other, 1.f);
	EXPECT_NE(Manager->FindHealthBar(Other), nullptr);
}

TEST_F(FEnemyHealthBarTest, AnEliteNoticingThePlayerGetsABarThatStaysTwelveSeconds)
{
	Enemy->SetElite(true);
	Controller->GetHUDInfo()->OnEliteEnemyAggroed.Broadcast(Enemy);
	UTestEnemyHealthBar* Shown = Bar(Enemy);
	ASSERT_NE(Shown, nullptr) << "the aggro passes the damage filter";
	EXPECT_TRUE(Shown->bIsElite);
	EXPECT_FLOAT_EQ(Shown->GetShowTimer(), 12.f);
	// Noticing the player costs no health, so the bar starts full.
	EXPECT_FLOAT_EQ(Shown->ProgressBar->GetPercent(), 1.f);
}

TEST_F(FEnemyHealthBarTest, AnEnemyGoneWithoutAWordLeavesThroughItsBarAndNothingReadsIt)
{
	Hit(Enemy, 1.f);
	UTestEnemyHealthBar* Shown = Bar(Enemy);
	ASSERT_NE(Shown, nullptr);
	// Gone without its end of play reaching the manager.
	Enemy->OnEndPlay.RemoveAll(Manager);
	Enemy->Destroy();
	// Collects the destroyed actor, so the bar and the manager's entry are left with a target that
	// no longer exists.
	CollectGarbage(RF_NoFlags);
	// 12 frames are 0.6 s, far short of the 5 s show time, so the bar can leave this early only
	// because its target is gone.
	Frames(Shown, 12, 0.05f);
	EXPECT_EQ(Shown->GetParent(), nullptr) << "no target: the bar blinks out and leaves";
	EXPECT_EQ(Manager->GetHealthBarCount(), 0) << "its stale entry went with it";
}
