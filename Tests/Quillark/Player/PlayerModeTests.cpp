/*
 * Puts the host's character into its special modes and back out: hidden, without collision,
 * waiting for the level, caught by a hazard, scanning and frozen. Most tests enter a mode through
 * the character's own methods, check movement mode, visibility, collision or pushed effects, then
 * leave it and check that the earlier state is back. Several modes are entered twice or left by
 * the wrong party, because taking and giving back must stay paired. The console variable for the
 * level wait is global and is reset after each test.
 */
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "ActorControllerComponent.h"
#include "Components/CapsuleComponent.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerModeTestTypes.h"
#include "PlayerTestTypes.h"

namespace
{
	class FPlayerModeTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			// The tests set the wait themselves, so a character still waiting here would start
			// them with its movement, visibility or collision already changed.
			ASSERT_FALSE(FPlayerCharacterTestAccess::IsWaitingForLevelGen(*Character)) << "the test map is ready at once";
		}

		virtual void TearDown() override
		{
			// The wait test leaves the variable at its last case, 2; without this reset, later
			// tests would wait under that mode.
			PlayerConsoleVariables::CVarDisabledWhileWaitingForLevelGen->Set(1);
			FPlayerWorldTest::TearDown();
		}

		// Gives how many times the effect is currently pushed, so a double application shows as 2
		// and a missed removal as 1 instead of 0. It needs the character's ability system to be a
		// UCorvainAbilitySystemComponent.
		int32 Pushes(TSubclassOf<UGameplayEffect> Effect) const
		{
			return Cast<UCorvainAbilitySystemComponent>(Character->GetAbilitySystemComponent())->GetGameplayEffectPushCount(Effect);
		}

		APlayerTestCharacter* Character = nullptr;
	};

	using FVisibilitySetter = void (APlayerCharacter::*)(bool);
}

// Each reason hides under its own tag: the character shows again only once every reason that hid
// it has shown it.
TEST_F(FPlayerModeTest, EveryReasonHidesUnderItsOwnTagAndTheCharacterShowsOnceAllHaveShownIt)
{
	// Member function pointers let the same two loops run every setter. The second loop shows the
	// character again in this order.
	const TPair<const TCHAR*, FVisibilitySetter> Setters[] = {
		{TEXT("own"), &APlayerCharacter::SetVisibility},
		{TEXT("cinematic"), &APlayerCharacter::SetCinematicVisibility},
		{TEXT("first person"), &APlayerCharacter::SetFirstPersonVisibility},
		{TEXT("local first person"), &APlayerCharacter::SetLocalFirstPersonVisibility},
		{TEXT("glitched"), &APlayerCharacter::SetGlitchedVisibility},
	};
	for (const auto& [Name, Hide] : Setters)
	{
		(Character->*Hide)(false);
		EXPECT_FALSE(Character->IsVisible()) << Name;
	}
	EXPECT_EQ(Character->ActorControllerComponent->GetHiddenTags().Num(), 5) << "one tag each";
	// At each index the setters before it have already shown the character and the rest still hide
	// it. At index 4 only "glitched" is left, and that alone must keep it hidden.
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Setters)); ++Index)
	{
		EXPECT_FALSE(Character->IsVisible()) << Setters[Index].Key << " and those after it still hide the character";
		(Character->*Setters[Index].Value)(true);
	}
	EXPECT_TRUE(Character->IsVisible());
}

// Collision is off while any reason switches it off; playing mode and the character's own switch
// share one reason.
TEST_F(FPlayerModeTest, CollisionIsOffWhileAnyReasonSwitchesItOff)
{
	Character->SetCollision(false);
	EXPECT_FALSE(Character->IsCollisionEnabled());
	EXPECT_FALSE(Character->GetActorEnableCollision());
	// SetCollision(false) is still in force here. Playing mode turns collision back on only
	// because it writes to the same tag; with a tag of its own, the earlier switch would still
	// hold it off.
	Character->SetPlayModeActive(true);
	EXPECT_TRUE(Character->IsCollisionEnabled()) << "the same reason";
	EXPECT_NE(Character->GetCharacterMovement()->MovementMode, MOVE_Flying) << "the default mode";

	Character->SetPlayModeActive(false);
	EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_Flying);
	// Two reasons now hold collision off: the shared one from leaving playing mode and "Other".
	// SetCollision(true) releases only the first, so the actor stays without collision until
	// "Other" is released too.
	Character->ActorControllerComponent->ModifyCollisionEnabledByTag(TEXT("Other"), false);
	Character->SetCollision(true);
	EXPECT_FALSE(Character->GetActorEnableCollision()) << "another reason still holds";
	Character->ActorControllerComponent->ModifyCollisionEnabledByTag(TEXT("Other"), true);
	EXPECT_TRUE(Character->GetActorEnableCollision());
}

