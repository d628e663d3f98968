// The player's wishes from raw input: the named bindings, the two analogue triggers read into
// discrete trigger states (with their sound parameter and the pad's adaptive-trigger effects),
// the fire wish, the user's control settings and the sprint input (button and double tap).

#include "Game/Player/PlayerCharacter.h"

#include "Components/InputComponent.h"
#include "CorvainGameplayTags.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/InputTriggerTypes.h"
#include "Game/Player/PlayerCharacterNames.h"
#include "Misc/App.h"

namespace PlayerInputRules
{
	// A trigger without states: pressed from this value, released at or below the other.
	constexpr float PlainTriggerPressValue = 0.4f;
	constexpr float PlainTriggerReleaseValue = 0.3f;
	// Trigger values at or below this (and NaN) release the trigger whatever it read.
	constexpr float ReleaseSentinel = -1.f;
	// The pad schema whose triggers may be swapped and may hold the alternate fire.
	constexpr int32 SwappableTriggerSchema = 2;

	bool IsForcedRelease(float Value)
	{
		// Written as a negated greater-than because a comparison with NaN is false, so a plain
		// less-or-equal would let NaN through as a value. -1 forces a release, -0.5 does not.
		return !(Value > ReleaseSentinel);
	}
}

// ---- Bindings

void APlayerCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
	if (PlayerInputComponent == nullptr)
	{
		return;
	}
	// The base has bound its own input and then the components' (abilities, lock-on, alternate fire).
	namespace Names = PlayerCharacterNames;
	// Axis bindings are called every frame, also at zero, so the trigger updates see the release
	// as well and must do nothing while the state stays the same.
	PlayerInputComponent->BindAxis(Names::AimTrigger, this, &APlayerCharacter::UpdateAimTrigger);
	PlayerInputComponent->BindAxis(Names::FireTrigger, this, &APlayerCharacter::UpdateFireTrigger);
	PlayerInputComponent->BindAction(Names::SprintOwn, IE_Pressed, this, &APlayerCharacter::SprintPressed);
	PlayerInputComponent->BindAction(Names::SprintOwn, IE_Released, this, &APlayerCharacter::SprintReleased);
	// Not consuming the input lets other bindings of the same key receive it too.
	PlayerInputComponent->BindAction(Names::Ping, IE_Pressed, this, &APlayerCharacter::PingPressed).bConsumeInput = false;
	PlayerInputComponent->BindAction(Names::Ping, IE_Released, this, &APlayerCharacter::PingReleased).bConsumeInput = false;
	for (const FName Name : {Names::MoveForwardSprint, Names::MoveRightSprint})
	{
		PlayerInputComponent->BindAction(Name, IE_Pressed, this, &APlayerCharacter::MovePressed);
		// Repeat events come only while the key stays down. The sprint starts in MoveHold, so a
		// double tap has to be held to sprint.
		PlayerInputComponent->BindAction(Name, IE_Repeat, this, &APlayerCharacter::MoveHold);
		PlayerInputComponent->BindAction(Name, IE_Released, this, &APlayerCharacter::MoveReleased);
	}
}

// ---- Trigger settings

void APlayerCharacter::SetTriggerSettings(ETriggerButton TriggerButton, const FInputTriggerSettings& TriggerSettings)
{
	// A character without a controller passes. One steered from another machine is left alone, so
	// the host's settings for a client's character need not match the client's own.
	if (GetController() != nullptr && !GetController()->IsLocalController())
	{
		return;
	}
	const bool bLeft = TriggerButton == ETriggerButton::Left || TriggerButton == ETriggerButton::Both;
	const bool bRight = TriggerButton == ETriggerButton::Right || TriggerButton == ETriggerButton::Both;
	if (bLeft)
	{
		TriggerDataLeft.Settings = TriggerSettings;
	}
	if (bRight)
	{
		TriggerDataRight.Settings = TriggerSettings;
	}
	if (bLeft)
	{
		// The last value is fed in again, so a trigger already held is judged by the new settings
		// at once. For both triggers, both settings are stored before either update runs, because
		// the updates broadcast to listeners.
		UpdateAimTrigger(TriggerDataLeft.TriggerValue);
	}
	if (bRight)
	{
		UpdateFireTrigger(TriggerDataRight.TriggerValue);
	}
}

