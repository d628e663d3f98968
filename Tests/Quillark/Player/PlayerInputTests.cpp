/*
 * Feeds raw trigger values, move-axis values and save-game settings to the host's player character
 * and checks the fire wish, trigger state index, pad effects and sprint wish that result. The
 * fixture supplies the character, a recorder that logs its broadcasts in order, and the save game.
 * Button and trigger tests call the character's handlers directly, and a changed setting is mostly
 * handed over with SaveGameModified before its effect is checked. Hysteresis, double taps and
 * change-only broadcasts all depend on earlier calls, so the order of calls within a test matters.
 * One test stands apart and only reads the tweakable registry.
 */
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "Components/InputComponent.h"
#include "CorvainSaveGame.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/InputTriggerTypes.h"
#include "GenericPlatform/IInputInterface.h"
#include "Misc/App.h"
#include "ZRNTweakableRegistry.h"
#include "PlayerTestTypes.h"

namespace
{
	// StartPosition (3) and WeaponStartPosition (5) differ on purpose: a sent effect that starts
	// at 3 read the general field, one that starts at 5 read the weapon zone.
	FInputTriggerState MakeState(float Enter, float Exit, bool bFire, ETriggerEffectType Effect = ETriggerEffectType::Off)
	{
		FInputTriggerState State;
		State.EnterThreshold = Enter;
		State.ExitThreshold = Exit;
		// StateFlags is a bit mask, so 0 means a state that can be active without firing.
		State.StateFlags = bFire ? static_cast<uint8>(EInputTriggerStateFlags::Fire) : 0;
		State.TriggerEffect.Type = Effect;
		State.TriggerEffect.StartPosition = 3;
		State.TriggerEffect.WeaponStartPosition = 5;
		State.TriggerEffect.WeaponEndPosition = 8;
		return State;
	}

	// A light state (enter 0.1, exit 0.05) and a deep one (enter 0.8, exit 0.7) that fires.
	FInputTriggerSettings TwoStates()
	{
		FInputTriggerSettings Settings;
		Settings.RTPCName = TEXT("Trigger_Fire");
		// The position in this array is the index the character reports: 0 for the light state, 1
		// for the deep one.
		Settings.States = {MakeState(0.1f, 0.05f, false, ETriggerEffectType::Feedback), MakeState(0.8f, 0.7f, true, ETriggerEffectType::Weapon)};
		return Settings;
	}

	class FPlayerInputTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			ASSERT_NE(Character->InputComponent, nullptr);
			// The recorder starts watching only here, so nothing broadcast during the base set-up
			// counts in a test's expected lists.
			Recorder = NewObject<UPlayerEventRecorder>();
			Recorder->Watch(Character);
			SaveGame = UCorvainSaveGame::Get(Character);
			ASSERT_NE(SaveGame, nullptr);
		}

		// Writes the value straight into the matching bindings, where it stays until the next
		// write. A name without a binding changes nothing.
		void SetAxis(FName Name, float Value)
		{
			for (FInputAxisBinding& Binding : Character->InputComponent->AxisBindings)
			{
				if (Binding.AxisName == Name)
				{
					Binding.AxisValue = Value;
				}
			}
		}

		// Sets both axes each time, so a direction from an earlier step can't linger and turn a
		// straight press into a diagonal one.
		void SetMoveAxes(float Forward, float Right)
		{
			SetAxis(TEXT("MoveForward"), Forward);
			SetAxis(TEXT("MoveRight"), Right);
		}

		APlayerTestCharacter* Character = nullptr;
		UPlayerEventRecorder* Recorder = nullptr;
		UCorvainSaveGame* SaveGame = nullptr;
	};
}

TEST_F(FPlayerInputTest, APlainFireTriggerPressesAtPointFourAndReleasesAtPointThree)
{
	const struct
	{
		float Value;
		// The row order is part of the test. 0.35 comes after 0.4 has pressed the trigger, so it
		// still fires, although the lower 0.2 and nearly equal 0.39 before the press did not. The
		// release falls at exactly 0.3, since 0.31 still holds.
		bool bFire;
	} Rows[] = {{0.2f, false}, {0.39f, false}, {0.4f, true}, {0.35f, true}, {0.31f, true}, {0.3f, false}};
	for (const auto& Row : Rows)
	{
		Character->UpdateFireTrigger(Row.Value);
		EXPECT_EQ(Character->GetWantsToFire(), Row.bFire) << Row.Value;
	}
	// Six updates give two broadcasts: 1 for the press at 0.4 and 0 for the release at 0.3.
	EXPECT_EQ(Recorder->FireTriggerStates, TArray<int32>({1, 0})) << "one change each way";
	EXPECT_EQ(Character->FireTriggerStateIndex, 0) << "the plain trigger has no state index";
}

