/*
 * Checks the dash component's charges, cooldowns, duration, queued presses, held effects and
 * network entry points against a settings object made afresh for each test. Time runs on two
 * separate tracks: RunDash feeds movement steps straight to the component, while Step advances the
 * world, where cooldowns and the trailing invulnerability run down. A test changes the settings
 * first and calls GrantDash after that, because the grant fills the charges from them. One
 * tweakable is global, so the fixture saves and restores it.
 */
#include "DashTestTypes.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Dash.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DashSettingsData.h"
#include "Game/Components/DashTweakables.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

namespace
{
	// The world's Step is counted in frames of the same length, so 60 steps make one second.
	constexpr float Frame = 1.f / 60.f;

	class FDashTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			ASSERT_NE(Player, nullptr);
			Dash = Player->FindComponentByClass<UDashAbilityComponent>();
			Abilities = Player->FindComponentByClass<UPlayerAbilitySystemComponent>();
			Health = Player->FindComponentByClass<UHealthComponent>();
			ASSERT_NE(Dash, nullptr);
			Settings = NewObject<UDashSettingsData>(GetTransientPackage());
			Dash->BasicSettings = Settings;
			// Saved before any test body runs, because one test switches this global off.
			bSavedRechargeAll = DashTweakables::CooldownRechargeAllCharges.Get();
		}

		void TearDown() override
		{
			DashTweakables::CooldownRechargeAllCharges.GetMutable() = bSavedRechargeAll;
			FPlayerWorldTest::TearDown();
		}

		void GrantDash(int32 Level)
		{
			FCorvainGameplayAbilityBindInfo Info;
			Info.GameplayAbilityClass = UGameplayAbility_Dash::StaticClass();
			Info.AbilityLevel = Level;
			ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info));
		}

		// Movement steps of one frame each until the dash ends; returns the seconds it lasted.
		float RunDash()
		{
			int32 Steps = 0;
			// The cap of 600 steps, ten seconds, keeps a dash that fails to end from hanging the
			// run; the duration checks then fail instead.
			while (Dash->IsDashing() && Steps < 600)
			{
				Dash->UpdateStateBeforeMovement(Frame);
				++Steps;
			}
			return Steps * Frame;
		}

		APlayerTestCharacter* Player = nullptr;
		UDashAbilityComponent* Dash = nullptr;
		UPlayerAbilitySystemComponent* Abilities = nullptr;
		UHealthComponent* Health = nullptr;
		UDashSettingsData* Settings = nullptr;
		bool bSavedRechargeAll = true;
	};
}

TEST_F(FDashTest, AFreshAssetGivesOneChargeOfAQuickDashWithAOneSecondCooldown)
{
	EXPECT_EQ(Settings->ChargeCount, 1);
	EXPECT_FLOAT_EQ(Settings->ChargeDurationMin, 0.195f);
	EXPECT_FLOAT_EQ(Settings->ChargeDurationMax, 0.38f);
	EXPECT_FLOAT_EQ(Settings->DashSpeed, 3000.f);
	EXPECT_FLOAT_EQ(Settings->CoolDown, 1.f);
	EXPECT_FLOAT_EQ(Settings->PostDashInvulnerabilityTime, 0.2f);
	EXPECT_FLOAT_EQ(Settings->EndSpeedGround, 600.f);

	GrantDash(1);
	EXPECT_EQ(Dash->GetCharges(), 1) << "the grant fills the charges";
	EXPECT_TRUE(Dash->CanActivate());
	// The arguments are the level, the yaw in degrees and whether the button is held. A yaw of 90
	// points along +Y, hence the velocity (0, 3000, 0).
	Dash->Start(1, 90.f, false);
	EXPECT_TRUE(Player->GetCharacterMovement()->Velocity.Equals(FVector(0.f, 3000.f, 0.f), 0.1f));
	EXPECT_FALSE(Dash->CanActivate()) << "no charge left";
	const float Tap = RunDash();
	// 0.195 s is 11.7 frames, so the dash ends on a whole step after that, normally the twelfth at
	// 0.2 s. The upper bound leaves room for one step more.
	EXPECT_GE(Tap, 0.195f);
	EXPECT_LT(Tap, 0.195f + 2.f * Frame);
	EXPECT_TRUE(Dash->IsDashCoolDownActive());
	EXPECT_FLOAT_EQ(Dash->GetCurrentCooldownDuration(), 1.f);
	// 55 frames are 0.92 s, just short of the cooldown; the 7 after them bring it to 1.03 s.
	Step(55);
	EXPECT_EQ(Dash->GetCharges(), 0);
	Step(7);
	EXPECT_EQ(Dash->GetCharges(), 1) << "back after the 1 s cooldown";
}