void APlayerCharacter::ResetTriggerSettings(ETriggerButton TriggerButton)
{
	const bool bLeft = TriggerButton == ETriggerButton::Left || TriggerButton == ETriggerButton::Both;
	const bool bRight = TriggerButton == ETriggerButton::Right || TriggerButton == ETriggerButton::Both;
	// A default that is not set leaves the current settings in place.
	if (bLeft && DefaultTriggerSettingsLeft != nullptr)
	{
		SetTriggerSettings(ETriggerButton::Left, DefaultTriggerSettingsLeft->TriggerSettings);
	}
	if (bRight && DefaultTriggerSettingsRight != nullptr)
	{
		SetTriggerSettings(ETriggerButton::Right, DefaultTriggerSettingsRight->TriggerSettings);
	}
}

void APlayerCharacter::SetDefaultTriggerSettings(UInputTriggerSettingsDataAsset* TriggerSettingsAsset, ETriggerButton TriggerButton)
{
	if (TriggerSettingsAsset == nullptr)
	{
		return;
	}
	// The left default alone is chosen by the alternate-fire setting.
	if (TriggerButton == ETriggerButton::Both)
	{
		DefaultTriggerSettingsLeft = TriggerSettingsAsset;
		ResetTriggerSettings(ETriggerButton::Left);
	}
	if (TriggerButton == ETriggerButton::Both || TriggerButton == ETriggerButton::Right)
	{
		DefaultTriggerSettingsRight = TriggerSettingsAsset;
		ResetTriggerSettings(ETriggerButton::Right);
	}
}

const FInputTriggerState* APlayerCharacter::GetAimTriggerState(int32 Index) const
{
	// -1 asks for the reported state. On the host that index comes from the client's server call
	// and not from trigger data read there, which is why the member is used and not the data's own
	// index.
	return TriggerDataLeft.GetState(Index == -1 ? AimTriggerStateIndex : Index);
}

const FInputTriggerState* APlayerCharacter::GetFireTriggerState(int32 Index) const
{
	return TriggerDataRight.GetState(Index == -1 ? FireTriggerStateIndex : Index);
}

// ---- Trigger values

bool APlayerCharacter::ShouldApplyTriggerEffects() const
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	return IsValid(CachedController) && SaveGame != nullptr && SaveGame->bIsControllerUsed && SaveGame->ControllerVendor == EControllerVendor::Sandor;
}

void APlayerCharacter::UpdateAimTrigger(float PressedDownAlpha)
{
	const bool bForced = PlayerInputRules::IsForcedRelease(PressedDownAlpha);
	// With input disabled the trigger reads as let go, so a held trigger drops out of its state by
	// itself.
	const float Value = bForced || !InputEnabled() ? 0.f : PressedDownAlpha;
	// A forced release goes on even when the state has not changed, so that the pad effect is
	// applied again and listeners are told.
	if (!TriggerDataLeft.Update(Value) && !bForced)
	{
		return;
	}
	const FInputTriggerState* State = TriggerDataLeft.GetState();
	if (State != nullptr && ShouldApplyTriggerEffects())
	{
		CachedController->ApplyTriggerEffect(AimTriggerButton, State->TriggerEffect);
	}
	// Stored before the server call and the broadcast, so a listener that asks GetAimTriggerState
	// gets the new state.
	AimTriggerStateIndex = TriggerDataLeft.StateIndex;
	if (!HasAuthority())
	{
		ServerSetAimTriggerStateIndex(AimTriggerStateIndex);
	}
	OnAimTriggerStateChanged.Broadcast(AimTriggerStateIndex);
}

bool APlayerCharacter::IsFireTriggerBlocked() const
{
	// The input check stays out of IsFiringBlocked, because the server calls for firing and aiming
	// use that one to judge a character by the host's own state.
	return IsFiringBlocked() || !InputEnabled();
}

bool APlayerCharacter::IsFiringBlocked() const
{
	return !IsFireWeaponAllowed();
}

void APlayerCharacter::UpdateFireTrigger(float PressedDownAlpha)
{
	const bool bForced = PlayerInputRules::IsForcedRelease(PressedDownAlpha);
	// When firing becomes blocked, a held trigger reads 0 and the wish to fire is withdrawn
	// without the player letting go. Once the block ends, the held trigger counts again at the
	// next update.
	const float Value = bForced || IsFireTriggerBlocked() ? 0.f : PressedDownAlpha;
	if (TriggerDataRight.Settings.States.IsEmpty())
	{
		UpdatePlainFireTrigger(Value);
		return;
	}
	if (!TriggerDataRight.Update(Value) && !bForced)
	{
		return;
	}
	const FInputTriggerState* State = TriggerDataRight.GetState();
	if (State != nullptr && ShouldApplyTriggerEffects())
	{
		CachedController->ApplyTriggerEffect(FireTriggerButton, State->TriggerEffect);
	}
	// Runs on each change of state, also between two states that both carry the fire flag, and
	// then queues another shot. No state at all withdraws the wish.
	SetWantsToFire(State != nullptr && State->HasFlag(EInputTriggerStateFlags::Fire));
	FireTriggerStateIndex = TriggerDataRight.StateIndex;
	if (!HasAuthority())
	{
		ServerSetFireTriggerStateIndex(FireTriggerStateIndex);
	}
	OnFireTriggerStateChanged.Broadcast(FireTriggerStateIndex);
}