TEST_F(FPlayerInputTest, TriggerStatesFollowTheirHysteresisAndTheDeepestActiveOneWins)
{
	Character->SetTriggerSettings(ETriggerButton::Right, TwoStates());
	EXPECT_TRUE(Recorder->FireTriggerStates.IsEmpty()) << "the same value re-read changes nothing";
	const struct
	{
		float Value;
		int32 State;
		// 0.85 passes the deep state's enter threshold of 0.8. 0.75 is below that but above its
		// exit of 0.7, so the state holds. 0.6 leaves it and the light state, which doesn't fire,
		// takes over. At 0.0 the index is still 0, so index 0 alone doesn't tell a light press
		// from no press.
		bool bFire;
	} Rows[] = {{0.85f, 1, true}, {0.75f, 1, true}, {0.6f, 0, false}, {0.0f, 0, false}};
	for (const auto& Row : Rows)
	{
		Character->UpdateFireTrigger(Row.Value);
		EXPECT_EQ(Character->FireTriggerStateIndex, Row.State) << Row.Value;
		EXPECT_EQ(Character->GetWantsToFire(), Row.bFire) << Row.Value;
	}
	// Going from 0.6 to 0.0 keeps the index at 0 and therefore adds no third entry.
	EXPECT_EQ(Recorder->FireTriggerStates, TArray<int32>({1, 0}));

	// A repeated value sends nothing; the release sentinel forces a broadcast.
	Character->UpdateFireTrigger(0.f);
	EXPECT_EQ(Recorder->FireTriggerStates.Num(), 2);
	Character->UpdateFireTrigger(-1.f);
	EXPECT_EQ(Recorder->FireTriggerStates, TArray<int32>({1, 0, 0}));
	Character->UpdateFireTrigger(NAN);
	EXPECT_EQ(Recorder->FireTriggerStates.Num(), 4) << "a NaN value releases too";
	// The stored value is a real 0. A stored NaN would fail this check, because NaN compares
	// unequal to everything.
	EXPECT_EQ(Character->GetTriggerDataRight().TriggerValue, 0.f);
	// With two states only the indices 0 and 1 exist; one past the end gives null instead of an
	// entry.
	EXPECT_EQ(Character->GetFireTriggerState(5), nullptr);
	ASSERT_NE(Character->GetFireTriggerState(1), nullptr);
	EXPECT_TRUE(Character->GetFireTriggerState(1)->HasFlag(EInputTriggerStateFlags::Fire));
}

TEST_F(FPlayerInputTest, ABlockingTagReleasesAFullyPressedFireTrigger)
{
	Character->UpdateFireTrigger(1.f);
	ASSERT_TRUE(Character->GetWantsToFire());
	Character->AbilitySystemComponent->AddLooseGameplayTag(FGameplayTag::RequestGameplayTag(TEXT("Player.Abilities.FireWeaponOff")));
	// The same value is sent again, so the tag is the only thing that changed between firing and
	// not firing.
	Character->UpdateFireTrigger(1.f);
	EXPECT_FALSE(Character->GetWantsToFire());
	Character->SetTriggerSettings(ETriggerButton::Right, TwoStates());
	// A value of 1 would enter the deep state (0.8) and fire. With the tag present the index stays
	// 0, so the block covers configured states as well as the plain trigger.
	Character->UpdateFireTrigger(1.f);
	EXPECT_EQ(Character->FireTriggerStateIndex, 0);
	EXPECT_FALSE(Character->GetWantsToFire());
}