TEST_F(FDashTest, AHeldDashLastsToItsMaximumAndATapToItsMinimum)
{
	GrantDash(1);
	Dash->Start(1, 0.f, true);
	const float Held = RunDash();
	EXPECT_GE(Held, 0.38f);
	EXPECT_LT(Held, 0.38f + 2.f * Frame);
	// 70 frames, 1.17 s, outlast the cooldown and return the single charge for the second dash.
	Step(70);
	Dash->Start(1, 0.f, true);
	Dash->UpdateStateBeforeMovement(Frame);
	Dash->Stop();
	// The step made before the release counts towards the duration, so it is added to what RunDash
	// measures.
	const float Released = Frame + RunDash();
	EXPECT_GE(Released, 0.195f);
	EXPECT_LT(Released, 0.195f + 2.f * Frame);
}

TEST_F(FDashTest, ThreeChargesThatRechargeTogetherCoolDownOneOneAndThreeSeconds)
{
	Settings->ChargeCount = 3;
	GrantDash(1);
	TArray<float> Cooldowns;
	for (int32 Dashes = 0; Dashes < 3; ++Dashes)
	{
		// Clears the count of dashes made in the air, so that the charges alone decide whether the
		// next one may start.
		Dash->ResetDashesDoneInAir();
		ASSERT_TRUE(Dash->CanActivate()) << Dashes;
		Dash->Start(1, 0.f, false);
		RunDash();
		Cooldowns.Add(Dash->GetCurrentCooldownDuration());
	}
	EXPECT_EQ(Cooldowns, (TArray<float>{1.f, 1.f, 3.f}));
	// The world has not been stepped between the dashes, so the 3 s begin here: 170 frames are
	// 2.83 s, and 15 more make 3.08 s.
	Step(170);
	EXPECT_EQ(Dash->GetCharges(), 0);
	Step(15);
	EXPECT_EQ(Dash->GetCharges(), 3);
	EXPECT_FALSE(Dash->IsDashCoolDownActive());
}

TEST_F(FDashTest, WithoutRechargeAllChargesComeBackOneAPeriod)
{
	DashTweakables::CooldownRechargeAllCharges.GetMutable() = false;
	Settings->ChargeCount = 3;
	Settings->CoolDownForMultipleCharges = 1.f;
	GrantDash(1);
	for (int32 Dashes = 0; Dashes < 3; ++Dashes)
	{
		Dash->ResetDashesDoneInAir();
		Dash->Start(1, 0.f, false);
		RunDash();
	}
	ASSERT_EQ(Dash->GetCharges(), 0);
	// Two frames beyond the first second give a margin that carries through the later waits: 1.03
	// s, 2.03 s and 3.03 s.
	Step(62);
	EXPECT_EQ(Dash->GetCharges(), 1);
	Step(60);
	EXPECT_EQ(Dash->GetCharges(), 2);
	Step(60);
	EXPECT_EQ(Dash->GetCharges(), 3);
	EXPECT_FALSE(Dash->IsDashCoolDownActive()) << "the cooldown stops at three";
}

TEST_F(FDashTest, TwoPressesDuringADashChainTwoMoreWithoutACooldown)
{
	Settings->ChargeCount = 3;
	GrantDash(1);
	Dash->Start(1, 0.f, false);
	// Start has spent one of three charges, so two presses can be stored and the third is dropped.
	Dash->QueueDashInput();
	Dash->QueueDashInput();
	Dash->QueueDashInput();
	EXPECT_EQ(Dash->GetQueuedDashInputCount(), 2) << "no more than two, no more than the charges";
	int32 Chained = 0;
	for (int32 Steps = 0; Steps < 200 && Dash->IsDashing(); ++Steps)
	{
		const int32 Before = Dash->GetCharges();
		Dash->UpdateStateBeforeMovement(Frame);
		// A drop in charges while the dash goes on marks the step at which a queued press took
		// over.
		if (Dash->IsDashing() && Dash->GetCharges() < Before)
		{
			++Chained;
			EXPECT_FALSE(Dash->IsDashCoolDownActive()) << "a chained dash waits for no cooldown";
		}
	}
	EXPECT_EQ(Chained, 2);
	EXPECT_EQ(Dash->GetCharges(), 0);
	EXPECT_FLOAT_EQ(Dash->GetCurrentCooldownDuration(), 3.f);
}

