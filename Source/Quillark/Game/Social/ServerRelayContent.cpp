// The relay's calls that only content sends: a temporary disable of an interactable, a
// component's destruction everywhere, the play mode of a character, an ability for every player,
// and an item collected for a player. From a client each acts only as the host would let its
// own player act; the host's own calls are taken as they come.
#include "Game/Social/ServerRelay.h"

#include "GameplayAbility.h"
#include "Components/ActorComponent.h"
#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableCore.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Loot/LootManager.h"
#include "Game/Loot/LootTable.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	// Tells whether a class is one of the listed ones or derives from one. Null entries match
	// nothing, and an empty list gives false, so a client is then refused everything the list
	// guards.
	bool IsOnList(const UClass* Class, TConstArrayView<UClass*> Classes)
	{
		for (const UClass* Listed : Classes)
		{
			if (Class != nullptr && Listed != nullptr && Class->IsChildOf(Listed))
			{
				return true;
			}
		}
		return false;
	}

	// Turns a typed class list into plain classes, so that IsOnList serves components and
	// abilities alike. The array is built anew on each call, and unset entries stay in it as null.
	template <typename T>
	TArray<UClass*> ToClasses(const TArray<TSubclassOf<T>>& Classes)
	{
		TArray<UClass*> Out;
		for (const TSubclassOf<T>& Class : Classes)
		{
			Out.Add(Class.Get());
		}
		return Out;
	}

	// True only for a pickup class that some loot entry names. Without a loot manager nothing can
	// be confirmed, so the answer is false.
	bool IsLootTableClass(const UObject* WorldContext, const UClass* Class)
	{
		const ULootManager* Loot = ULootManager::Get(WorldContext);
		if (Loot == nullptr || Class == nullptr || !Class->IsChildOf(ACollectibleBase::StaticClass()))
		{
			return false;
		}
		for (const auto& Entry : Loot->GetEntries())
		{
			// The class must be equal to the entry's, unlike in IsOnList: a class derived from a
			// listed pickup is not accepted.
			if (Entry.Value.IsValid() && Entry.Value->ActorClass.Get() == Class)
			{
				return true;
			}
		}
		return false;
	}

	bool IsAlive(const APlayerCharacter& Player)
	{
		return Player.GetHealthComponent()->IsAlive();
	}
}

// Looks at who sent the call being handled, not at who owns the relay, so a call the host makes on
// a client's relay is not taken for the client's.
bool AServerRelay::IsFromRemoteClient(const TCHAR* Call) const
{
	return UNetDriver::FindRemoteCallSender(this, Call) != nullptr;
}

void AServerRelay::ServerRequestDisable_Implementation(UInteractableComponent* Interactable)
{
	const TCHAR* Call = TEXT("ServerRequestDisable");
	if (IsFromRemoteClient(Call))
	{
		const ACharacter* Character = Cast<ACharacter>(GetCallerPawn());
		const UPrimitiveComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
		// Read only from a valid interactable; a null one leaves Volume null and is refused below
		// together with one that has no overlap volume.
		const UPrimitiveComponent* Volume = IsValid(Interactable) ? Interactable->OverlapComponent : nullptr;
		// The pawn must be a character, since its capsule is what is measured against the volume.
		// ClientReachSlack widens the reach, because the host's view of a client's position lags
		// behind the client's own.
		if (!IsValid(Interactable) || Capsule == nullptr || Volume == nullptr ||
			!InteractableChecks::IsWithinReach(Volume, Capsule, UInteractionManagerComponent::ClientReachSlack))
		{
			WarnOfRefusedCall(RefusedDisableWarning, Call, TEXT("the caller's pawn is not at the interactable"));
			return;
		}
	}
	// The host's call gets here even with an invalid interactable; the body that each machine runs
	// tests it again, which also covers a client where the reference does not resolve.
	MulticastRequestDisable(Interactable);
	ForEachOtherRemoteRelay([&](AServerRelay& Relay) { Relay.ClientRequestDisable(Interactable); });
}

void AServerRelay::MulticastRequestDisable_Implementation(UInteractableComponent* Interactable)
{
	if (IsValid(Interactable))
	{
		Interactable->RequestTemporaryDisable();
	}
}

