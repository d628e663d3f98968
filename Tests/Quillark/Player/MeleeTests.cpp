/*
 * Checks a melee across the ability, the weapon and the player: start and end, refusals, the queue
 * during the cooldown, combo presses, the state in saved moves and the host's copy of a remote
 * player's weapon. Some tests go through Press, which takes the ability's input path, while others
 * call the weapon directly to leave the ability out. Results are read from the ability spec, the
 * weapon and the recorder. A test that arms another weapon has to make the recorder listen to it
 * before counting its broadcasts.
 */
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Components/SavedMove_PlayerCharacter.h"
#include "MeleeWorldTest.h"

TEST_F(FMeleeTest, AMeleeStartsTheWeaponStopsAimingAndLastsUntilTheWeaponEndsIt)
{
	// Aiming is set before the press so that the change to NONE below can only come from the
	// melee.
	Player->AimState = EAimState::Aiming;
	EXPECT_FALSE(Player->IsMeleeActive());
	Press();
	ASSERT_TRUE(Spec->IsActive());
	EXPECT_TRUE(Weapon->IsInMelee());
	EXPECT_TRUE(Player->IsMeleeActive());
	EXPECT_EQ(Player->AimState, EAimState::NONE) << "a melee stops aiming";
	EXPECT_FLOAT_EQ(Weapon->CoolDownRemaining, 1.f) << "the attack starts the cooldown";
	EXPECT_EQ(Recorder->Count(TEXT("Begin")), 1);
	Release();
	// The test ends the weapon's melee, not the ability; the ability has to follow from the
	// weapon's end.
	Weapon->EndMelee(0.1f, false);
	EXPECT_FALSE(Spec->IsActive());
	EXPECT_FALSE(Player->IsMeleeActive());
	EXPECT_FALSE(Weapon->MeleeCheckAbilityQueueDelegate.IsBound()) << "only the cooldown binding outlives the swing";
}

TEST_F(FMeleeTest, RefusalsCarryTheCodeCheckTag)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Arrange;
	};
	// The lambdas capture this, so Weapon in them is the one the loop armed just before calling
	// Arrange, not the one from SetUp.
	const FCase Cases[] = {
		{TEXT("no melee weapon"), [this] { Player->CurrentMeleeWeapon = nullptr; }},
		{TEXT("a weapon being destroyed"), [this] { Weapon->Destroy(); }},
		{TEXT("cooling down"), [this] { Weapon->CoolDownRemaining = 0.01f; }},
		{TEXT("vaulting"), [this] { Player->bMotionWarpActive = true; }},
		{TEXT("weapons disabled"), [this] { Player->SetControlFlags(ECharacterControlFlags::DisableWeaponUsage); }},
		{TEXT("the air attack of this flight used"),
			[this]
			{
				// The character must be off the ground before the request for it to count as an
				// air attack. Ending the swing and clearing the cooldown then leave the used air
				// attack as the only ground for refusal.
				Player->bIsGrounded = false;
				Weapon->RequestMeleeStart(1);
				Weapon->EndMelee(0.f, false);
				Weapon->CoolDownRemaining = 0.f;
			}},
		{TEXT("a secondary interaction owns the shared key"),
			[this]
			{
				// Both actions are bound to the same gamepad key, because the interaction can only
				// take the melee's input where the two share one.
				for (const TCHAR* Action : {TEXT("SecondaryInteract"), TEXT("Melee")})
				{
					FZRNInputAction Binding;
					Binding.ActionName = Action;
					Binding.Key = FKey(FName(TEXT("Gamepad_FaceButton_Right")));
					Binding.KeyName = TEXT("Gamepad_FaceButton_Right");
					UZRNInputBlueprintLibrary::BindZRNGamepadInputAction(Binding);
				}
				Player->GetInteractionManager(false)->SetSecondaryInteractInterceptingInput(true);
			}},
	};
	ASSERT_FALSE(Refused()) << "ready as set up";
	for (const FCase& Case : Cases)
	{
		// Undoes whatever the row before arranged. A new weapon replaces a null or destroyed one
		// and brings a fresh cooldown and air attack count.
		Weapon = Arm(Player);
		Player->bMotionWarpActive = false;
		Player->bIsGrounded = true;
		Player->SetControlFlags(ECharacterControlFlags::AllowAll);
		Player->GetInteractionManager(false)->SetSecondaryInteractInterceptingInput(false);
		UZRNInputBlueprintLibrary::ResetBindings();
		// Without this check a leftover from an earlier row could cause the refusal and the row
		// would pass for the wrong reason.
		ASSERT_FALSE(Refused()) << "reset before " << Case.Name;
		Case.Arrange();
		// Refused wants the exact tag, so a refusal on other grounds fails here. The press after
		// it takes the real input path to the same answer.
		EXPECT_TRUE(Refused()) << Case.Name;
		Press();
		EXPECT_FALSE(Spec->IsActive()) << Case.Name;
	}
}

