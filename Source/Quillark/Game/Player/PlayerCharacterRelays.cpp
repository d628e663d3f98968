// The player character's relays for items, consumables, interactions and trophies: the places
// where pickups, shops, doors, loot boxes and the social manager report to the character.

#include "Game/Player/PlayerCharacter.h"

#include "GameplayAbility.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/LevelObjects/LootBox.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"

namespace PlayerRelays
{
	// The consume ability of the pocket's select-and-consume input is known by its class name.
	const TCHAR* const ConsumeAbilityClassName = TEXT("GA_Consume_C");
	const FName ClarityTrophy(TEXT("GainClarity"));

	// Finds the ability by the name of its generated class, so renaming that Blueprint stops the
	// consume input without any error. The first match gets the input and ends the search; with no
	// match nothing happens.
	void ReportConsumeInput(APlayerCharacter& Player, UAbilitySystemComponent* AbilitySystem, bool bPressed)
	{
		if (!IsValid(AbilitySystem))
		{
			return;
		}
		for (const FGameplayAbilitySpec& Spec : AbilitySystem->GetActivatableAbilities())
		{
			if (Spec.Ability != nullptr && Spec.Ability->GetClass()->GetName() == ConsumeAbilityClassName)
			{
				// Press and release go to the same input id, so the ability gets both halves of
				// the input.
				bPressed ? AbilitySystem->AbilityLocalInputPressed(Spec.InputID) : AbilitySystem->AbilityLocalInputReleased(Spec.InputID);
				return;
			}
		}
	}
}

// ---- Items and consumables

void APlayerCharacter::BroadcastItemBought(UObject* Dealer, UClass* ItemClass, int32 Price)
{
	// Local listeners hear of it at once on the buying machine; a client then passes it on to the
	// server as well.
	OnItemBought.Broadcast(Dealer, ItemClass, Price);
	if (!HasAuthority())
	{
		NotifyServerItemBought(Dealer, ItemClass, Price);
	}
}

void APlayerCharacter::SetConsumableNominationActive(bool Value)
{
	if (UPocketsComponent* Pockets = FindComponentByClass<UPocketsComponent>())
	{
		Pockets->bConsumableCollectionNominationActive = Value;
	}
}

void APlayerCharacter::SelectAndConsume(UPocketsComponent* Pockets)
{
	PlayerRelays::ReportConsumeInput(*this, AbilitySystemComponent, true);
}

void APlayerCharacter::ConsumeReleased(UPocketsComponent* Pockets)
{
	PlayerRelays::ReportConsumeInput(*this, AbilitySystemComponent, false);
}

void APlayerCharacter::HandleMenuOpened()
{
	HUDMenuOpened(nullptr);
	if (UInteractionManagerComponent* Interaction = GetInteractionManager(false))
	{
		Interaction->LocalDoDiscover(false);
	}
}

// ---- Interaction animations

void APlayerCharacter::PlayerInteract(UObject* InteractingController, UObject* InteractTarget)
{
	AActor* Target = Cast<AActor>(InteractTarget);
	// The event can stem from another player's controller, so it must be this character's own. The
	// null test matters for a character without a controller: null would equal null and let the
	// event through.
	if (InteractingController == nullptr || InteractingController != GetController() || !IsValid(Target))
	{
		return;
	}
	// Sent for every valid target, before its kind is looked at, so it also fires for targets that
	// are neither door nor loot box.
	TryAltFireToggleExit.Broadcast();
	if (ADoor* Door = Cast<ADoor>(Target))
	{
		MulticastDoorUnlocked(Door, EInventoryKeyType::UNKNOWN);
	}
	else if (ALootBox* LootBox = Cast<ALootBox>(Target))
	{
		MulticastLootBoxOpened(LootBox);
	}
}

void APlayerCharacter::MulticastDoorUnlocked_Implementation(ADoor* Door, EInventoryKeyType Key)
{
	// The server plays a client's animation at the move in which the client played it.
	if (HasAuthority() && !IsLocallyControlled())
	{
		// Just the flag is kept, not the door or the key, and nothing is played here.
		bDoorUnlockPending = true;
		return;
	}
	bDoorUnlockPending = false;
	PlayDoorUnlocked(Door, Key);
}

// Splits like the door case: the server marks a client's character as pending, every other machine
// plays at once.
void APlayerCharacter::MulticastLootBoxOpened_Implementation(ALootBox* LootBox)
{
	if (HasAuthority() && !IsLocallyControlled())
	{
		bLootBoxOpenPending = true;
		return;
	}
	bLootBoxOpenPending = false;
	PlayLootBoxOpened(LootBox);
}

// Returns true only if the animation was started; a call while one is still marked active is
// refused and does not restart it.
bool APlayerCharacter::PlayDoorUnlocked(ADoor* Door, EInventoryKeyType Key)
{
	if (bDoorUnlockMontageActive || PlayerAnimInstance == nullptr)
	{
		return false;
	}
	PlayerAnimInstance->DoorUnlocked(Door, Key);
	bDoorUnlockMontageActive = true;
	// AddUnique, since the handler may still be bound from an earlier door; a plain second binding
	// would be a duplicate.
	PlayerAnimInstance->OnMontageEnded.AddUniqueDynamic(this, &APlayerCharacter::DoorUnlockedMontageEnded);
	return true;
}

bool APlayerCharacter::PlayLootBoxOpened(ALootBox* LootBox)
{
	// Has a flag of its own, so a running door animation does not refuse a loot box here.
	if (bLootBoxMontageActive || PlayerAnimInstance == nullptr)
	{
		return false;
	}
	PlayerAnimInstance->LootBoxOpened(LootBox);
	bLootBoxMontageActive = true;
	PlayerAnimInstance->OnMontageEnded.AddUniqueDynamic(this, &APlayerCharacter::LootBoxOpenedMontageEnded);
	return true;
}

// ---- Trophies

void APlayerCharacter::UnlockClarityTrophy()
{
	UnlockTrophy(PlayerRelays::ClarityTrophy, 100.f);
	UActivitiesManager::AchievementUnlocked(this, PlayerRelays::ClarityTrophy);
	// Once per character: the social manager raises its event again on every later gain.
	if (UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this))
	{
		// The object and the function must be the same pair that was bound, or the binding stays.
		SocialManager->OnUnlockClarityTrophy.RemoveDynamic(this, &APlayerCharacter::UnlockClarityTrophy);
	}
}