void AServerRelay::ClientRequestDisable_Implementation(UInteractableComponent* Interactable)
{
	MulticastRequestDisable_Implementation(Interactable);
}

void AServerRelay::ServerDestroyComponent_Implementation(UActorComponent* ActorComponentToDestroy)
{
	const TCHAR* Call = TEXT("ServerDestroyComponent");
	// Must come before the list test, which reads the component's class.
	if (ActorComponentToDestroy == nullptr)
	{
		return;
	}
	// The list is built and searched only for a client's call, as the second half is not evaluated
	// for the host. A class derived from a listed one may be destroyed too.
	if (IsFromRemoteClient(Call) && !IsOnList(ActorComponentToDestroy->GetClass(), ToClasses(ClientDestroyableComponentClasses)))
	{
		WarnOfRefusedCall(RefusedDestroyWarning, Call, TEXT("the component's class is not one a client may destroy"));
		return;
	}
	MulticastDestroyComponent(ActorComponentToDestroy);
	ForEachOtherRemoteRelay([&](AServerRelay& Relay) { Relay.ClientDestroyComponent(ActorComponentToDestroy); });
}

void AServerRelay::MulticastDestroyComponent_Implementation(UActorComponent* ActorComponentToDestroy)
{
	if (ActorComponentToDestroy != nullptr)
	{
		// False means that components attached to this one are not moved up to take its place.
		ActorComponentToDestroy->DestroyComponent(false);
	}
}

void AServerRelay::ClientDestroyComponent_Implementation(UActorComponent* ActorComponentToDestroy)
{
	MulticastDestroyComponent_Implementation(ActorComponentToDestroy);
}

void AServerRelay::ServerSetTPPlayModeEnabled_Implementation(APlayerCharacter* PlayerCharacter, bool bNewEnabled)
{
	const TCHAR* Call = TEXT("ServerSetTPPlayModeEnabled");
	if (!IsValid(PlayerCharacter))
	{
		return;
	}
	// A client may switch only the character it plays, the host any valid one.
	if (IsFromRemoteClient(Call) && PlayerCharacter != GetCallerPawn())
	{
		WarnOfRefusedCall(RefusedPlayModeWarning, Call, TEXT("the character is not the caller's own pawn"));
		return;
	}
	PlayerCharacter->SetPlayModeActive(bNewEnabled);
}

// An ability that is not on the list is refused for a client before any player receives it, so
// there is no partial grant.
void AServerRelay::ServerGiveAbilityToAllPlayers_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level)
{
	const TCHAR* Call = TEXT("ServerGiveAbilityToAllPlayers");
	if (IsFromRemoteClient(Call) && !IsOnList(AbilityClass.Get(), ToClasses(ClientGrantableAbilityClasses)))
	{
		WarnOfRefusedCall(RefusedAbilityWarning, Call, TEXT("the ability is not one a client may give"));
		return;
	}
	// Goes through the characters in the world, not the controllers. A player without a character
	// at this moment gets nothing, and one who spawns later is not given the ability afterwards.
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		UCorvainGameplayStatics::PlayerGiveAbility(*It, AbilityClass, Level);
	}
}

void AServerRelay::ServerPlayerCollectActorOfClass_Implementation(APlayerCharacter* PlayerCharacter, TSubclassOf<AActor> ActorClass)
{
	const TCHAR* Call = TEXT("ServerPlayerCollectActorOfClass");
	if (IsFromRemoteClient(Call))
	{
		// The order matters: IsAlive reads the character's health component, so the character must
		// be known to be valid first. A dead player's request is refused even for its own pawn.
		if (!IsValid(PlayerCharacter) || PlayerCharacter != GetCallerPawn() || !IsAlive(*PlayerCharacter))
		{
			WarnOfRefusedCall(RefusedCollectClassWarning, Call, TEXT("the character is not the caller's own live pawn"));
			return;
		}
		// The parameter accepts any actor class, so a client's choice is narrowed here to the
		// pickups that the loot tables can give.
		if (!IsLootTableClass(this, ActorClass.Get()))
		{
			WarnOfRefusedCall(RefusedCollectClassWarning, Call, TEXT("the class is no pickup of the loot tables"));
			return;
		}
	}
	UCorvainGameplayStatics::PlayerCollectActorOfClass(PlayerCharacter, ActorClass);
}
