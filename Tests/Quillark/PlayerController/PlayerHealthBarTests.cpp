// The player health bar: width and the extra bar beyond the default maximum, the trail of a loss,
// the partner's bar, and the scramble's offset; fed through the local player's HUD event hub.
#include "ControllerWorldTest.h"

#include "Components/HorizontalBoxSlot.h"
#include "Components/SizeBox.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "ZRNComplexProgressBar.h"

#include <gtest/gtest.h>

namespace
{
	// The fixture drives a real widget, so it needs a world, a viewport to hold the widget and the
	// controller's hub. Viewport is assigned before the assertion on Hub, so TearDown can use it
	// even when that assertion ends SetUp early.
	class FPlayerHealthBarTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(false);
			Viewport = NewObject<UGameViewportClient>(GEngine);
			// The engine's reference also keeps the viewport alive, as garbage collection cannot
			// see the raw pointer in this fixture.
			GEngine->GameViewport = Viewport;
			Hub = Controller->GetHUDInfo();
			ASSERT_NE(Hub, nullptr);
		}

		virtual void TearDown() override
		{
			// The widgets leave while viewport and world still exist; only then is the engine's
			// pointer cleared and the world taken down.
			Viewport->RemoveAllViewportWidgets();
			GEngine->GameViewport = nullptr;
			FControllerWorldTest::TearDown();
		}

		UTestPlayerHealthBar* MakeBar(bool bRemote)
		{
			UTestPlayerHealthBar* Bar = CreateWidget<UTestPlayerHealthBar>(Controller, UTestPlayerHealthBar::StaticClass());
			// Set before the bar goes to the viewport, because adding it constructs the widget,
			// and by then it must be settled which player it follows.
			Bar->bRemotePlayer = bRemote;
			Bar->AddToViewport(0);
			return Bar;
		}

		// The local player's health as the hub announces it.
		void Announce(float Health, float Max, float Default)
		{
			// The fields are written before the broadcast: the event carries health and maximum
			// but not the default maximum, so a listener can only read that from the hub.
			Hub->Health = Health;
			Hub->MaxHealth = Max;
			Hub->DefaultMaxHealth = Default;
			Hub->OnHealthChanged.Broadcast(Health, Max, false);
		}

		UGameViewportClient* Viewport = nullptr;
		UPlayerHUDInfo* Hub = nullptr;
	};
}

TEST_F(FPlayerHealthBarTest, TheBarIsAsWideAsTheMaximumAndHealthBeyondTheDefaultFillsTheExtraBar)
{
	UTestPlayerHealthBar* Bar = MakeBar(false);
	struct FCase
	{
		float Health;
		float Max;
		float Default;
		// Expected fill of the main bar: health over maximum, both held to the default. 125 of 150
		// with a default of 100 gives 100 / 100 = 1; 50 of 80 gives 0.625.
		float Main;
		// Expected fill of the extra bar: health above the default over the maximum above it, so
		// 125 of 150 gives 25 / 50 = 0.5.
		float Extra;
		bool bExtraShown;
		// Slot size of the extra bar relative to the main one: 50 extra over a default of 100 is
		// 0.5.
		float ExtraFill;
		float Width;
	};
	const FCase Cases[] = {
		{150.f, 150.f, 100.f, 1.f, 1.f, true, 0.5f, 150.f * 53.f + 9.f},
		{125.f, 150.f, 100.f, 1.f, 0.5f, true, 0.5f, 150.f * 53.f + 9.f},
		{50.f, 100.f, 100.f, 0.5f, 0.f, false, 0.f, 100.f * 53.f},
		{50.f, 80.f, 100.f, 0.625f, 0.f, false, 0.f, 80.f * 53.f},
	};
	// One bar goes through the cases in order, so the third also checks that an extra bar once
	// shown is collapsed again.
	for (const FCase& Case : Cases)
	{
		Announce(Case.Health, Case.Max, Case.Default);
		const FString What = FString::Printf(TEXT("H %g M %g D %g"), Case.Health, Case.Max, Case.Default);
		EXPECT_FLOAT_EQ(Bar->HealthBar->GetTargetPercent(), Case.Main) << *What;
		EXPECT_EQ(Bar->HealthBar_Extra->GetVisibility() != ESlateVisibility::Collapsed, Case.bExtraShown) << *What;
		EXPECT_EQ(Bar->CanvasPanel_DefaultMaxHealth->GetVisibility() != ESlateVisibility::Collapsed, Case.bExtraShown) << *What;
		// While the extra bar is collapsed its fill and slot size are not compared; the zeros in
		// those rows are only fillers.
		if (Case.bExtraShown)
		{
			EXPECT_FLOAT_EQ(Bar->HealthBar_Extra->GetTargetPercent(), Case.Extra) << *What;
			EXPECT_FLOAT_EQ(Bar->HealthBar_Extra_Slot->Size.Value, Case.ExtraFill) << *What;
		}
		EXPECT_FLOAT_EQ(Bar->SizeBox_HealthBar->WidthOverride, Case.Width) << *What << ": M x 53, plus the gap with the extra bar";
	}

	// A maximum of 100 would ask for 100 x 53 = 5300, so the cap of 1000 decides.
	Bar->BarConstraints->SetMaxDesiredWidth(1000.f);
	Announce(50.f, 100.f, 100.f);
	EXPECT_FLOAT_EQ(Bar->SizeBox_HealthBar->WidthOverride, 1000.f) << "never wider than the cap";
	// With a maximum of 10, a width of 530 comes to 53 per point of health, and the same 530
	// becomes the new cap.
	Announce(5.f, 10.f, 10.f);
	Bar->SetMaxWidth(530.f);
	EXPECT_FLOAT_EQ(Bar->HealthUnitWidth, 53.f);
	EXPECT_FLOAT_EQ(Bar->BarConstraints->MaxDesiredWidth, 530.f);
}