TEST_F(FMeleeTest, AMeleePressedInTheCooldownWaitsInTheQueueAndFiresAtTheCooldownEnd)
{
	Press();
	ASSERT_TRUE(Spec->IsActive());
	// These steps must stay inside the 1 s cooldown and the 7 below must carry it past its end, so
	// both counts depend on the fixture's frame time.
	Step(54);
	Weapon->EndMelee(0.1f, false);
	ASSERT_FALSE(Spec->IsActive());
	Press();
	EXPECT_FALSE(Spec->IsActive()) << "refused while cooling down";
	EXPECT_EQ(Abilities->GetQueuedAbilityHandle(), Spec->Handle);
	// Emptied so that the exact comparison below sees only what the cooldown's end causes.
	Recorder->Events.Reset();
	Step(7);
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("ReloadDone"), TEXT("CooldownEnd"), TEXT("Begin"), TEXT("End")}))
		<< "the cooldown's end retried the queued melee at once, before the end it also reports";
	EXPECT_TRUE(Weapon->IsInMelee());
	EXPECT_TRUE(Spec->IsActive()) << "the cooldown's end broadcast does not end the melee its retry started";
	EXPECT_FALSE(Abilities->GetQueuedAbilityHandle().IsValid());
}

TEST_F(FMeleeTest, ACancelledMeleeStillRetriesTheQueueAtTheCooldownEnd)
{
	Press();
	Abilities->CancelAbilityHandle(Spec->Handle);
	EXPECT_FALSE(Spec->IsActive());
	EXPECT_FALSE(Weapon->IsInMelee()) << "the cancel ends the weapon's melee";
	// The cancel ended the swing but not the cooldown the first press started, so this press is
	// refused and queued.
	Press();
	ASSERT_EQ(Abilities->GetQueuedAbilityHandle(), Spec->Handle);
	// Half a frame is left, so the single step below crosses the cooldown's end.
	Weapon->CoolDownRemaining = DeltaSeconds / 2.f;
	Recorder->Events.Reset();
	Step();
	EXPECT_EQ(Recorder->Count(TEXT("Begin")), 1) << "the cooldown binding stayed";
	EXPECT_FALSE(Abilities->GetQueuedAbilityHandle().IsValid());
}

TEST_F(FMeleeTest, APressDuringTheSwingQueuesComboAttacksUpToTheComboLength)
{
	struct FCase
	{
		bool bDisableCombos;
		int32 MaxComboLength;
		bool bOverdrive;
		int32 Queued;
	};
	// The attack already running counts towards the length: a combo of 3 leaves room for 2 queued
	// presses, a combo of 1 for none. The overdrive tag lifts the limit of 1, and again 2 fit.
	const FCase Cases[] = {
		{true, 3, false, 0},
		{false, 3, false, 2},
		{false, 1, false, 0},
		{false, 1, true, 2},
	};
	for (const FCase& Case : Cases)
	{
		Weapon = Arm(Player);
		Recorder->Events.Reset();
		// Each row has a new weapon, which the recorder does not know yet. Its list is emptied
		// first, since it still holds the previous row's "Begin".
		Recorder->Listen(Weapon);
		WeaponTweakables::MeleeDisableCombos.GetMutable() = Case.bDisableCombos;
		Weapon->MaxComboLength = Case.MaxComboLength;
		if (Case.bOverdrive)
		{
			Abilities->AddLooseGameplayTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Player_Abilities_MeleeOverdrive));
		}
		Press();
		ASSERT_TRUE(Spec->IsActive());
		// Four presses are more than any row accepts, so the count shows the limit and not the
		// number of presses.
		for (int32 Presses = 0; Presses < 4; ++Presses)
		{
			Press();
		}
		EXPECT_EQ(Weapon->GetQueuedComboPresses(), Case.Queued) << Case.bDisableCombos << " " << Case.MaxComboLength << " " << Case.bOverdrive;
		EXPECT_EQ(Recorder->Count(TEXT("Begin")), 1) << "presses during the swing start no second melee";
		// The spec must be inactive before the next row, or that row's first press would count as
		// a combo press instead of starting a melee. The loose tag is also taken off, as it would
		// otherwise stay on the player.
		Abilities->CancelAbilityHandle(Spec->Handle);
		if (Case.bOverdrive)
		{
			Abilities->RemoveLooseGameplayTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Player_Abilities_MeleeOverdrive));
		}
	}
}