TEST_F(FPlayerInputTest, SwappingTheTriggersWhileHeldMovesTheEffectAndReleasesBoth)
{
	ACorvainPlayerController* Controller = Character->GetCachedController();
	ASSERT_NE(Controller, nullptr);
	SaveGame->bIsControllerUsed = true;
	SaveGame->ControllerVendor = EControllerVendor::Sandor;
	SaveGame->ControllerSchemaIndex = 2;
	IInputInterface* Pad = IInputInterface::Get();
	Pad->ResetRecording();
	Character->SetTriggerSettings(ETriggerButton::Right, TwoStates());
	// 0.9 is above the deep state's 0.8, so the pad gets that state's Weapon effect.
	Character->UpdateFireTrigger(0.9f);
	ASSERT_FALSE(Pad->GetTriggerEffects(0).IsEmpty());
	// Taken as a copy, because the pad's list grows with the effects sent later in the test.
	const FInputDeviceTriggerEffect Held = Pad->GetTriggerEffects(0).Last();
	EXPECT_EQ(Held.Button, int32(ETriggerButton::Right));
	EXPECT_EQ(Held.EffectType, int32(ETriggerEffectType::Weapon));
	EXPECT_EQ(Held.StartPosition, 5) << "the weapon effect starts at its weapon zone";
	EXPECT_EQ(Held.EndPosition, 8);

	SaveGame->bTriggersSwapped = true;
	// The swap reaches the character through this call. The trigger value isn't sent again, yet
	// the hold ends: index 0, no fire wish, and the light state's effect on the other button.
	Character->SaveGameModified(SaveGame);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetFireTriggerButton(*Character), ETriggerButton::Left);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetAimTriggerButton(*Character), ETriggerButton::Right);
	const FInputDeviceTriggerEffect Moved = Pad->GetTriggerEffects(0).Last();
	EXPECT_EQ(Moved.Button, int32(ETriggerButton::Left));
	EXPECT_EQ(Moved.EffectType, int32(ETriggerEffectType::Feedback)) << "re-read as released";
	EXPECT_EQ(Moved.StartPosition, 3);
	EXPECT_EQ(Character->FireTriggerStateIndex, 0);
	EXPECT_FALSE(Character->GetWantsToFire());

	// Keyboard and mouse: no effect is sent.
	const int32 Sent = Pad->GetTriggerEffects(0).Num();
	SaveGame->bIsControllerUsed = false;
	// The controller flag is picked up without a SaveGameModified call. The value still presses
	// the trigger; only the sending of effects stops.
	Character->UpdateFireTrigger(0.9f);
	EXPECT_EQ(Pad->GetTriggerEffects(0).Num(), Sent);
	EXPECT_TRUE(Character->GetWantsToFire());
}

// Trigger effects switched back on give the pad each trigger's released state again; switching
// them off sends nothing.
TEST_F(FPlayerInputTest, TriggerEffectsSwitchedBackOnAreAppliedAgain)
{
	ACorvainPlayerController* Controller = Character->GetCachedController();
	ASSERT_NE(Controller, nullptr);
	SaveGame->bIsControllerUsed = true;
	SaveGame->ControllerVendor = EControllerVendor::Sandor;
	Character->SetTriggerSettings(ETriggerButton::Both, TwoStates());
	IInputInterface* Pad = IInputInterface::Get();
	// Reset after the settings are assigned, so effects sent by the assignment don't count below.
	Pad->ResetRecording();
	Controller->SetDisableTriggerEffects(true, false);
	EXPECT_TRUE(Controller->AreTriggerEffectsDisabled());
	EXPECT_TRUE(Pad->GetTriggerEffects(0).IsEmpty());
	Controller->SetDisableTriggerEffects(false, false);
	const TArray<FInputDeviceTriggerEffect> Sent = Pad->GetTriggerEffects(0);
	ASSERT_EQ(Sent.Num(), 2) << "one per trigger";
	EXPECT_EQ(Sent[0].EffectType, int32(ETriggerEffectType::Feedback));
	// Only the buttons' difference is checked, which leaves the sending order of the two triggers
	// free.
	EXPECT_NE(Sent[0].Button, Sent[1].Button);
}

// The triggers' debug values are registered with their types, defaults and ranges.
TEST(TriggerEffectTweakableTests, DebugValuesAreRegisteredWithTheirRanges)
{
	struct FCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		float Min;
		float Max;
	};
	const FCase Cases[] = {
		{TEXT("corvain__bond__debug__debug_active"), EZRNTweakableType::Bool, -1000.f, 1000.f},
		{TEXT("corvain__bond__debug__trigger_value_deadzone"), EZRNTweakableType::Float, 0.f, 1.f},
		{TEXT("corvain__bond__debug__left__1_weapon_begin"), EZRNTweakableType::Int, 2.f, 7.f},
		{TEXT("corvain__bond__debug__left__3_feedback_use_trigger_value_range"), EZRNTweakableType::Vector2D, 0.f, 1.f},
		{TEXT("corvain__bond__debug__right__2_vibration_frequency"), EZRNTweakableType::Int, 0.f, 255.f},
		{TEXT("corvain__bond__debug__right__3_feedback_strength"), EZRNTweakableType::Int, 0.f, 8.f},
	};
	for (const FCase& Case : Cases)
	{
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Case.Name);
		ASSERT_NE(Tweakable, nullptr) << Case.Name;
		EXPECT_EQ(Tweakable->Type, Case.Type) << Case.Name;
		EXPECT_EQ(Tweakable->RangeMin, Case.Min) << Case.Name;
		EXPECT_EQ(Tweakable->RangeMax, Case.Max) << Case.Name;
	}
	// Value carries no type of its own, so the cast has to agree with the type the entry was
	// registered with.
	EXPECT_EQ(*static_cast<const int32*>(FZRNTweakableRegistry::FindTweakable(TEXT("corvain__bond__debug__left__2_vibration_frequency"))->Value), 16);
}