TEST_F(FPlayerHealthBarTest, AHealMovesTheBarAtOnceAndAHitLetsItFallOnlyAfterFourTenths)
{
	UTestPlayerHealthBar* Bar = MakeBar(false);
	EXPECT_FLOAT_EQ(Bar->HealthBar->GetTargetPercent(), 0.f) << "no health heard of yet: empty, not 0 / 0";
	Announce(50.f, 100.f, 100.f);
	// The repeat matters: it puts the shown percent on 0.5 without any interpolation, which gives
	// the heal below a known start.
	Announce(50.f, 100.f, 100.f);
	UZRNComplexProgressBar* Main = Bar->HealthBar;
	EXPECT_FLOAT_EQ(Main->GetPercent(), 0.5f) << "the same health again snaps";
	Announce(80.f, 100.f, 100.f);
	EXPECT_FALSE(Main->IsDelayTickEnabled()) << "a heal does not wait";
	const float BeforeHeal = Main->GetPercent();
	Main->AdvanceInterpolation(0.05f);
	EXPECT_GT(Main->GetPercent(), BeforeHeal);
	// Five seconds let the heal finish at 0.8, the level the trail must hold after the hit.
	Main->AdvanceInterpolation(5.f);
	Announce(30.f, 100.f, 100.f);
	EXPECT_TRUE(Main->IsDelayTickEnabled()) << "falling";
	EXPECT_FLOAT_EQ(Main->GetTargetPercent(), 0.3f) << "the target moves at once";
	Main->AdvanceInterpolation(0.35f);
	EXPECT_FLOAT_EQ(Main->GetPercent(), 0.8f) << "the trail holds for 0.4 s";
	// 0.35 + 0.1 = 0.45 s since the hit, just past the hold of 0.4 s.
	Main->AdvanceInterpolation(0.1f);
	EXPECT_LT(Main->GetPercent(), 0.8f) << "then falls";
}

TEST_F(FPlayerHealthBarTest, ThePartnersBarFollowsThePartnerButNeverPulses)
{
	UTestPlayerHealthBar* Local = MakeBar(false);
	UTestPlayerHealthBar* Partner = MakeBar(true);
	Hub->RemoteHealth = 40.f;
	Hub->RemoteMaxHealth = 100.f;
	Hub->RemoteDefaultMaxHealth = 100.f;
	Hub->OnRemoteHealthChanged.Broadcast(40.f, 100.f, false);
	EXPECT_FLOAT_EQ(Partner->HealthBar->GetTargetPercent(), 0.4f);
	EXPECT_FLOAT_EQ(Local->HealthBar->GetTargetPercent(), 0.f) << "the local bar is not the partner's";
	// Both low-health events are sent, so the bars differ in how they react and not in what they
	// were told. The partner's bar still notes the mode in bLowHealth.
	Hub->OnRemoteLowHealthModeChanged.Broadcast(nullptr, true);
	Hub->OnLowHealthModeChanged.Broadcast(nullptr, true);
	float Pulse = -1.f;
	EXPECT_FALSE(Partner->PulseGet(TEXT("0"), Pulse)) << "the partner's bar never pulses";
	EXPECT_TRUE(Local->PulseGet(TEXT("0"), Pulse)) << "the local one does";
	EXPECT_TRUE(Partner->bLowHealth);
}

TEST_F(FPlayerHealthBarTest, WhileScrambledTheOffsetComesFromItsSourceAndFractionsStayWithinZeroAndOne)
{
	// The scramble is switched on through a modifier on the possessed character; a probability of
	// 1 leaves nothing to chance.
	APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>();
	Controller->Possess(Player);
	UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
	Modifier->CodeName = TEXT("TestScramble");
	Modifier->RegisterComponent();
	Modifier->CachedOwnerCharacter = Player;
	Modifier->FeatureEnabled = TEXT("ScrambledHealthBar");
	Modifier->FeatureEnabledProbability = 1.f;
	Player->GetMetaModifierConnection()->AddMetaModifier(Modifier);

	UTestPlayerHealthBar* Bar = MakeBar(false);
	Announce(99.f, 100.f, 100.f);
	struct FCase
	{
		float Draw;
		// The draw held to at most 0.075 either way.
		float Offset;
		// 0.99 plus the offset, held to 0 to 1: 0.99 + 0.05 = 1.04 becomes 1, and 0.99 - 0.075 =
		// 0.915.
		float Main;
	};
	// A source beyond the reach is held to it (the old rand() scale reached thousands).
	const FCase Cases[] = {{0.05f, 0.05f, 1.f}, {-0.075f, -0.075f, 0.915f}, {9830.f, 0.075f, 1.f}, {-9830.f, -0.075f, 0.915f}};
	for (const FCase& Case : Cases)
	{
		Bar->SetScrambleSource([Draw = Case.Draw] { return Draw; });
		Bar->RunDelayTicks(10);
		EXPECT_FLOAT_EQ(Bar->GetScrambleOffset(), Case.Offset) << Case.Draw;
		EXPECT_FLOAT_EQ(Bar->HealthBar->GetTargetPercent(), Case.Main) << Case.Draw;
	}
	Bar->SetScrambleSource(nullptr);
	Player->GetMetaModifierConnection()->RemoveMetaModifier(Modifier);
	Bar->RunDelayTicks(10);
	EXPECT_FLOAT_EQ(Bar->GetScrambleOffset(), 0.f) << "no longer scrambled: drawn once without the offset";
	// The announced health was never altered by the offsets, so the plain 99 / 100 comes back.
	EXPECT_FLOAT_EQ(Bar->HealthBar->GetTargetPercent(), 0.99f);
}
