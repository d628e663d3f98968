// The relay's calls for its player's own machine: damage from a descriptor, clarity, money and
// keys, a press of interact, and the multiplayer flag cheats' per-machine flags.
#include "Game/Social/ServerRelay.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "TimerManager.h"
#include "UObject/Enum.h"

namespace
{
	// The result is also null when the character exists but has no inventory yet, so callers need
	// a single null test for both cases.
	UInventory* FindLocalInventory(const UObject* WorldContext)
	{
		const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(WorldContext, 0);
		return IsValid(Player) ? Player->Inventory : nullptr;
	}
}

// Applies damage that was decided elsewhere, but only to a pawn controlled on this machine, and
// only after the amount has been checked.
void AServerRelay::ClientApplyDamage_Implementation(AActor* DamageTarget, UActorComponent* DamageSourceComponent, const FCorvainDamageDescriptor& DamageDescriptor)
{
	// The cast gives null for a missing target and for an actor that is no pawn, so both are
	// refused along with pawns another machine controls.
	const APawn* Pawn = Cast<APawn>(DamageTarget);
	if (!IsValid(Pawn) || !Pawn->IsLocallyControlled())
	{
		WarnOfRefusedCall(RefusedClientDamageWarning, TEXT("ClientApplyDamage"), TEXT("the target is not a character this machine controls"));
		return;
	}
	// The finite test is needed beside the comparison: NaN < 0 is false, so NaN would otherwise
	// pass as an amount. 0 is accepted, -5 and infinity are refused.
	if (!FMath::IsFinite(DamageDescriptor.Damage) || DamageDescriptor.Damage < 0.f)
	{
		WarnOfRefusedCall(RefusedClientDamageWarning, TEXT("ClientApplyDamage"), TEXT("the damage is not a finite amount of 0 or more"));
		return;
	}
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(DamageTarget, DamageSourceComponent, DamageDescriptor);
}

void AServerRelay::Client_AdjustClarity_Implementation(float Value)
{
	if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		Social->AdjustClarity(Value);
	}
}

void AServerRelay::ClientSetClarity_Implementation(int32 Value)
{
	if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		// A float holds whole numbers exactly up to 16,777,216; a larger value may be rounded by
		// the cast.
		Social->SetClarity(static_cast<float>(Value));
	}
}

void AServerRelay::ClientModifyMoney_Implementation(int32 Value)
{
	UInventory* Inventory = FindLocalInventory(this);
	if (Inventory == nullptr)
	{
		return;
	}
	// The sign picks the operation, and the inventory is handed a positive amount: -30 becomes
	// TryRemoveMoney(30), 30 becomes AddMoney(30). Zero takes the AddMoney path.
	if (Value < 0)
	{
		// The most negative value has no positive counterpart: nothing holds that much.
		if (Value != MIN_int32)
		{
			Inventory->TryRemoveMoney(-Value);
		}
		return;
	}
	Inventory->AddMoney(Value);
}

void AServerRelay::ClientModifyKeys_Implementation(const FString& KeyType, int32 Value)
{
	const int64 Found = StaticEnum<EInventoryKeyType>()->GetValueByNameString(KeyType);
	// An unknown name gives INDEX_NONE. The upper bound is needed as well, because _COUNT_ is
	// itself an enumerator and no kind of key, so a value that resolves to it must not reach the
	// inventory.
	if (Found == INDEX_NONE || Found < 0 || Found >= static_cast<int64>(EInventoryKeyType::_COUNT_))
	{
		return;
	}
	if (UInventory* Inventory = FindLocalInventory(this))
	{
		Inventory->ModifyKeys(static_cast<EInventoryKeyType>(Found), Value);
	}
}

void AServerRelay::Client_Interact_Implementation()
{
	// Goes by the relay's owner rather than by local player 0, so the press acts for the player
	// this relay belongs to and does nothing on a machine where that player is not local.
	const APlayerController* Owner = Cast<APlayerController>(GetOwner());
	const APawn* Pawn = IsValid(Owner) && Owner->IsLocalController() ? Owner->GetPawn() : nullptr;
	UInteractionManagerComponent* Interaction = IsValid(Pawn) ? Pawn->FindComponentByClass<UInteractionManagerComponent>() : nullptr;
	if (Interaction == nullptr)
	{
		return;
	}
	// Stands for a short tap: the press happens now, the matching release on the next tick.
	// Without the release the interaction would be left with its button held down.
	Interaction->LocalDoInteract(true, EInteractMode::Primary);
	// The component can be destroyed before the next tick, for example with its pawn. The weak
	// pointer then yields null and the release is dropped.
	const TWeakObjectPtr<UInteractionManagerComponent> Weak(Interaction);
	GetWorld()->GetTimerManager().SetTimerForNextTick([Weak] {
		if (UInteractionManagerComponent* Still = Weak.Get())
		{
			Still->LocalDoInteract(false, EInteractMode::Primary);
		}
	});
}

void AServerRelay::Multicast_SetPersistentFlag_Implementation(FName Flag, bool bClear, bool bServer, bool bClient)
{
	// The same body runs on the host and on clients, and this value decides both whether to
	// forward and which of the two flags applies.
	const bool bHost = GetNetMode() != NM_Client;
	if (bHost)
	{
		// Sent before the host's own early return, so the clients are told even when bServer is
		// false. Clients never forward, so Client_SetPersistentFlag can call this body without
		// starting a loop.
		ForEachOtherRemoteRelay([&](AServerRelay& Relay) { Relay.Client_SetPersistentFlag(Flag, bClear, bServer, bClient); });
	}
	// With bServer true and bClient false the host goes on and each client returns here; with both
	// true every machine that gets the call changes the flag.
	if (bHost ? !bServer : !bClient)
	{
		return;
	}
	if (bClear)
	{
		UCorvainGameplayStatics::ClearPersistentGameplayFlag(this, Flag, false, false);
	}
	else
	{
		UCorvainGameplayStatics::SetPersistentGameplayFlag(this, Flag, false, false);
	}
}

void AServerRelay::Client_SetPersistentFlag_Implementation(FName Flag, bool bClear, bool bServer, bool bClient)
{
	Multicast_SetPersistentFlag_Implementation(Flag, bClear, bServer, bClient);
}