// How the wait for the level takes the character out of play, by the console variable's mode, and
// that leaving gives back exactly what entering took, once however often it is asked.
TEST_F(FPlayerModeTest, TheWaitForTheLevelTakesTheCharacterOutOfPlayByItsModeOnceAndGivesItBack)
{
	struct FCase
	{
		int32 Mode;
		bool bStopsAndHides;
		const TCHAR* CapsuleProfile;
		bool bCollides;
	};
	const FName DefaultProfile = Character->GetCapsuleComponent()->GetCollisionProfileName();
	// The rows keep bare pointers into this string, so it has to be a named variable that outlives
	// them; a temporary would leave them dangling.
	const FString DefaultProfileText = DefaultProfile.ToString();
	// Mode -1 only sets the waiting flag. Modes 0 to 2 also stop and hide the character: 0 leaves
	// collision alone, 1 swaps the capsule's profile but keeps the actor's collision on, and 2
	// switches the actor's collision off and keeps the profile.
	const FCase Cases[] = {
		{-1, false, *DefaultProfileText, true},
		{0, true, *DefaultProfileText, true},
		{1, true, TEXT("Spectator"), true},
		{2, true, *DefaultProfileText, false},
	};
	for (const FCase& Case : Cases)
	{
		PlayerConsoleVariables::CVarDisabledWhileWaitingForLevelGen->Set(Case.Mode);
		Character->SetWaitingForLevelGen(true);
		// The second call guards what was remembered for leaving. In mode 1, saving the profile
		// again at this point would store "Spectator", and the check for the default profile after
		// leaving would fail.
		Character->SetWaitingForLevelGen(true);
		EXPECT_TRUE(FPlayerCharacterTestAccess::IsWaitingForLevelGen(*Character)) << Case.Mode;
		EXPECT_EQ(Character->GetCharacterMovement()->MovementMode == MOVE_None, Case.bStopsAndHides) << Case.Mode;
		EXPECT_EQ(Character->IsVisible(), !Case.bStopsAndHides) << Case.Mode;
		EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), FName(Case.CapsuleProfile)) << Case.Mode;
		EXPECT_EQ(Character->GetActorEnableCollision(), Case.bCollides) << Case.Mode;

		Character->SetWaitingForLevelGen(false);
		Character->SetWaitingForLevelGen(false);
		EXPECT_FALSE(FPlayerCharacterTestAccess::IsWaitingForLevelGen(*Character)) << Case.Mode;
		EXPECT_NE(Character->GetCharacterMovement()->MovementMode, MOVE_None) << Case.Mode;
		EXPECT_TRUE(Character->IsVisible()) << Case.Mode;
		EXPECT_EQ(Character->GetCapsuleComponent()->GetCollisionProfileName(), DefaultProfile) << Case.Mode;
		EXPECT_TRUE(Character->GetActorEnableCollision()) << Case.Mode;
	}
}

// Who may catch the player: nothing in a teleport; while scanning or hook-shotting only a strong
// catch. A catch applies the held effects and pauses the stuck check until the player is let go.
TEST_F(FPlayerModeTest, WhatMayCatchThePlayerAndWhatACatchAppliesUntilItLetsGo)
{
	// Pulling is allowed first, so the refusals below come from the teleport or the scan alone.
	Character->bAllowHazardPull = true;
	UPlayerModeTestHazard* Weak = NewObject<UPlayerModeTestHazard>();
	UPlayerModeTestHazard* Strong = NewObject<UPlayerModeTestHazard>();
	Strong->bStrong = true;
	EXPECT_TRUE(Character->CanBeCaughtByImmobilizingHazard(Weak));
	Character->bTeleporting = true;
	EXPECT_FALSE(Character->CanBeCaughtByImmobilizingHazard(Strong)) << "teleporting";
	Character->bTeleporting = false;
	Character->CurrentPlayerStatus.bIsScanning = true;
	EXPECT_FALSE(Character->CanBeCaughtByImmobilizingHazard(Weak)) << "scanning: a weak catch slips";
	EXPECT_TRUE(Character->CanBeCaughtByImmobilizingHazard(Strong)) << "scanning: a strong one holds";
	Character->CurrentPlayerStatus.bIsScanning = false;

	// The effects are listed before the catch because they are applied when the hazard is entered.
	Character->ImmobilizedEnemyGameplayEffects = {UPlayerModeTestEffect::StaticClass()};
	ASSERT_TRUE(Character->HandleEnteredImmobilizingHazard(Weak));
	EXPECT_EQ(Pushes(UPlayerModeTestEffect::StaticClass()), 1);
	EXPECT_TRUE(Character->IsImmobilized());
	EXPECT_FALSE(Character->EnableStuckCheck);
	// The player is held by Weak, so a leave reported for Strong must not end the catch.
	// EscapeImmobilizingHazard names no hazard and ends whichever one holds.
	Character->HandleLeftImmobilizingHazard(Strong);
	EXPECT_EQ(Pushes(UPlayerModeTestEffect::StaticClass()), 1) << "another hazard lets nothing go";
	Character->EscapeImmobilizingHazard();
	EXPECT_EQ(Pushes(UPlayerModeTestEffect::StaticClass()), 0);
	EXPECT_FALSE(Character->IsImmobilized());
	EXPECT_TRUE(Character->EnableStuckCheck);
}

// A scan applies its effects once, however often the discovery starts, and its end takes them off.
TEST_F(FPlayerModeTest, AScanAppliesItsEffectsOnceAndItsEndTakesThemOff)
{
	Character->ScanningGameplayEffects = {UPlayerModeTestEffect::StaticClass()};
	Character->StartScanning(nullptr);
	Character->StartScanning(nullptr);
	EXPECT_TRUE(Character->CurrentPlayerStatus.bIsScanning);
	EXPECT_EQ(Pushes(UPlayerModeTestEffect::StaticClass()), 1);
	// One stop has to undo two starts: the scan is a state that is on or off, not a count of
	// starts.
	Character->StopScanning(nullptr);
	EXPECT_FALSE(Character->CurrentPlayerStatus.bIsScanning);
	EXPECT_EQ(Pushes(UPlayerModeTestEffect::StaticClass()), 0);
}

// Freezing stops the character and its stuck check; thawing sets it walking again.
TEST_F(FPlayerModeTest, AFrozenCharacterStandsStillWithoutItsStuckCheck)
{
	Character->FreezePlayer(true);
	EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_None);
	EXPECT_FALSE(Character->EnableStuckCheck);
	Character->FreezePlayer(false);
	EXPECT_EQ(Character->GetCharacterMovement()->MovementMode, MOVE_Walking);
	EXPECT_TRUE(Character->EnableStuckCheck);
}
