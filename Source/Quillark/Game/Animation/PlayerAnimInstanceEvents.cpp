// The player anim instance's relay of the player's gameplay events to the animation.
#include "Game/Animation/PlayerAnimInstance.h"

#include "AbilitySystemComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerGun.h"

// Safe to repeat for the same player, because each binding is either added uniquely or checked
// first. The Blueprint events are bound directly where their parameters match; the weapon changes
// and the ability callbacks go through native handlers.
void UPlayerAnimInstance::BindPlayerEvents(APlayerCharacter& Player)
{
	Player.OnItemCollected.AddUniqueDynamic(this, &UPlayerAnimInstance::ItemCollected);
	Player.OnImmobilizedStateChanged.AddUniqueDynamic(this, &UPlayerAnimInstance::ImmobilizingHazardStateChanged);
	Player.OnWeaponFired.AddUniqueDynamic(this, &UPlayerAnimInstance::WeaponFired);
	Player.OnPlayerLanded.AddUniqueDynamic(this, &UPlayerAnimInstance::PlayerLanded);
	Player.OnMainWeaponChanged.AddUniqueDynamic(this, &UPlayerAnimInstance::OnPlayerMainWeaponChanged);
	Player.OnSelectedGunChanged.AddUniqueDynamic(this, &UPlayerAnimInstance::OnPlayerSelectedGunChanged);
	UPlayerFellOutOfWorldComponent* FellOut = Player.FindComponentByClass<UPlayerFellOutOfWorldComponent>();
	// A missing component is reported and costs only these two events; the bindings below are
	// still made.
	if (ensureMsgf(FellOut != nullptr, TEXT("The player %s has no fell-out-of-world component, which its constructor makes"), *Player.GetName()))
	{
		FellOut->OnFellOutOfWorldTeleported.AddUniqueDynamic(this, &UPlayerAnimInstance::FellOutOfWorldTeleported);
		FellOut->OnFellOutOfWorldComplete.AddUniqueDynamic(this, &UPlayerAnimInstance::FellOutOfWorldCompleted);
	}
	// Used without a null check, so the dash component must exist before RegisterOwner is called.
	Player.DashAbilityComponent->OnDashStart.AddUniqueDynamic(this, &UPlayerAnimInstance::DashStarted);
	Player.DashAbilityComponent->OnDashStop.AddUniqueDynamic(this, &UPlayerAnimInstance::DashStopped);
	if (UAbilitySystemComponent* Abilities = Player.GetAbilitySystemComponent())
	{
		// These are native delegates without a unique add, so the check stands in for it. It asks
		// about the whole object: a second handler of this instance on the same delegate would be
		// skipped too.
		if (!Abilities->AbilityActivatedCallbacks.IsBoundToObject(this))
		{
			Abilities->AbilityActivatedCallbacks.AddUObject(this, &UPlayerAnimInstance::AbilityActivatedCallback);
		}
		if (!Abilities->OnAbilityEnded.IsBoundToObject(this))
		{
			Abilities->OnAbilityEnded.AddUObject(this, &UPlayerAnimInstance::AbilityEndedCallback);
		}
	}
}

// Moves the reload subscription from the old gun to the new one, so a gun that is no longer the
// main weapon stops reporting. Either may be null, as when the first gun arrives or the last one
// goes. If both are the same gun, removing before adding still leaves it bound once.
void UPlayerAnimInstance::OnPlayerMainWeaponChanged(APlayerGun* NewMainWeapon, APlayerGun* OldMainWeapon)
{
	if (IsValid(OldMainWeapon))
	{
		OldMainWeapon->OnReloadMinigameSuccess.RemoveDynamic(this, &UPlayerAnimInstance::HandleReloadMinigameSuccess);
	}
	if (IsValid(NewMainWeapon))
	{
		NewMainWeapon->OnReloadMinigameSuccess.AddUniqueDynamic(this, &UPlayerAnimInstance::HandleReloadMinigameSuccess);
	}
	ChangeMainWeapon(NewMainWeapon, OldMainWeapon);
}

void UPlayerAnimInstance::OnPlayerSelectedGunChanged(APlayerGun* NewWeapon, APlayerGun* OldWeapon)
{
	ChangeSelectedGun(NewWeapon, OldWeapon);
}

// The gun's event carries no weapon, so the animation is given the player's current gun at the
// moment of the call, or null without a player.
void UPlayerAnimInstance::HandleReloadMinigameSuccess()
{
	ReloadMinigameSuccess(PlayerCharacter != nullptr ? PlayerCharacter->CurrentGun : nullptr);
}

void UPlayerAnimInstance::AbilityActivatedCallback(UGameplayAbility* Ability)
{
	AbilityActivated(Ability);
}

void UPlayerAnimInstance::AbilityEndedCallback(const FAbilityEndedData& Data)
{
	AbilityEnded(Data.AbilityThatEnded, Data.bWasCancelled);
}
