// The boss bar: a fight opens with a registered boss and closes, with exactly one
// "bossfight_end", when the boss dies, every player is dead (then the revive registers the boss
// again) or the local player bleeds out.
#include "ControllerWorldTest.h"

#include "AnalyticsProviderRecording.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/DownedState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Analytics.h"
#include "Components/ProgressBar.h"
#include "Game/Debug/DebugBossHealthBar.h"
#include "UI/BossHealthWidget.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"

#include <gtest/gtest.h>

namespace
{
	// Puts a possessed player, a boss and a bar set up for that player into one world, and
	// installs a recording analytics provider as the default. Tests drive the bar directly or
	// through delegates, then compare what it sent, read back through Fights(). The boss is a
	// second APlayerCharacter, which matters wherever the state of every player counts.
	class FBossHealthWidgetTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			Player = World->SpawnActor<APlayerCharacter>();
			Controller->Possess(Player);
			Boss = World->SpawnActor<APlayerCharacter>(FVector(500.f, 0.f, 0.f), FRotator::ZeroRotator);
			BossHealth = Boss->GetHealthComponent();
			// A fatal failure in SetUp makes gtest skip the test body, so tests may use BossHealth
			// and Bar unchecked.
			ASSERT_NE(BossHealth, nullptr);
			Bar = CreateWidget<UBossHealthWidget>(Controller, UBossHealthWidget::StaticClass());
			ASSERT_NE(Bar, nullptr);
			Bar->SetupPlayer(Player);
			Analytics = MakeShared<FAnalyticsProviderRecording>();
			// The default provider is global to the process, so it has to be in place before a
			// test registers a boss, and TearDown takes it out again.
			FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
			Analytics->StartSession(TArray<FAnalyticsEventAttribute>());
		}

		virtual void TearDown() override
		{
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FControllerWorldTest::TearDown();
		}

		// "begin" and "end died=true|false" in the order sent.
		TArray<FString> Fights() const
		{
			// Other events are skipped. A kill of a boss of class X gives {"begin X", "end
			// died=true X"}.
			TArray<FString> Out;
			for (const FAnalyticsProviderRecording::FRecordedEvent& Event : Analytics->Events)
			{
				if (Event.EventName == TEXT("bossfight_begin"))
				{
					Out.Add(TEXT("begin ") + Event.GetAttribute(TEXT("boss_type")));
				}
				else if (Event.EventName == TEXT("bossfight_end"))
				{
					Out.Add(TEXT("end died=") + Event.GetAttribute(TEXT("bool:boss_died")) + TEXT(" ") + Event.GetAttribute(TEXT("boss_type")));
				}
			}
			return Out;
		}

		APlayerCharacter* Player = nullptr;
		APlayerCharacter* Boss = nullptr;
		UHealthComponent* BossHealth = nullptr;
		UBossHealthWidget* Bar = nullptr;
		TSharedPtr<FAnalyticsProviderRecording> Analytics;
	};
}

TEST_F(FBossHealthWidgetTest, EachWayAFightEndsSendsOneEndAndOnlyAllPlayersDeadRemembersTheBoss)
{
	const FCorvainDamageEvent Hit;
	Bar->Register(Boss);
	EXPECT_TRUE(Bar->IsActive());
	// The broadcast alone reports the kill: this line applies no damage, and the test itself
	// leaves the boss's bIsAlive as it was.
	BossHealth->OnDeath.Broadcast(Boss, Hit);
	EXPECT_FALSE(Bar->IsActive()) << "killed";
	EXPECT_EQ(Bar->GetReviveBoss(), nullptr);

	Bar->Register(Boss);
	Player->GetHealthComponent()->bIsAlive = false;
	// The boss is an APlayerCharacter too, so its flag is cleared as well to leave no player
	// character alive. Both flags change before the broadcast, so that a handler already finds
	// everyone dead.
	Boss->GetHealthComponent()->bIsAlive = false;
	Player->GetHealthComponent()->OnDeath.Broadcast(Player, Hit);
	EXPECT_FALSE(Bar->IsActive()) << "every player dead";
	EXPECT_EQ(Bar->GetReviveBoss(), Boss);
	// Only the player comes back; the boss's flag stays false, and the remembered fight is still
	// expected to open.
	Player->GetHealthComponent()->bIsAlive = true;
	Player->GetHealthComponent()->OnRevive.Broadcast(Player->GetHealthComponent());
	EXPECT_TRUE(Bar->IsActive()) << "the revive opens the same fight again";

	Player->OnSimpleDownedStateChanged.Broadcast(EDownedState::Downed);
	EXPECT_TRUE(Bar->IsActive()) << "downed is not bled out";
	Player->OnSimpleDownedStateChanged.Broadcast(EDownedState::BledOut);
	EXPECT_FALSE(Bar->IsActive()) << "bled out";
	EXPECT_EQ(Bar->GetReviveBoss(), nullptr);
	// Bleeding out has already closed the fight, so this call must add no seventh entry below.
	Bar->Unregister(true, false);

	const FString Type = Boss->GetClass()->GetName();
	// Three fights, six entries: the kill ends with true, the wipe and the bleed-out with false.
	// The wipe counts as false although the boss's own flag was down, because the player's death
	// closed it.
	EXPECT_EQ(Fights(), TArray<FString>({TEXT("begin ") + Type, TEXT("end died=true ") + Type, TEXT("begin ") + Type, TEXT("end died=false ") + Type,
							TEXT("begin ") + Type, TEXT("end died=false ") + Type}))
		<< "one end per fight, none for an unregister without one";
}

