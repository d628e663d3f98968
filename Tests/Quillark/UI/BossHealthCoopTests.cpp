// The boss bar in co-op, with the shipped HUD content on both machines: each peer's bar opens on
// its own copy of the boss, follows the host's hits, stays open while a partner lives, and
// closes with the host's kill, each peer reporting the fight's end once.
#include "Damage/DamageCoopTest.h"

#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "BuildPaths.h"
#include "Components/ProgressBar.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/DebugBossHealthBar.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/Paths.h"
#include "UI/BossHealthWidget.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
	// Holds a recording analytics provider and a bar for each peer. The default provider is global
	// to the process, so it must be switched whenever the code changes from one peer to the other.
	class FBossHealthCoopTest : public FDamageCoopTest
	{
	protected:
		virtual void SetUp() override
		{
			// The old path is kept for TearDown. The shipped content has to be mounted before the
			// HUD class is loaded from /Game below.
			PreviousContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			UDebugBossHealthBar::InstallContentLogic();
			// The providers are made before the base SetUp, because the tick hook passes them on
			// as soon as the peers tick.
			HostAnalytics = MakeShared<FAnalyticsProviderRecording>();
			ClientAnalytics = MakeShared<FAnalyticsProviderRecording>();
			HostAnalytics->StartSession(TArray<FAnalyticsEventAttribute>());
			ClientAnalytics->StartSession(TArray<FAnalyticsEventAttribute>());
			// Each peer reports to its own analytics, as two processes would.
			BeforePeerTick = [this](bool bServer) { FAnalytics::Get().SetDefaultConfiguredProvider(bServer ? HostAnalytics : ClientAnalytics); };
			FDamageCoopTest::SetUp();
			UClass* HUDClass = LoadClass<ACorvainHUD>(nullptr, TEXT("/Game/UI/BP_CorvainHUD.BP_CorvainHUD_C"));
			ASSERT_NE(HUDClass, nullptr);
			HostPC()->ClientSetHUD(HUDClass);
			ClientPC()->ClientSetHUD(HUDClass);
			// Gives both HUDs time to create their widgets before the bars are looked up.
			Step(2);
			HostBar = BarOf(HostPC());
			ClientBar = BarOf(ClientPC());
			ASSERT_NE(HostBar, nullptr);
			ASSERT_NE(ClientBar, nullptr);
		}

		virtual void TearDown() override
		{
			// The base comes down while the providers and the content path are still in place;
			// those are put back afterwards.
			FDamageCoopTest::TearDown();
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		// Gives null when the HUD, its widget or a bar of this class is missing, which SetUp turns
		// into a failure.
		static UDebugBossHealthBar* BarOf(APlayerController* Controller)
		{
			const ACorvainHUD* HUD = Controller->GetHUD<ACorvainHUD>();
			return HUD != nullptr && HUD->HUDWidget != nullptr ? Cast<UDebugBossHealthBar>(HUD->HUDWidget->BossHealth) : nullptr;
		}

		// What content shows: whether the bar is up, and its fill.
		static std::string Shown(const UDebugBossHealthBar* Bar)
		{
			const bool bUp = Bar->GetVisibility() != ESlateVisibility::Collapsed;
			return TCHAR_TO_UTF8(*(bUp ? FString::Printf(TEXT("up %.2f"), Bar->Bar->GetPercent()) : "down"));
		}

		// Keeps the order of the events and passes over other event names, so one comparison shows
		// both the sequence and that nothing was reported twice.
		static TArray<FString> Fights(const FAnalyticsProviderRecording& Analytics)
		{
			TArray<FString> Out;
			for (const FAnalyticsProviderRecording::FRecordedEvent& Event : Analytics.Events)
			{
				if (Event.EventName == TEXT("bossfight_begin"))
				{
					Out.Add(TEXT("begin"));
				}
				else if (Event.EventName == TEXT("bossfight_end"))
				{
					Out.Add(TEXT("end died=") + Event.GetAttribute(TEXT("bool:boss_died")));
				}
			}
			return Out;
		}

		void HitBossOnHost(float Damage)
		{
			FCorvainDamageEvent Hit;
			Hit.Descriptor.Damage = Damage;
			Hit.Descriptor.DamageTarget = 255;
			Hit.DamageInstigator = HostPC();
			Hit.DamageInstigatorActor = HostPawn();
			// This hit is dealt between ticks, when the hook has left the provider of whichever
			// peer ticked last. Without this line the host's events could go to the client's
			// record.
			FAnalytics::Get().SetDefaultConfiguredProvider(HostAnalytics);
			Enemy->GetHealthComponent()->TakeDamage(Hit);
		}

		FString PreviousContentDir;
		TSharedPtr<FAnalyticsProviderRecording> HostAnalytics;
		TSharedPtr<FAnalyticsProviderRecording> ClientAnalytics;
		UDebugBossHealthBar* HostBar = nullptr;
		UDebugBossHealthBar* ClientBar = nullptr;
	};
}