TEST_F(FMeleeTest, OnAPlayerNobodyHereControlsTheAbilityStandsActiveWithoutAttacking)
{
	APlayerTestCharacter* Remote = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	UPlayerAbilitySystemComponent* RemoteAbilities = Remote->FindComponentByClass<UPlayerAbilitySystemComponent>();
	AMeleeTestWeapon* RemoteWeapon = Arm(Remote);
	FCorvainGameplayAbilityBindInfo Info;
	Info.GameplayAbilityClass = UMeleeTestAbility::StaticClass();
	Info.AbilityLevel = 1;
	// The remote character has its own ability component, so the grant made in SetUp does not
	// reach it.
	ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(RemoteAbilities, Info));
	FGameplayAbilitySpec* RemoteSpec = RemoteAbilities->FindAbilitySpecFromClass(UMeleeTestAbility::StaticClass());
	ASSERT_TRUE(RemoteAbilities->TryActivateAbility(RemoteSpec->Handle));
	EXPECT_TRUE(RemoteSpec->IsActive());
	EXPECT_FALSE(RemoteWeapon->IsInMelee());
	EXPECT_FALSE(RemoteWeapon->RequestMeleeStart(1)) << "only the controlling machine starts a melee";

	// A weapon its holder's machine does not control refuses, and the ability leaves nothing bound.
	AMeleeTestWeapon* Foreign = Arm(Remote);
	// Arm had Remote collect this weapon. Only Player's pointer is changed here, so the ability's
	// player and the weapon's holder differ.
	Player->CurrentMeleeWeapon = Foreign;
	Press();
	EXPECT_FALSE(Spec->IsActive());
	EXPECT_FALSE(Foreign->IsInMelee());
	// A binding left behind would let a later broadcast of this weapon reach an ability that is
	// not running.
	EXPECT_FALSE(Foreign->MeleeCheckAbilityQueueDelegate.IsBound());
	EXPECT_FALSE(Foreign->MeleeEndDelegate.IsBound());
	EXPECT_FALSE(Foreign->MeleeCooldownEndDelegate.IsBound());
}

TEST_F(FMeleeTest, TheMeleeStateTravelsInTheSavedMoveAndSurvivesAReplay)
{
	Weapon->RequestMeleeStart(1);
	FSavedMove_PlayerCharacter Move;
	// A bit that is not the weapon's is set beforehand to show that storing adds to the flags and
	// does not overwrite them.
	Move.PlayerFlags = FSavedMove_PlayerCharacter::PF_WantsToSprint;
	Weapon->StoreMoveState(&Move);
	using EFlags = FSavedMove_PlayerCharacter::EPlayerFlags;
	// The whole value is compared, so a stray bit fails too. The attack number is stored from bit
	// 8 up: attack 1 adds 1 << 8, which is 256.
	EXPECT_EQ(Move.PlayerFlags, uint32(EFlags::PF_WantsToSprint | EFlags::PF_MeleeActive | EFlags::PF_MeleeAttackToggle | EFlags::PF_MeleeButtonHeld) | (1u << 8))
		<< "in melee, the first start's toggle, the held button and its first attack, beside the character's own bits";

	// Has to run while the melee is live, since this is the state that RestoreStateAfterReplay
	// brings back. The two EndMelee calls clear the melee so that each restore has something to
	// prove.
	Weapon->PrepareStateBeforeReplay();
	Weapon->EndMelee(0.f, false);
	EXPECT_FALSE(Weapon->IsInMelee());
	Weapon->ApplyMoveState(&Move);
	EXPECT_TRUE(Weapon->IsInMelee()) << "a replayed move puts its melee state back";
	Weapon->EndMelee(0.f, false);
	Weapon->RestoreStateAfterReplay();
	EXPECT_TRUE(Weapon->IsInMelee()) << "after the replay the live state returns";
}