TEST_F(FBossHealthWidgetTest, ASecondRegisterEndsTheFirstFightAndABossWithoutHealthOpensNone)
{
	Bar->Register(Boss);
	// Registering the same boss again is not ignored: the open fight ends with died=false before
	// the new one begins.
	Bar->Register(Boss);
	EXPECT_TRUE(Bar->IsActive());
	AActor* Plain = World->SpawnActor<AActor>();
	Bar->Register(Plain);
	EXPECT_FALSE(Bar->IsActive()) << "no health component: no fight";
	// Nothing is open after Plain, so a null boss adds neither a begin nor an end.
	Bar->Register(nullptr);
	const FString Type = Boss->GetClass()->GetName();
	EXPECT_EQ(Fights(), TArray<FString>({TEXT("begin ") + Type, TEXT("end died=false ") + Type, TEXT("begin ") + Type, TEXT("end died=false ") + Type}));
}

TEST_F(FBossHealthWidgetTest, TheHUDOpensAndClosesItsWidgetsBarAndTheBarFollowsTheTrackedCharacter)
{
	Controller->ClientSetHUD(ACorvainHUD::StaticClass());
	ACorvainHUD* HUD = Controller->GetHUD<ACorvainHUD>();
	ASSERT_NE(HUD, nullptr);
	HUD->HUDWidget = CreateWidget<UGameHUDWidget>(Controller, UGameHUDWidget::StaticClass());
	// The fixture's bar already knows the player, so the HUD's calls reach a working bar through
	// its widget.
	HUD->HUDWidget->BossHealth = Bar;
	HUD->ShowBossHealth(Boss);
	EXPECT_TRUE(HUD->HUDWidget->IsBossHealthVisible());
	HUD->ShowBossHealth(nullptr);
	EXPECT_FALSE(HUD->HUDWidget->IsBossHealthVisible());
	// With the cached player cleared, the next Tick has to find the character again and hand it
	// on.
	HUD->CachedPlayer = nullptr;
	HUD->Tick(1.f / 60.f);
	EXPECT_EQ(HUD->HUDWidget->GetCachedPlayer(), Player) << "the tracked character reaches the widget";
}

TEST_F(FBossHealthWidgetTest, TheFractionFollowsHitsAndHealsAndIsZeroOnceTheHealthComponentIsGone)
{
	UDebugBossHealthBar::InstallContentLogic();
	UDebugBossHealthBar* Shown = CreateWidget<UDebugBossHealthBar>(Controller, UDebugBossHealthBar::StaticClass());
	ASSERT_NE(Shown, nullptr);
	Shown->Bar = NewObject<UProgressBar>(Shown);
	BossHealth->bIntegerHealth = false;
	BossHealth->MaximumMaxHealth = 0.f;
	// A maximum of 200 gives the fractions below: 200 - 50 = 150, or 0.75, then 150 + 20 = 170, or
	// 0.85.
	BossHealth->ResetMaxHealth(200.f);
	Shown->Register(Boss);
	EXPECT_FLOAT_EQ(Shown->Bar->GetPercent(), 1.f);
	FCorvainDamageEvent Hit;
	Hit.Descriptor.Damage = 50.f;
	Hit.Descriptor.DamageTarget = 255;
	ASSERT_TRUE(BossHealth->TakeDamage(Hit));
	EXPECT_FLOAT_EQ(Shown->Bar->GetPercent(), 0.75f) << "a hit";
	BossHealth->Heal(20.f, false, false, EHealType::OneTime);
	EXPECT_FLOAT_EQ(Shown->Bar->GetPercent(), 0.85f) << "a heal";

	// The object's memory stays until garbage is collected, so its delegate can still be broadcast
	// through this pointer.
	BossHealth->DestroyComponent();
	// A hit the dying component still reports reaches a bar with no live health to read.
	BossHealth->OnDamageTaken.Broadcast(Boss, Hit);
	EXPECT_FLOAT_EQ(Shown->Bar->GetPercent(), 0.f) << "no health to show";
	EXPECT_FALSE(Shown->IsActive());
}