TEST_F(FDashTest, ADashDestroyedMidwayGivesBackItsInvulnerabilityAndEffects)
{
	Settings->GameplayEffects.Add(UDashTestHeldEffect::StaticClass());
	GrantDash(1);
	ASSERT_NE(Health, nullptr);
	// Compared with a baseline, so requests that others already hold do not matter.
	const int32 Requests = Health->InvulnerabilityRequests;
	Dash->Start(1, 0.f, true);
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests + 1);
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UDashTestHeldEffect::StaticClass()), 1);
	// No movement step has run, so the dash is still under way when its component goes.
	Dash->DestroyComponent();
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests);
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UDashTestHeldEffect::StaticClass()), 0);
	EXPECT_EQ(Abilities->GetNumActiveGameplayEffects(), 0);
}

TEST_F(FDashTest, TheInvulnerabilityOutlastsTheDashByItsTrailingTime)
{
	GrantDash(1);
	const int32 Requests = Health->InvulnerabilityRequests;
	Dash->Start(1, 0.f, false);
	RunDash();
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests + 1);
	// 14 frames are 0.23 s, just past the trailing 0.2 s.
	Step(14);
	EXPECT_EQ(Health->InvulnerabilityRequests, Requests);
}

TEST_F(FDashTest, TheHostStartsADashFromMoveFlagsOnlyWhenItWouldAllowOne)
{
	APlayerTestCharacter* Remote = SpawnCharacter(FVector(0.f, 500.f, 0.f));
	UDashAbilityComponent* RemoteDash = Remote->FindComponentByClass<UDashAbilityComponent>();
	RemoteDash->BasicSettings = Settings;
	RemoteDash->ApplyMoveFlags(UDashAbilityComponent::DashButtonDownFlag);
	EXPECT_FALSE(RemoteDash->IsDashing()) << "flag 0x10 without the dash ability";
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = UGameplayAbility_Dash::StaticClass();
	Info.AbilityLevel = 1;
	UCorvainAbilitySystemComponent::GrantGameplayAbility(Remote->FindComponentByClass<UPlayerAbilitySystemComponent>(), Info);
	// The implementation is called directly, without the network. It asks for level 2 although
	// level 1 was granted, and the granted level has to win.
	RemoteDash->ServerPrepareDash_Implementation(2);
	EXPECT_EQ(RemoteDash->GetDashLevel(), 1) << "the level the host granted";
	RemoteDash->ApplyMoveFlags(UDashAbilityComponent::DashButtonDownFlag);
	EXPECT_TRUE(RemoteDash->IsDashing());
	// Releases the button, so that the later flag counts as a new press. The world is not stepped
	// from here on, which keeps the spent charge from coming back.
	RemoteDash->ApplyMoveFlags(0);
	for (int32 Steps = 0; Steps < 60 && RemoteDash->IsDashing(); ++Steps)
	{
		RemoteDash->UpdateStateBeforeMovement(Frame);
	}
	ASSERT_FALSE(RemoteDash->IsDashing());
	RemoteDash->ApplyMoveFlags(UDashAbilityComponent::DashButtonDownFlag);
	EXPECT_FALSE(RemoteDash->IsDashing()) << "no charge left on the host";
	EXPECT_EQ(RemoteDash->GetCharges(), 0);
}

TEST_F(FDashTest, TheControllingMachineIgnoresItsOwnRemoteOnlyMulticasts)
{
	GrantDash(1);
	// The first argument marks a multicast meant for remote machines only; the controlling one has
	// to ignore it, and the same call with false starts the dash.
	Dash->MulticastStart_Implementation(true, 1, 0.f, true);
	EXPECT_FALSE(Dash->IsDashing());
	Dash->MulticastStart_Implementation(false, 1, 0.f, true);
	EXPECT_TRUE(Dash->IsDashing());
}

TEST_F(FDashTest, ASavedMoveRestoresTheDashForAReplay)
{
	GrantDash(1);
	Dash->Start(1, 45.f, true);
	Dash->UpdateStateBeforeMovement(Frame);
	FDashMoveState Move;
	Dash->StoreMoveState(Move);
	EXPECT_EQ(Move.StateFlags & (FDashMoveState::IsDashingBit | FDashMoveState::DashButtonDownBit), FDashMoveState::IsDashingBit | FDashMoveState::DashButtonDownBit);
	RunDash();
	// Prepare keeps the present state, in which no dash runs; ApplyMoveState puts the recorded
	// dash over it, and Restore has to bring the present back.
	Dash->PrepareStateBeforeReplay();
	Dash->ApplyMoveState(Move);
	EXPECT_TRUE(Dash->IsDashing());
	EXPECT_FLOAT_EQ(Dash->GetDashRot().Yaw, 45.f);
	Dash->RestoreStateAfterReplay();
	EXPECT_FALSE(Dash->IsDashing());
}
