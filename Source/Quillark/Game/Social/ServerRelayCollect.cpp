// The server relay's collect calls.
#include "ServerRelay.h"

#include "Engine/NetDriver.h"
#include "EngineUtils.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Pickups/WeaponCollectible.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

// Decides on the host whether a player's request to collect, swap, spawn or discover something is
// carried out. FindRemoteCallSender tells a call that came from a remote client from one the host
// made itself, and the host's own calls go on to the object without the client checks. A client's
// call must first pass the object's own refusal test or a distance check, and a refusal is logged
// at a limited rate and dropped. The collect calls share AcceptsCollectFromClient for this. A
// weapon request is first matched to a pickup that exists on the host, so that the host's data and
// not the client's decides what is handed over.
DEFINE_LOG_CATEGORY_STATIC(LogRelayCollect, Log, All);

// Answers whether a collect call may go on, and logs the reason when it may not. Collectible must
// be valid, since it is used without a test; the callers check it first.
bool AServerRelay::AcceptsCollectFromClient(ACollectibleBase* Collectible, APlayerCharacter* Collector, const TCHAR* Call)
{
	if (UNetDriver::FindRemoteCallSender(this, Call) == nullptr)
	{
		return true;
	}
	const APlayerController* Owner = Cast<APlayerController>(GetOwner());
	// Null means no objection, any text is the reason for the refusal. The collector named by the
	// call is judged together with the pawn the relay's owner really plays, and a relay without an
	// owning player is refused outright.
	const TCHAR* Refusal = Owner != nullptr ? Collectible->FindClientCollectRefusal(Collector, Owner->GetPawn()) : TEXT("the relay has no owning player");
	if (Refusal == nullptr)
	{
		return true;
	}
	// Real time keeps running while the game is paused, so the limit on the log does not stall
	// with it.
	UE_LOG_RATE_LIMITED(RefusedCollectWarning, UGameplayStatics::GetRealTimeSeconds(this), LogRelayCollect, TEXT("%s of %s dropped on %s: %s"), Call, *Collectible->GetName(), *GetName(), Refusal);
	return false;
}

void AServerRelay::ServerCollectibleProcessCollect_Implementation(ACollectibleBase* Collectible, APlayerCharacter* Collector, bool bManually)
{
	if (IsValid(Collectible) && AcceptsCollectFromClient(Collectible, Collector, TEXT("ServerCollectibleProcessCollect")))
	{
		Collectible->ProcessCollect(Collector, bManually);
	}
}

// The host's call writes the flag as given. A client's call never writes it directly: true is
// turned into an ordinary collect by its own pawn, false is refused.
void AServerRelay::ServerSetItemIsCollected_Implementation(ACollectibleBase* Collectible, bool bIsCollected)
{
	if (!IsValid(Collectible))
	{
		return;
	}
	if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerSetItemIsCollected")) == nullptr)
	{
		Collectible->SetIsCollected(bIsCollected);
		return;
	}
	const APlayerController* Owner = Cast<APlayerController>(GetOwner());
	// The call carries no collector, so the pawn of the relay's owner is used. It can be null here
	// and is then left to the collectible's refusal test.
	APlayerCharacter* Collector = Owner != nullptr ? Cast<APlayerCharacter>(Owner->GetPawn()) : nullptr;
	if (!bIsCollected)
	{
		UE_LOG_RATE_LIMITED(RefusedCollectWarning, UGameplayStatics::GetRealTimeSeconds(this), LogRelayCollect, TEXT("ServerSetItemIsCollected of %s dropped on %s: a client cannot uncollect a pickup"),
			*Collectible->GetName(), *GetName());
		return;
	}
	if (AcceptsCollectFromClient(Collectible, Collector, TEXT("ServerSetItemIsCollected")))
	{
		// Goes through ProcessCollect instead of SetIsCollected, so that a client's request takes
		// the same path as ServerCollectibleProcessCollect. False marks it as not collected by
		// hand.
		Collectible->ProcessCollect(Collector, false);
	}
}

// ---- Weapon pickups

AWeaponCollectible* AServerRelay::FindNamedWeaponPickup(APlayerWeapon* WeaponObject, TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& WeaponSpawnArgs,
	const TArray<FWeaponCollectibleMetaModifier>& WeaponMods, APlayerCharacter* Collector) const
{
	// A weapon that already exists as an object is found through its owner, with no search. The
	// pickup must still hold that very weapon and be uncollected; otherwise the result is null,
	// even if another pickup would match by class.
	if (IsValid(WeaponObject))
	{
		AWeaponCollectible* Holder = Cast<AWeaponCollectible>(WeaponObject->GetOwner());
		return IsValid(Holder) && Holder->WeaponObject == WeaponObject && !Holder->IsCollected() ? Holder : nullptr;
	}
	AWeaponCollectible* Named = nullptr;
	for (TActorIterator<AWeaponCollectible> It(GetWorld()); It; ++It)
	{
		AWeaponCollectible* Pickup = *It;
		// Without an object the weapon is known only by its description, so class, spawn arguments
		// and modifiers must all be equal. Several pickups can match.
		if (!IsValid(Pickup) || Pickup->IsCollected() || Pickup->WeaponClass != WeaponClass || Pickup->WeaponSpawnArgs != WeaponSpawnArgs || Pickup->MetaModifiers != WeaponMods)
		{
			continue;
		}
		// The collector stands in for both the named player and the caller's pawn, which are the
		// same in this call. The first match it may take ends the search.
		if (Pickup->FindClientCollectRefusal(Collector, Collector) == nullptr)
		{
			return Pickup;
		}
		// Remembers the first match that was refused. If A and B are refused and C is not, C is
		// returned; without C the result is A, and the caller's own check can then log why A was
		// refused instead of reporting that no pickup exists.
		Named = Named != nullptr ? Named : Pickup;
	}
	return Named;
}

