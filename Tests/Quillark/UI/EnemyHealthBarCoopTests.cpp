// Enemy health bars in co-op, with the shipped HUD content on the client: the client's own hits
// put numbers on its bar; the host's hits on the same enemy move that bar but show no numbers.
#include "Damage/DamageCoopTest.h"

#include "Blueprint/WidgetTree.h"
#include "BuildPaths.h"
#include "Components/GridPanel.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/Paths.h"
#include "UI/CorvainHUD.h"
#include "UI/DamageNumberWidget.h"
#include "UI/EnemyHealthBar.h"
#include "UI/EnemyHealthBarManager.h"
#include "UI/GameHUDWidget.h"
#include "ZRNBaseProgressBar.h"

#include <gtest/gtest.h>

namespace
{
	// Only the client gets the HUD and a viewport, as its bars are the ones under test.
	class FEnemyHealthBarCoopTest : public FDamageCoopTest
	{
	protected:
		virtual void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			FDamageCoopTest::SetUp();
			UClass* HUDClass = LoadClass<ACorvainHUD>(nullptr, TEXT("/Game/UI/BP_CorvainHUD.BP_CorvainHUD_C"));
			ASSERT_NE(HUDClass, nullptr);
			// The client's widgets go on screen, where they are constructed and bind.
			Viewport = NewObject<UGameViewportClient>(GEngine);
			// The viewport must be in place before the HUD is set, since the HUD's widgets are
			// added to it.
			GEngine->GameViewport = Viewport;
			ClientPC()->ClientSetHUD(HUDClass);
			Step(2);
			const ACorvainHUD* HUD = ClientPC()->GetHUD<ACorvainHUD>();
			ASSERT_TRUE(HUD != nullptr && HUD->HUDWidget != nullptr);
			// The manager is found by its name in the widget tree; a renamed or retyped widget
			// gives null and stops the test here.
			Manager = Cast<UEnemyHealthBarManager>(HUD->HUDWidget->WidgetTree->FindWidget(TEXT("EnemyHealthBars")));
			ASSERT_NE(Manager, nullptr);
		}

		virtual void TearDown() override
		{
			// TearDown also runs when SetUp stopped at an assertion, and the viewport may not
			// exist then.
			if (Viewport != nullptr)
			{
				Viewport->RemoveAllViewportWidgets();
				// The engine object outlives this test, so it must not keep pointing at this
				// viewport.
				GEngine->GameViewport = nullptr;
			}
			FDamageCoopTest::TearDown();
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		// The numbers shown on the bar, in no order.
		static TArray<FString> Numbers(const UEnemyHealthBar& Bar)
		{
			TArray<FString> Shown;
			for (UWidget* Child : Bar.Grid_DamageNumbers->GetAllChildren())
			{
				const UDamageNumberWidget* Number = Cast<UDamageNumberWidget>(Child);
				// Hidden number widgets can remain children of the grid, so being a child is not
				// enough to count.
				if (Number != nullptr && Number->IsVisible())
				{
					Shown.Add(Number->Text_Number->GetText().ToString());
				}
			}
			return Shown;
		}

		FString PreviousContentDir;
		UGameViewportClient* Viewport = nullptr;
		UEnemyHealthBarManager* Manager = nullptr;
	};
}

TEST_F(FEnemyHealthBarCoopTest, TheClientsOwnHitsShowNumbersAndTheHostsOnlyMoveItsBar)
{
	UHealthComponent* ClientHealth = ClientEnemy->GetHealthComponent();
	// The bar and its number are checked before any frame is stepped, so they come from the
	// client's own hit and not from the host's reply. Damage of 5 is shown as 50, ten times the
	// amount.
	ASSERT_TRUE(ClientHealth->TakeDamage(MakeClientHit(5.f)));
	UEnemyHealthBar* Bar = Manager->FindHealthBar(ClientEnemy);
	ASSERT_NE(Bar, nullptr) << "the client's own hit makes its bar";
	EXPECT_EQ(Numbers(*Bar), TArray<FString>({TEXT("50")}));
	// The client's health settles at 95 only after some frames; the host's hit has to start from
	// there.
	ASSERT_TRUE(StepUntil([&] { return ClientHealth->GetHealth() == 95.f; }));

	FCorvainDamageEvent HostHit;
	HostHit.Descriptor.Damage = 20.f;
	HostHit.Descriptor.DamageTarget = 255;
	HostHit.DamageInstigator = HostPC();
	HostHit.DamageInstigatorActor = HostPawn();
	Step(30);
	Enemy->GetHealthComponent()->TakeDamage(HostHit);
	// 95 less 20 is 75. By the same scale of ten, a number for this hit would read 200.
	ASSERT_TRUE(StepUntil([&] { return ClientHealth->GetHealth() == 75.f; }));
	Step(2);
	EXPECT_EQ(Numbers(*Bar), TArray<FString>({TEXT("50")})) << "the host's hit shows no number";
	// The target is checked, not the fill drawn at the moment: 75 of 100 health.
	EXPECT_FLOAT_EQ(Bar->ProgressBar->GetTargetPercent(), 0.75f) << "but moves the bar";
	// The second hit must reuse the bar, not replace it with another.
	EXPECT_EQ(Manager->FindHealthBar(ClientEnemy), Bar);
}
