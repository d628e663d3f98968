// The controller's game controllers: the cache of the pads seen, the pad in use (its type drives
// the save game's prompts, and the sound engine's controller output follows it), the pad speaker
// and the adaptive triggers.
#include "Game/Player/CorvainPlayerController.h"

#include "AkAudioDevice.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Engine/LocalPlayer.h"
#include "Game/Player/PlayerCharacter.h"
#include "GenericPlatform/IInputInterface.h"
#include "UI/PeripheralType.h"

namespace
{
	// Follows this player's game controllers from connection to loss. Connection and usage events
	// keep CachedControllers up to date, at most one entry of which is marked as in use. A usage
	// event by a new pad marks its entry, passes its type to the save game and moves the sound
	// engine's controller output to it. The last pad's id and interface name are remembered so
	// that repeated usage events end early, unless bControllerRemoved says that a pad was lost.
	// Plain connection notices go on to the peripheral-disconnect screen instead, and trigger
	// effects go straight to the input interface.
	bool IsEntry(const FCachedControllerData& Entry, int32 ControllerId, const FString& InterfaceName)
	{
		// Both parts must match, so pads that share an id on two interfaces are separate entries.
		// The name's letter case does not count.
		return Entry.ControllerId == ControllerId && Entry.ControllerInterface.Equals(InterfaceName, ESearchCase::IgnoreCase);
	}
}

void ACorvainPlayerController::CacheController(FCachedControllerData& Controller)
{
	CachedControllers.Add(Controller);
}

// Returns a copy, so the caller can keep it after the cache changes. An unknown pad gives a
// default-constructed entry, not an error.
FCachedControllerData ACorvainPlayerController::GetCachedController(int32 ControllerId, const FString& InterfaceName)
{
	const FCachedControllerData* Entry = FindCachedController(ControllerId, InterfaceName);
	return Entry != nullptr ? *Entry : FCachedControllerData();
}

// The pointer leads into the CachedControllers array and is good only until the array next
// changes. Null means that the pad is not cached.
const FCachedControllerData* ACorvainPlayerController::FindCachedController(int32 ControllerId, const FString& InterfaceName) const
{
	return CachedControllers.FindByPredicate([ControllerId, &InterfaceName](const FCachedControllerData& Entry) { return IsEntry(Entry, ControllerId, InterfaceName); });
}

void ACorvainPlayerController::RemoveControllerFromCache(int32 ControllerId, const FString& InterfaceName)
{
	const int32 Index = CachedControllers.IndexOfByPredicate([ControllerId, &InterfaceName](const FCachedControllerData& Entry) { return IsEntry(Entry, ControllerId, InterfaceName); });
	if (Index != INDEX_NONE)
	{
		CachedControllers.RemoveAt(Index);
	}
	// Set even when no entry matched. It makes the next OnControllerUsageChanged do its full work
	// for a pad that is still the last used one, which matters because the disconnection took the
	// sound engine's controller output away.
	bControllerRemoved = true;
}

void ACorvainPlayerController::SetLastUsedController(int32 ControllerId, const FString& ControllerInterfaceName)
{
	bool bMarked = false;
	for (FCachedControllerData& Entry : CachedControllers)
	{
		const bool bMatches = IsEntry(Entry, ControllerId, ControllerInterfaceName);
		// Writes every entry, so the mark of the former pad is cleared in the same pass. bMarked
		// lets only the first match take it: with two equal entries, the second gets false. If
		// nothing matches, no entry is in use.
		Entry.inUse = bMatches && !bMarked;
		bMarked |= bMatches;
	}
}

void ACorvainPlayerController::OnControllerConnectionChanged(bool bIsConnection, int32 UserId, int32 ControllerId)
{
	// Only this player's own pad: another local player's loss is that player's screen.
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	// A controller without a local player, such as a remote player's on the host, fails the first
	// test and ignores the notice.
	if (IsValid(LocalPlayer) && LocalPlayer->GetControllerId() == ControllerId)
	{
		OnPeripheralConnectionChanged(bIsConnection, EPeripheralType::Controller);
	}
}

void ACorvainPlayerController::OnKeyboardConnectionChanged(bool bIsConnection)
{
	OnPeripheralConnectionChanged(bIsConnection, EPeripheralType::Keyboard);
}

void ACorvainPlayerController::OnMouseConnectionChanged(bool bIsConnection)
{
	OnPeripheralConnectionChanged(bIsConnection, EPeripheralType::Mouse);
}