TEST_F(FPlayerInputTest, TheAlternateFireSettingChoosesTheLeftDefault)
{
	UInputTriggerSettingsDataAsset* WithAltFire = NewObject<UInputTriggerSettingsDataAsset>();
	// One state here and two in the other asset: the number of states tells which asset the left
	// trigger took.
	WithAltFire->TriggerSettings.States = {MakeState(0.5f, 0.4f, false)};
	UInputTriggerSettingsDataAsset* WithoutAltFire = NewObject<UInputTriggerSettingsDataAsset>();
	WithoutAltFire->TriggerSettings.States = {MakeState(0.2f, 0.1f, false), MakeState(0.6f, 0.5f, false)};
	Character->SetLeftTriggerDefaults(WithAltFire, WithoutAltFire);
	SaveGame->bIsControllerUsed = true;
	SaveGame->ControllerSchemaIndex = 1;
	Character->SaveGameModified(SaveGame);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetTriggerDataLeft(*Character).Settings.States.Num(), 2);
	// Schema 1 gave the two-state asset. Schema 2 together with the alternate fire setting gives
	// the one-state asset.
	SaveGame->ControllerSchemaIndex = 2;
	SaveGame->bAltFireInTrigger = true;
	Character->SaveGameModified(SaveGame);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetTriggerDataLeft(*Character).Settings.States.Num(), 1);
}

TEST_F(FPlayerInputTest, SprintButtonByInputType)
{
	const struct
	{
		ESprintInputType Type;
		bool bAfterPress;
		// PressToSprint and ToggleSprint keep the wish after the release, HoldToSprint drops it,
		// and with AlwaysSprint the button never sets it.
		bool bAfterRelease;
	} Rows[] = {
		{ESprintInputType::PressToSprint, true, true},
		{ESprintInputType::HoldToSprint, true, false},
		{ESprintInputType::ToggleSprint, true, true},
		{ESprintInputType::AlwaysSprint, false, false},
	};
	// Rows that end with the wish set are followed by another type, which gives the check after
	// SaveGameModified something to clear.
	for (const auto& Row : Rows)
	{
		SaveGame->SprintInputType = Row.Type;
		Character->SaveGameModified(SaveGame);
		ASSERT_EQ(Character->GetSprintInputType(), Row.Type);
		EXPECT_FALSE(Character->bWantsToSprint) << "a new type clears the wish";
		Character->SprintPressed();
		EXPECT_EQ(Character->bWantsToSprint, Row.bAfterPress) << int32(Row.Type);
		Character->SprintReleased();
		EXPECT_EQ(Character->bWantsToSprint, Row.bAfterRelease) << int32(Row.Type);
	}
}

TEST_F(FPlayerInputTest, ADoubleTapOfOneDirectionArmsTheSprintWishAnotherDirectionDoesNot)
{
	SaveGame->bIsControllerUsed = false;
	FApp::SetCurrentTime(100.0);
	SetMoveAxes(1.f, 0.f);
	Character->MovePressed();
	Character->MoveReleased();
	// 0.3 s after the first press in the same direction, which is soon enough for a double tap.
	FApp::SetCurrentTime(100.3);
	Character->MovePressed();
	Character->MoveHold();
	EXPECT_TRUE(Character->bWantsToSprint);
	EXPECT_EQ(Recorder->SprintInputs, TArray<bool>({true}));
	// The axes go to zero before the release, as when the last move key is let go, and the wish
	// ends with it.
	SetMoveAxes(0.f, 0.f);
	Character->MoveReleased();
	EXPECT_FALSE(Character->bWantsToSprint);

	// Forward, then right: no sprint.
	FApp::SetCurrentTime(200.0);
	SetMoveAxes(1.f, 0.f);
	Character->MovePressed();
	SetMoveAxes(0.f, 1.f);
	// 0.2 s would be quick enough, so the changed direction alone keeps the wish away.
	FApp::SetCurrentTime(200.2);
	Character->MovePressed();
	Character->MoveHold();
	EXPECT_FALSE(Character->bWantsToSprint);

	// Too slow a second press, or a pad: no sprint.
	SetMoveAxes(1.f, 0.f);
	Character->MovePressed();
	// The previous press was at 200.2, so this one comes 4.8 s later.
	FApp::SetCurrentTime(205.0);
	Character->MovePressed();
	Character->MoveHold();
	EXPECT_FALSE(Character->bWantsToSprint);
	SaveGame->bIsControllerUsed = true;
	// Only 0.1 s after the last forward press, so the controller flag is the only thing that stops
	// the sprint.
	FApp::SetCurrentTime(205.1);
	Character->MovePressed();
	Character->MoveHold();
	EXPECT_FALSE(Character->bWantsToSprint);
}