void AServerRelay::ServerCollectWeaponCollectible_Implementation(APlayerWeapon* WeaponObject, TSubclassOf<APlayerWeapon> WeaponClass,
	const TArray<FSpawnArg>& WeaponSpawnArgs, const TArray<FWeaponCollectibleMetaModifier>& WeaponMods)
{
	// The player is taken from the relay's caller and not from the arguments, so a weapon can be
	// collected only for the player who asks.
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetCallerPawn());
	if (Player == nullptr || !IsValid(Cast<ACorvainPlayerController>(GetOwner())))
	{
		return;
	}
	const TCHAR* Call = TEXT("ServerCollectWeaponCollectible");
	if (UNetDriver::FindRemoteCallSender(this, Call) == nullptr)
	{
		// The host's own call is swapped exactly as described, without a search for a pickup.
		Player->SwapWeapon(WeaponObject, WeaponClass, WeaponSpawnArgs, WeaponMods);
		return;
	}
	AWeaponCollectible* Pickup = FindNamedWeaponPickup(WeaponObject, WeaponClass, WeaponSpawnArgs, WeaponMods, Player);
	if (Pickup == nullptr)
	{
		UE_LOG_RATE_LIMITED(RefusedCollectWarning, UGameplayStatics::GetRealTimeSeconds(this), LogRelayCollect, TEXT("%s of %s dropped on %s: no uncollected weapon pickup of the host holds that weapon"), Call,
			*GetNameSafe(IsValid(WeaponObject) ? static_cast<const UObject*>(WeaponObject) : WeaponClass.Get()), *GetName());
		return;
	}
	// What the host's pickup holds is swapped, whatever else the call names.
	if (AcceptsCollectFromClient(Pickup, Player, Call))
	{
		Pickup->ProcessCollect(Player, true);
	}
}

void AServerRelay::ServerTrySpawnWeaponObject_Implementation(AWeaponCollectible* WeaponCollectible, APlayerCharacter* DiscoveredPlayer)
{
	if (!IsValid(WeaponCollectible))
	{
		return;
	}
	const TCHAR* Call = TEXT("ServerTrySpawnWeaponObject");
	if (UNetDriver::FindRemoteCallSender(this, Call) != nullptr)
	{
		// The refusal test compares the named player with the caller's pawn and is asked only for
		// a client's call; null lets the spawn go on.
		if (const TCHAR* Refusal = WeaponCollectible->FindClientSpawnRequestRefusal(DiscoveredPlayer, GetCallerPawn()))
		{
			WarnOfRefusedCall(RefusedWeaponSpawnWarning, Call, Refusal);
			return;
		}
	}
	WeaponCollectible->TrySpawnWeaponObject(DiscoveredPlayer);
}

// ---- Discoveries

void AServerRelay::ServerSetItemDiscovered_Implementation(UDiscoverableComponent* DiscoverableComponent, bool bIsDiscovered)
{
	if (!IsValid(DiscoverableComponent))
	{
		return;
	}
	const TCHAR* Call = TEXT("ServerSetItemDiscovered");
	if (UNetDriver::FindRemoteCallSender(this, Call) != nullptr)
	{
		const APawn* Pawn = GetCallerPawn();
		const UInteractionManagerComponent* Manager = UInteractionManagerComponent::TryGetInteractionManager(Pawn);
		const AActor* Owner = DiscoverableComponent->GetOwner();
		// A pawn without an interaction manager gets a radius of 0, which leaves it practically
		// nothing to discover.
		const float Radius = Manager != nullptr ? Manager->DiscoveryRadius : 0.f;
		// The null tests stand before the distance because it reads both locations. The limit
		// itself is included: with a radius of 300 an object 300 units away is accepted, one at
		// 301 is refused.
		if (!bIsDiscovered || Owner == nullptr || Pawn == nullptr || FVector::Dist(Owner->GetActorLocation(), Pawn->GetActorLocation()) > Radius)
		{
			WarnOfRefusedCall(RefusedDiscoveryWarning, Call,
				bIsDiscovered ? TEXT("the discoverable is beyond its player's discovery radius") : TEXT("a client cannot undiscover an object"));
			return;
		}
	}
	DiscoverableComponent->SetDiscovered(bIsDiscovered);
}