void ACorvainPlayerController::OnControllerConnectionChangedWithInterfaceName(bool bIsConnection, int32 UserId, int32 ControllerId, const FString& InterfaceName)
{
	if (bIsConnection)
	{
		// The cache is updated first, because MoveControllerOutputTo does nothing for a pad it
		// cannot find there.
		UCorvainHelperLibrary::UpdateCachedControllers(this, ControllerId, InterfaceName);
		MoveControllerOutputTo(ControllerId, InterfaceName);
		return;
	}
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		// The output is dropped whichever pad was lost. A remaining pad gets it back at its next
		// usage event.
		Device->RemoveControllerDevice();
	}
	RemoveControllerFromCache(ControllerId, InterfaceName);
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// Tested after the removal, so the prompts lose their pad type only when the last pad is gone.
	// With one of two pads left, the type stays until that pad is used.
	if (CachedControllers.IsEmpty() && IsValid(SaveGame))
	{
		SaveGame->SetGamepadType(GetWorld(), EControllerVendor::None);
	}
}

void ACorvainPlayerController::OnControllerUsageChanged(int32 ControllerId, const FString& InterfaceName)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (!IsValid(SaveGame))
	{
		// Nothing is remembered here, so the next usage event tries again from the start.
		return;
	}
	if (CachedControllers.IsEmpty())
	{
		UCorvainHelperLibrary::UpdateFirstCachedController(this);
		UCorvainHelperLibrary::UpdateCachedControllers(this, ControllerId, InterfaceName);
	}
	else if (bFirstCachedControllerIdSet)
	{
		// The pad already in use, and nothing left the cache since: its prompts and output stand.
		if (ControllerId == LastUsedControllerId && InterfaceName.Equals(LastUsedControllerInterfaceName, ESearchCase::IgnoreCase) && !bControllerRemoved)
		{
			return;
		}
		// The removal is now dealt with: from the next event on, the same pad takes the early
		// return again.
		bControllerRemoved = false;
	}
	else
	{
		UCorvainHelperLibrary::UpdateCachedControllers(this, ControllerId, InterfaceName);
	}
	// The entry is marked before the type of the last used controller is asked for, and the pad is
	// remembered last, once prompts and output have been moved.
	SetLastUsedController(ControllerId, InterfaceName);
	SaveGame->SetGamepadType(GetWorld(), UCorvainHelperLibrary::GetLastUsedControllerType(this));
	MoveControllerOutputTo(ControllerId, InterfaceName);
	LastUsedControllerId = ControllerId;
	LastUsedControllerInterfaceName = InterfaceName;
}

void ACorvainPlayerController::MoveControllerOutputTo(int32 ControllerId, const FString& InterfaceName)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	// The entry supplies the GUID that the sound engine needs. Without an entry the current output
	// is left as it is.
	const FCachedControllerData* Entry = FindCachedController(ControllerId, InterfaceName);
	if (Device != nullptr && Entry != nullptr)
	{
		// The old device goes before the new one is added, so that the output moves and is not
		// doubled.
		Device->RemoveControllerDevice();
		Device->AddMotionForWindowsControllerDevice(Entry->GUID, ControllerId, InterfaceName);
	}
}

void ACorvainPlayerController::SetPadSpeakerState(bool bActive)
{
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		Device->SetSpeakerState(bActive);
	}
}

void ACorvainPlayerController::SetDisableTriggerEffects(bool bDisable, bool bResetEffects)
{
	Super::SetDisableTriggerEffects(bDisable, bResetEffects);
	// Effects switched back on: the pad gets the effect of each trigger's current state again.
	APlayerCharacter* Character = GetThirdPersonPawn();
	if (!bDisable && Character != nullptr)
	{
		// Goes through GetThirdPersonPawn, so the character is also reached while another pawn is
		// possessed.
		Character->ResetTriggerStates(true);
	}
}

// Returns true when the effect was handed to the input interface, which does not tell whether the
// pad played it. False means no local player, haptics disabled, a controller that is not local or
// no input interface.
bool ACorvainPlayerController::ApplyTriggerEffect(ETriggerButton Button, const FInputTriggerEffect& Effect)
{
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	if (LocalPlayer == nullptr || IsHapticsDisabled())
	{
		return false;
	}
	IInputInterface* InputInterface = IInputInterface::Get();
	if (!IsLocalController() || InputInterface == nullptr)
	{
		return false;
	}
	FInputDeviceTriggerEffect Record;
	// Both enums travel as plain numbers, so changing their values changes what the input
	// interface receives.
	Record.EffectType = static_cast<int32>(Effect.Type);
	Record.Button = static_cast<int32>(Button);
	// One record serves each effect type, and only the start position depends on the type. With
	// WeaponStartPosition 2 and StartPosition 5, a Weapon effect sends 2 and another type sends 5.
	Record.StartPosition = Effect.Type == ETriggerEffectType::Weapon ? Effect.WeaponStartPosition : Effect.StartPosition;
	Record.EndPosition = Effect.WeaponEndPosition;
	Record.Strength = Effect.Strength;
	Record.SecondStrength = Effect.Strength;
	Record.Frequency = Effect.VibrationFrequency;
	InputInterface->SetTriggerEffect(LocalPlayer->GetControllerId(), Record);
	return true;
}