void APlayerCharacter::UpdatePlainFireTrigger(float Value)
{
	using namespace PlayerInputRules;
	// The gap between the two limits keeps a trembling finger from firing repeatedly: rising
	// through 0.35 does nothing, 0.4 presses, falling back to 0.35 stays pressed and 0.3 releases.
	const bool bPressed = bFireTriggerPressed ? Value > PlainTriggerReleaseValue : Value >= PlainTriggerPressValue;
	// This runs with every axis update, so only a change may go further; SetWantsToFire makes a
	// server call each time.
	if (bPressed == bFireTriggerPressed)
	{
		return;
	}
	bFireTriggerPressed = bPressed;
	SetWantsToFire(bPressed);
	// Listeners get 1 or 0 here, while FireTriggerStateIndex keeps its value.
	OnFireTriggerStateChanged.Broadcast(bPressed ? 1 : 0);
}

void APlayerCharacter::ServerSetAimTriggerStateIndex_Implementation(int32 NewState)
{
	// The index comes from a client. It is held against the most states a trigger can have and not
	// against the host's current settings, which may differ from the client's.
	if (NewState < 0 || NewState >= FInputTriggerSettings::MaxStates)
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::AimTriggerState, TEXT("an aim trigger state"), TEXT("no trigger has that state"));
		return;
	}
	AimTriggerStateIndex = NewState;
	OnAimTriggerStateChanged.Broadcast(AimTriggerStateIndex);
}

void APlayerCharacter::ServerSetFireTriggerStateIndex_Implementation(int32 NewState)
{
	if (NewState < 0 || NewState >= FInputTriggerSettings::MaxStates)
	{
		CallRefusals.Log(*this, EPlayerCallRefusal::FireTriggerState, TEXT("a fire trigger state"), TEXT("no trigger has that state"));
		return;
	}
	FireTriggerStateIndex = NewState;
	OnFireTriggerStateChanged.Broadcast(FireTriggerStateIndex);
}

// ---- The user's control settings

void APlayerCharacter::SaveGameModified(UCorvainSaveGame* SaveGame)
{
	// These are the settings of this machine's user, so the partner's copy ignores them.
	if (SaveGame == nullptr || !bHasBeenLocallyControlled)
	{
		return;
	}
	if (SaveGame->SprintInputType != SprintInputType)
	{
		SprintInputType = SaveGame->SprintInputType;
		// A wish made under the old input type is dropped. A sprint toggled on, for instance,
		// would have no button release to end it after a change to holding.
		bWantsToSprint = false;
		if (bIsSprinting)
		{
			bIsSprinting = false;
			OnSprintingChanged.Broadcast(false);
		}
	}
	LookAxisHelper = SaveGame->LookAxisHelper;
	AimAxisHelper = SaveGame->AimAxisHelper;
	using PlayerInputRules::SwappableTriggerSchema;
	const bool bSwapped = SaveGame->ControllerSchemaIndex == SwappableTriggerSchema && SaveGame->bTriggersSwapped;
	if (bSwapped != bTriggerButtonsSwapped)
	{
		// The buttons are set before the forced updates below, which send their effects to
		// whichever button is stored here.
		bTriggerButtonsSwapped = bSwapped;
		AimTriggerButton = bSwapped ? ETriggerButton::Right : ETriggerButton::Left;
		FireTriggerButton = bSwapped ? ETriggerButton::Left : ETriggerButton::Right;
		// A forced refresh: the effects move to the other pad trigger.
		UpdateAimTrigger(-999.f);
		UpdateFireTrigger(-999.f);
	}
	// The left trigger holds the alternate fire in schema 0, in the swappable schema when the user
	// chose it, and whenever no controller is used.
	const bool bAltFireLeft = SaveGame->ControllerSchemaIndex == 0 || (SaveGame->ControllerSchemaIndex == SwappableTriggerSchema && SaveGame->bAltFireInTrigger)
		|| !SaveGame->bIsControllerUsed;
	// Only a change resets the trigger. Any save modification calls this, and an unconditional
	// reset would replace settings put on the trigger in the meantime.
	if (bAltFireLeft != bLeftTriggerHoldsAltFire)
	{
		bLeftTriggerHoldsAltFire = bAltFireLeft;
		// Assigned before the reset, which reads the default from this member.
		DefaultTriggerSettingsLeft = bAltFireLeft ? DefaultTriggerSettingsLeftWithAltFire : DefaultTriggerSettingsLeftWithoutAltFire;
		ResetTriggerSettings(ETriggerButton::Left);
	}
}

