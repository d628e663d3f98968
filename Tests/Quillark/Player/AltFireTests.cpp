#include "PlayerWorldTest.h"

#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainSaveGame.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/WorldSettings.h"
#include "Interfaces/IAnalyticsProvider.h"
#include "PlayerTestTypes.h"
#include "TimeDilationManagerComponent.h"
#include "World/AltFireTestAccess.h"

namespace
{
	const FKey AltFireKey(TEXT("Q"));

	// The host's character with a gun that has a trait, its alternate fire held on a button
	// (keyboard, not toggled), a recorder on its broadcasts and a recording analytics provider.
	class FAltFireTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Provider = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
			Gun = Cast<APlayerTestGun>(Character->GetSelectedGun());
			ASSERT_NE(Gun, nullptr);
			Gun->TraitCount = 1;
			AltFire = Character->FindComponentByClass<UAltFireComponent>();
			ASSERT_NE(AltFire, nullptr);
			Recorder = NewObject<UAltFireEventRecorder>();
			Recorder->AddToRoot();
			Recorder->Watch(AltFire);
			SetSaveGame([](UCorvainSaveGame& SaveGame) {
				SaveGame.bIsControllerUsed = false;
				SaveGame.ToggleAltFire = false;
			});
			Host->PlayerInput->ActionMappings.Add(FInputActionKeyMapping(UAltFireComponent::AltFire_InputActionName, AltFireKey));
			// Whether the button is still held is asked of the configured bindings.
			UInputSettings::GetInputSettings()->AddActionMapping(FInputActionKeyMapping(UAltFireComponent::AltFire_InputActionName, AltFireKey));
		}

		virtual void TearDown() override
		{
			UInputSettings::GetInputSettings()->RemoveActionMapping(FInputActionKeyMapping(UAltFireComponent::AltFire_InputActionName, AltFireKey));
			Recorder->RemoveFromRoot();
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FPlayerWorldTest::TearDown();
		}

		void SetSaveGame(TFunctionRef<void(UCorvainSaveGame&)> Change)
		{
			UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
			ASSERT_NE(SaveGame, nullptr);
			Change(*SaveGame);
			SaveGame->OnSaveGameModified.Broadcast(SaveGame);
		}

		void Configure(TFunctionRef<void(FAltFireSettings&)> Change)
		{
			FAltFireSettings Settings;
			Change(Settings);
			AltFire->SetSettings(Settings);
		}

		// The button down (or up) and one frame for the input to arrive.
		void HoldButton(bool bDown)
		{
			Host->InputKey(AltFireKey, bDown ? IE_Pressed : IE_Released, bDown ? 1.f : 0.f, false);
			Step();
		}

		int32 Pushes(TSubclassOf<UGameplayEffect> EffectClass) const
		{
			const UCorvainAbilitySystemComponent* Abilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(Character);
			return Abilities != nullptr ? Abilities->GetGameplayEffectPushCount(EffectClass) : -1;
		}

		int32 AnalyticsEvents(const TCHAR* Success) const
		{
			int32 Count = 0;
			for (const FAnalyticsProviderRecording::FRecordedEvent& Event : Provider->Events)
			{
				const bool bMatch = Event.EventName == TEXT("weapon_alt_fire") && Event.Attributes.Num() > 0 && Event.Attributes[0].GetValue() == Success;
				Count += bMatch ? 1 : 0;
			}
			return Count;
		}

		float WorldSpeed() const { return World->GetWorldSettings()->TimeDilation; }

		APlayerTestCharacter* Character = nullptr;
		APlayerTestGun* Gun = nullptr;
		UAltFireComponent* AltFire = nullptr;
		UAltFireEventRecorder* Recorder = nullptr;
		TSharedPtr<FAnalyticsProviderRecording> Provider;
	};
}