TEST_F(FBossHealthCoopTest, TheClientsBarOpensAndClosesWithTheHostsBossAndEachPeerEndsTheFightOnce)
{
	EXPECT_EQ(Shown(ClientBar), "down") << "no fight yet";
	// The bars are opened by direct calls outside a tick, so each call is preceded by its own
	// peer's provider.
	FAnalytics::Get().SetDefaultConfiguredProvider(HostAnalytics);
	HostPC()->GetHUD<ACorvainHUD>()->ShowBossHealth(Enemy);
	FAnalytics::Get().SetDefaultConfiguredProvider(ClientAnalytics);
	ClientPC()->GetHUD<ACorvainHUD>()->ShowBossHealth(ClientEnemy);
	EXPECT_EQ(Shown(HostBar), "up 1.00");
	EXPECT_EQ(Shown(ClientBar), "up 1.00");

	HitBossOnHost(40.f);
	// The hit reaches the client by replication after some frames. Health falls from 100 to 60, so
	// both bars read 0.60 once two more frames have let them update.
	ASSERT_TRUE(StepUntil([&] { return ClientEnemy->GetHealthComponent()->GetHealth() < 100.f; }));
	Step(2);
	EXPECT_EQ(Shown(HostBar), "up 0.60");
	EXPECT_EQ(Shown(ClientBar), "up 0.60") << "the client's bar follows the host's hit";

	// The client's own player falls while the host's stands: the fight goes on for it.
	UHealthComponent* ClientPlayerHealth = ClientPC()->GetPawn<APlayerCharacter>()->GetHealthComponent();
	// Only the flag and the death event are used, with the flag set first so that listeners
	// already see this player as dead. It is set back below for the rest of the fight.
	ClientPlayerHealth->bIsAlive = false;
	FAnalytics::Get().SetDefaultConfiguredProvider(ClientAnalytics);
	ClientPlayerHealth->OnDeath.Broadcast(ClientPC()->GetPawn(), FCorvainDamageEvent());
	EXPECT_TRUE(ClientBar->IsActive()) << "a partner still lives";
	ClientPlayerHealth->bIsAlive = true;

	// More than the 60 health left, so this hit kills.
	HitBossOnHost(500.f);
	ASSERT_TRUE(StepUntil([&] { return !ClientBar->IsActive(); }));
	// Extra frames after the close, in which a second end event would have time to appear in the
	// records.
	Step(5);
	EXPECT_EQ(Shown(HostBar), "down");
	EXPECT_EQ(Shown(ClientBar), "down");
	EXPECT_EQ(HostBar->GetReviveBoss(), nullptr);
	EXPECT_EQ(ClientBar->GetReviveBoss(), nullptr);
	const TArray<FString> OneFight({TEXT("begin"), TEXT("end died=true")});
	EXPECT_EQ(Fights(*HostAnalytics), OneFight);
	EXPECT_EQ(Fights(*ClientAnalytics), OneFight);
}