// ---- Sprint input

void APlayerCharacter::SetSprintWish(bool bWants)
{
	bWantsToSprint = bWants;
	OnSprintInput.Broadcast(bWants);
}

void APlayerCharacter::SprintPressed()
{
	if (!IsDashing())
	{
		TryAltFireToggleExit.Broadcast();
	}
	switch (SprintInputType)
	{
	case ESprintInputType::ToggleSprint:
		// Toggles against the actual sprint and not the wish, so after a sprint was cut short the
		// next press starts a new one instead of clearing a stale wish.
		SetSprintWish(!bIsSprinting);
		break;
	case ESprintInputType::PressToSprint:
	case ESprintInputType::HoldToSprint:
		SetSprintWish(true);
		break;
	default:
		break;
	}
	// Recorded for every input type, also for AlwaysSprint, where the button changes no wish.
	bSprintButtonHeld = true;
}

void APlayerCharacter::SprintReleased()
{
	// Under the other types letting go leaves the wish standing.
	if (SprintInputType == ESprintInputType::HoldToSprint)
	{
		SetSprintWish(false);
	}
	bSprintButtonHeld = false;
}

bool APlayerCharacter::IsKeyboardDoubleTapAllowed() const
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	return SaveGame != nullptr && !SaveGame->bIsControllerUsed && bMoveDoublePressActive;
}

FVector APlayerCharacter::GetRawMoveAxes() const
{
	namespace Names = PlayerCharacterNames;
	return FVector(GetInputAxisValue(Names::MoveForward), GetInputAxisValue(Names::MoveRight), 0.f);
}

void APlayerCharacter::MovePressed()
{
	if (!IsKeyboardDoubleTapAllowed() || SprintInputType == ESprintInputType::AlwaysSprint)
	{
		return;
	}
	const FVector Axes = GetRawMoveAxes();
	const double Now = FApp::GetCurrentTime();
	// The second press must give the same axes, so a tap forward and one to the side do not pair.
	// With a threshold of 0.3, presses at 10.0 and 10.2 arm the sprint, while one at 10.5 counts
	// as a new first press.
	if (Axes == LastMoveInput && Now - LastMovePressTime <= MoveDoublePressThreshold)
	{
		bMoveDoublePressArmed = true;
		return;
	}
	LastMoveInput = Axes;
	LastMovePressTime = Now;
	bMoveDoublePressArmed = false;
}

void APlayerCharacter::MoveHold()
{
	// Key repeats keep coming, so the wish is renewed only until the sprint has begun.
	if (!bIsSprinting && bMoveDoublePressArmed && IsKeyboardDoubleTapAllowed())
	{
		SetSprintWish(true);
	}
}

void APlayerCharacter::MoveReleased()
{
	// Both axes must be at rest: letting go of one of two movement keys keeps the sprint.
	if (IsKeyboardDoubleTapAllowed() && GetRawMoveAxes().IsZero() && bMoveDoublePressArmed)
	{
		// Clearing the last input keeps the next press from pairing with the tap that started this
		// sprint.
		LastMoveInput = FVector::ZeroVector;
		bMoveDoublePressArmed = false;
		SetSprintWish(false);
	}
}

bool APlayerCharacter::CanSprint() const
{
	using namespace PlayerMovementTweakables;
	if (HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_SprintOff) || IsVaulting()
		|| (SprintingCancelOnShoot.Get() && IsFiring()) || (SprintingCancelOnDash.Get() && IsDashing())
		|| (SprintingCancelOnAim.Get() && IsAiming()))
	{
		return false;
	}
	// Only horizontal speed counts, so a fast fall does not allow a sprint.
	return RealizedVelocity.Size2D() >= SprintingCancelSpeed.Get() && bIsSprintingAllowed;
}

void APlayerCharacter::StartSprinting()
{
	// A sprint already running is left as it is, so its time is not reset and listeners hear of
	// the start only once.
	if (bIsSprinting)
	{
		return;
	}
	if (PlayerMovementTweakables::SprintingEndLockOn.Get() && IsValid(LockOnComponent))
	{
		LockOnComponent->EndLockOn();
	}
	SprintTime = 0.f;
	// Time and flag are set before the broadcast, so listeners already find the character
	// sprinting.
	bIsSprinting = true;
	OnSprintingChanged.Broadcast(true);
}