// The default cooldown of 2 s: one success, then one failure that is posted, then one that is
// not; the cooldown ends with "ready" and can be shortened or lengthened while it runs.
TEST_F(FAltFireTest, ACooldownUseSucceedsOnceThenFailsAndIsPostedOnceUntilReady)
{
	HoldButton(true);
	ASSERT_TRUE(AltFire->IsAltFireModeActive());
	EXPECT_TRUE(AltFire->TryUseAltFire());
	EXPECT_FALSE(AltFire->TryUseAltFire());
	EXPECT_FALSE(AltFire->TryUseAltFire());
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("active 1"), TEXT("used 1 2.00"), TEXT("used 0 0.00"), TEXT("used 0 0.00")}));
	EXPECT_EQ(AnalyticsEvents(TEXT("true")), 1);
	EXPECT_EQ(AnalyticsEvents(TEXT("false")), 1) << "a repeated failure is posted once";
	EXPECT_TRUE(AltFire->IsOnCooldown());
	EXPECT_FALSE(AltFire->IsReadyToUse());

	Step(119);
	EXPECT_TRUE(AltFire->IsOnCooldown());
	Step(2);
	EXPECT_FALSE(AltFire->IsOnCooldown());
	EXPECT_EQ(Recorder->Events.Last(), TEXT("ready 1"));
	EXPECT_FLOAT_EQ(AltFire->GetReadyPct(), 1.f);

	// Shortened past its end: ready at once. Lengthened by 1 s: 3 s in all.
	ASSERT_TRUE(AltFire->TryUseAltFire());
	Recorder->Events.Reset();
	AltFire->ModifyCurrentCooldown(-10.f);
	EXPECT_FALSE(AltFire->IsOnCooldown());
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("ready 1")}));
	ASSERT_TRUE(AltFire->TryUseAltFire());
	AltFire->ModifyCurrentCooldown(1.f);
	Step(170);
	EXPECT_TRUE(AltFire->IsOnCooldown()) << "2.83 s into a 3 s cooldown";
	Step(12);
	EXPECT_FALSE(AltFire->IsOnCooldown());
}

// With "disallow the mode if it can't fire" the use that starts the cooldown ends the mode,
// which pushes the exit effect for its duration; without it the mode stays and the cooldown
// effect is held while it cools down.
TEST_F(FAltFireTest, TheModeEndsOnAUseThatCannotBeRepeatedOnlyWhenTheSettingSaysSo)
{
	Configure([](FAltFireSettings& Settings) {
		Settings.AltFireGameplayEffect = UAltFireTestModeEffect::StaticClass();
		Settings.ExitGameplayEffect = UAltFireTestExitEffect::StaticClass();
		Settings.CooldownGameplayEffect = UAltFireTestCooldownEffect::StaticClass();
		Settings.ExitDuration = 0.5f;
	});
	HoldButton(true);
	EXPECT_EQ(Pushes(UAltFireTestModeEffect::StaticClass()), 1);
	ASSERT_TRUE(AltFire->TryUseAltFire());
	Step();
	EXPECT_TRUE(AltFire->IsAltFireModeActive());
	EXPECT_EQ(Pushes(UAltFireTestCooldownEffect::StaticClass()), 1) << "held while the mode cools down";
	EXPECT_EQ(Pushes(UAltFireTestExitEffect::StaticClass()), 0);
	HoldButton(false);
	EXPECT_EQ(Pushes(UAltFireTestModeEffect::StaticClass()), 0);
	EXPECT_EQ(Pushes(UAltFireTestCooldownEffect::StaticClass()), 0) << "popped with the mode";
	EXPECT_EQ(Pushes(UAltFireTestExitEffect::StaticClass()), 0) << "a mode left by the player has no exit effect";

	Step(130);
	SetSaveGame([](UCorvainSaveGame& SaveGame) { SaveGame.bDisallowAltFireModeIfCantFire = true; });
	HoldButton(true);
	ASSERT_TRUE(AltFire->IsAltFireModeActive());
	ASSERT_TRUE(AltFire->TryUseAltFire());
	EXPECT_FALSE(AltFire->IsAltFireModeActive()) << "spent: the mode ends";
	EXPECT_EQ(Pushes(UAltFireTestExitEffect::StaticClass()), 1);
	Step(10);
	EXPECT_FALSE(AltFire->IsAltFireModeActive()) << "the held button does not re-enter while it cools down";
	Step(21);
	EXPECT_EQ(Pushes(UAltFireTestExitEffect::StaticClass()), 0) << "after ExitDuration";
	EXPECT_EQ(Pushes(UAltFireTestModeEffect::StaticClass()), 0);
}