TEST_F(FMeleeTest, TheHostFollowsARemotePlayersMeleeFromItsMoveFlags)
{
	APlayerTestCharacter* Remote = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	Remote->bIsGrounded = true;
	AMeleeTestWeapon* RemoteWeapon = Arm(Remote);
	Recorder->Events.Reset();
	Recorder->Listen(RemoteWeapon);
	constexpr uint32 InMelee = FSavedMove_PlayerCharacter::FLAG_MeleeActive;
	constexpr uint32 Toggle = FSavedMove_PlayerCharacter::FLAG_MeleeAttackToggle;
	struct FCase
	{
		const TCHAR* Name;
		uint32 Flags;
		bool bInMeleeAfter;
		int32 Begins;
	};
	// The host's copy starts with its toggle clear; each start flips it.
	const FCase Cases[] = {
		{TEXT("the client begins a melee"), InMelee | Toggle, true, 1},
		{TEXT("the same melee goes on"), InMelee | Toggle, true, 0},
		{TEXT("a new melee began between two moves"), InMelee, true, 1},
		{TEXT("the client's melee ended"), 0, false, 0},
		{TEXT("nothing to end"), 0, false, 0},
	};
	// The rows share one weapon and build on each other. The first sets the copy's toggle, and the
	// second matches it, so nothing starts. The third arrives with the toggle clear, which marks a
	// new melee although the active flag never dropped.
	for (const FCase& Case : Cases)
	{
		// The recorder keeps counting over all rows, so each row compares the difference.
		const int32 BeginsBefore = Recorder->Count(TEXT("Begin"));
		RemoteWeapon->ApplyMoveFlags(Case.Flags);
		EXPECT_EQ(RemoteWeapon->IsInMelee(), Case.bInMeleeAfter) << Case.Name;
		EXPECT_EQ(Recorder->Count(TEXT("Begin")) - BeginsBefore, Case.Begins) << Case.Name;
	}
	Weapon->ApplyMoveFlags(InMelee);
	EXPECT_FALSE(Weapon->IsInMelee()) << "the host's own player melees through its ability, not its moves";
}

TEST_F(FMeleeTest, TheHostsCopyPressesForTheClientsComboAttacksWithinItsOwnRules)
{
	WeaponTweakables::MeleeDisableCombos.GetMutable() = false;
	APlayerTestCharacter* Remote = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	Remote->bIsGrounded = true;
	AMeleeTestWeapon* RemoteWeapon = Arm(Remote);
	RemoteWeapon->MaxComboLength = 3;
	using FMove = FSavedMove_PlayerCharacter;
	// The active flag and the toggle stay the same in each move, so the copy sees one continuing
	// melee in which only the attack number changes.
	const auto Move = [](uint32 AttackNumber) { return FMove::FLAG_MeleeActive | FMove::FLAG_MeleeAttackToggle | (AttackNumber << FMove::FLAG_MeleeAttackNumberShift); };
	struct FCase
	{
		const TCHAR* Name;
		// The rows treat the number as wrapping after 3. With three attacks planned, 0 reads as a
		// fourth and 1 as a fifth, two ahead, while 2 counts as behind.
		uint32 ClientAttackNumber;
		int32 QueuedAfter;
	};
	// The copy's first attack starts with the melee; its combo window is not open yet, so the
	// presses wait in its queue.
	const FCase Cases[] = {
		{TEXT("the client's first attack"), 1, 0},
		{TEXT("the client started its second"), 2, 1},
		{TEXT("the next move still reports it: no second press"), 2, 1},
		{TEXT("the client started its third"), 3, 2},
		{TEXT("a fourth the combo does not have"), 0, 2},
		{TEXT("two ahead of what is planned: one press a move, refused at the combo's end"), 1, 2},
		{TEXT("behind what is planned"), 2, 2},
	};
	for (const FCase& Case : Cases)
	{
		RemoteWeapon->ApplyMoveFlags(Move(Case.ClientAttackNumber));
		EXPECT_EQ(RemoteWeapon->GetQueuedComboPresses(), Case.QueuedAfter) << Case.Name;
		// No step runs in this loop, so the combo window never opens and the presses stay queued
		// behind the first attack.
		EXPECT_EQ(RemoteWeapon->GetAttacksThisMelee(), 1) << Case.Name;
	}
}

TEST_F(FMeleeTest, ADroppedWeaponEndsItsMeleeAndAnAirAttackWaitsForTheLanding)
{
	Player->bIsGrounded = false;
	ASSERT_TRUE(Weapon->RequestMeleeStart(1));
	EXPECT_EQ(Weapon->GetAirAttackCount(), 1);
	Weapon->EndMelee(0.f, false);
	EXPECT_FALSE(Weapon->CanDoAttack()) << "one air attack a flight";
	// Only the landing is broadcast and bIsGrounded stays false, so it is the reset count that
	// allows the next attack, not the ground.
	Player->OnPlayerLanded.Broadcast(FHitResult(), FVector::ZeroVector, false);
	EXPECT_EQ(Weapon->GetAirAttackCount(), 0);
	EXPECT_TRUE(Weapon->CanDoAttack());

	Weapon->RequestMeleeStart(1);
	Weapon->OnDropped_Implementation();
	EXPECT_FALSE(Weapon->IsInMelee());
	EXPECT_FALSE(Player->IsMeleeActive());
	EXPECT_FALSE(Weapon->RequestMeleeStart(1)) << "nobody holds it";
}