// Two charges that refill at 0.5 a second: one charge a stay in the mode, the refill takes 4 s in
// all and "ready" comes when the count climbs back to 1.
TEST_F(FAltFireTest, AmmunitionSpendsOneChargeAStayAndRefillsAtItsSpeed)
{
	Configure([](FAltFireSettings& Settings) { Settings.CostType = EAltFireCostTypes::Ammo; });
	EXPECT_FLOAT_EQ(AltFire->GetCooldownMax(false), 4.f);
	HoldButton(true);
	Recorder->Events.Reset();
	EXPECT_TRUE(AltFire->TryUseAltFire());
	EXPECT_FALSE(AltFire->TryUseAltFire()) << "one charge a stay";
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("used 1 0.00")}));
	AltFire->StopAltFire();
	EXPECT_TRUE(AltFire->TryUseAltFire());
	AltFire->StopAltFire();
	EXPECT_FALSE(AltFire->TryUseAltFire()) << "no charge left";
	EXPECT_EQ(Recorder->Events.Last(), TEXT("used 0 0.00"));
	EXPECT_LT(AltFire->GetCurrentAmmo(), 0.01f);

	Recorder->Events.Reset();
	Step(119);
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	EXPECT_TRUE(AltFire->IsOnCooldown());
	Step(2);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("ready 1")})) << "at one charge";
	EXPECT_NEAR(AltFire->GetCurrentAmmo(), 1.f, 0.02f);
	Step(130);
	EXPECT_FLOAT_EQ(AltFire->GetCurrentAmmo(), 2.f);

	// A meta-modifier adding 4 s to the cooldown halves the refill speed.
	UMetaModifierComponent* MetaModifier = NewObject<UMetaModifierComponent>(Character);
	MetaModifier->CodeName = TEXT("TestModifier");
	MetaModifier->AltFireCooldownAdditive = 4.f;
	MetaModifier->RegisterComponent();
	Character->GetMetaModifierConnection()->AddMetaModifier(MetaModifier);
	EXPECT_FLOAT_EQ(AltFire->GetCooldownMax(true), 8.f);
	AltFire->StopAltFire();
	ASSERT_TRUE(AltFire->TryUseAltFire());
	Step(60);
	EXPECT_NEAR(AltFire->GetCurrentAmmo(), 1.25f, 0.02f);
}

// A tank of 3: 1.5 a second while firing, 0.5 after, refilled in 2 s once empty.
TEST_F(FAltFireTest, FuelDrainsWhileInUseAndRefillsOnceEmpty)
{
	Configure([](FAltFireSettings& Settings) { Settings.CostType = EAltFireCostTypes::Fuel; });
	HoldButton(true);
	Recorder->Events.Reset();
	ASSERT_TRUE(AltFire->TryUseAltFire());
	EXPECT_TRUE(AltFire->IsAltFiring());
	Step(60);
	EXPECT_NEAR(AltFire->GetCurrentFuel(), 1.5f, 0.03f);
	AltFire->StopAltFire();
	EXPECT_EQ(AltFire->GetFuelState(), EFuelState::Draining) << "still in use after firing stops";
	Step(60);
	EXPECT_NEAR(AltFire->GetCurrentFuel(), 1.f, 0.03f);
	Step(125);
	EXPECT_EQ(AltFire->GetFuelState(), EFuelState::Filling);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("used 1 2.00")}));
	EXPECT_TRUE(AltFire->IsOnCooldown());
	EXPECT_FALSE(AltFire->TryUseAltFire());
	Step(121);
	EXPECT_EQ(AltFire->GetFuelState(), EFuelState::Ready);
	EXPECT_FLOAT_EQ(AltFire->GetCurrentFuel(), 3.f);
	EXPECT_EQ(Recorder->Events.Last(), TEXT("ready 1"));
}

// The slow-down: pushed on entering, ended with the mode or when it runs out, then not again
// within its cooldown; never with a delta of 0 or while the alternate fire cools down.
TEST_F(FAltFireTest, EnteringTheModeSlowsTheWorldUnlessTheSlowDownIsOffOrCoolingDown)
{
	Configure([](FAltFireSettings& Settings) {
		Settings.TimeDilationDelta = 0.5f;
		Settings.TimeDilationStay = 0.5f;
		Settings.TimeDilationCooldown = 1.f;
	});
	HoldButton(true);
	EXPECT_TRUE(AltFire->IsTimeDilationActive());
	EXPECT_FLOAT_EQ(WorldSpeed(), 0.5f);
	Step(31);
	EXPECT_FALSE(AltFire->IsTimeDilationActive()) << "ran out after its hold, in real time";
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("slow 1"), TEXT("active 1"), TEXT("slow 0")}));

	HoldButton(false);
	HoldButton(true);
	EXPECT_FALSE(AltFire->IsTimeDilationActive()) << "within the slow-down's cooldown";
	HoldButton(false);
	Step(60);
	ASSERT_TRUE(AltFire->TryUseAltFire() == false);
	HoldButton(true);
	EXPECT_TRUE(AltFire->IsTimeDilationActive()) << "after the cooldown";
	ASSERT_TRUE(AltFire->TryUseAltFire());
	HoldButton(false);
	EXPECT_FALSE(AltFire->IsTimeDilationActive()) << "ended with the mode";
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
	Step(61);
	HoldButton(true);
	EXPECT_FALSE(AltFire->IsTimeDilationActive()) << "while the alternate fire cools down";
	HoldButton(false);

	Configure([](FAltFireSettings& Settings) { Settings.TimeDilationDelta = std::numeric_limits<float>::quiet_NaN(); });
	Step(130);
	HoldButton(true);
	EXPECT_FALSE(AltFire->IsTimeDilationActive()) << "a delta that is not a number counts as 0";
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
}

// A component that goes away in the mode and its slow-down leaves no effect or dilation behind.
TEST_F(FAltFireTest, AComponentDestroyedInTheModeGivesBackItsEffectsAndTheWorldsSpeed)
{
	Configure([](FAltFireSettings& Settings) {
		Settings.AltFireGameplayEffect = UAltFireTestModeEffect::StaticClass();
		Settings.CooldownGameplayEffect = UAltFireTestCooldownEffect::StaticClass();
		Settings.TimeDilationDelta = 0.5f;
		Settings.TimeDilationStay = 10.f;
	});
	HoldButton(true);
	ASSERT_TRUE(AltFire->TryUseAltFire());
	Step();
	ASSERT_EQ(Pushes(UAltFireTestModeEffect::StaticClass()), 1);
	ASSERT_EQ(Pushes(UAltFireTestCooldownEffect::StaticClass()), 1);
	ASSERT_FLOAT_EQ(WorldSpeed(), 0.5f);
	AltFire->DestroyComponent();
	EXPECT_EQ(Pushes(UAltFireTestModeEffect::StaticClass()), 0);
	EXPECT_EQ(Pushes(UAltFireTestCooldownEffect::StaticClass()), 0);
	EXPECT_EQ(UTimeDilationManagerComponent::TryGetInstance(World)->GetNumTimeDilations(), 0);
	EXPECT_FLOAT_EQ(WorldSpeed(), 1.f);
}

// Held while impossible (a cinematic), the button enters the mode on the first possible frame;
// a release the handler never heard of is caught by the key state.
TEST_F(FAltFireTest, AHeldButtonEntersWhenPossibleAndAMissedReleaseIsCaught)
{
	Character->SetCinematicMode(true, false);
	HoldButton(true);
	EXPECT_FALSE(AltFire->IsAltFireModeActive());
	Character->SetCinematicMode(false, false);
	Step();
	EXPECT_TRUE(AltFire->IsAltFireModeActive());

	// The key goes up without the released event reaching the component.
	Host->PlayerInput->FlushPressedKeys();
	Step();
	EXPECT_FALSE(AltFire->IsAltFireModeActive());
	Gun->TraitCount = 0;
	FAltFireTestAccess::PressButton(*AltFire);
	EXPECT_FALSE(AltFire->IsAltFireModeActive()) << "a gun without a trait has no alternate fire";
}

// Settings that divide by zero or are not numbers give finite cooldowns and charges.
TEST_F(FAltFireTest, ZeroOrNonsenseFillSpeedsGiveFiniteNumbers)
{
	struct FRow
	{
		const TCHAR* What;
		EAltFireCostTypes Cost;
		float FillSpeed;
	};
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const FRow Rows[] = {
		{TEXT("ammunition, speed 0"), EAltFireCostTypes::Ammo, 0.f},
		{TEXT("ammunition, speed NaN"), EAltFireCostTypes::Ammo, NaN},
		{TEXT("fuel, speed 0"), EAltFireCostTypes::Fuel, 0.f},
		{TEXT("fuel, speed NaN"), EAltFireCostTypes::Fuel, NaN},
	};
	HoldButton(true);
	for (const FRow& Row : Rows)
	{
		Configure([&](FAltFireSettings& Settings) {
			Settings.CostType = Row.Cost;
			Settings.AmmoFillSpeed = Row.FillSpeed;
			Settings.FuelFillSpeed = Row.FillSpeed;
		});
		AltFire->StopAltFire();
		AltFire->TryUseAltFire();
		Step(200);
		EXPECT_TRUE(FMath::IsFinite(AltFire->GetCooldownMax(true))) << Row.What;
		EXPECT_TRUE(FMath::IsFinite(AltFire->GetCurrentAmmo())) << Row.What;
		EXPECT_TRUE(FMath::IsFinite(AltFire->GetCurrentFuel())) << Row.What;
		EXPECT_TRUE(FMath::IsFinite(AltFire->GetReadyPct())) << Row.What;
	}
}
