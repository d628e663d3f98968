// The collectible's collection: the policies, meta-modifiers and a client's collect checked.
#include "Game/Components/CollectibleBase.h"

#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/SuckSourceComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableCore.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/Controller.h"

namespace
{
	// A character without a health component counts as alive; a null or dying object does not.
	bool IsAliveCollector(const APlayerCharacter* Collector)
	{
		const UHealthComponent* Health = IsValid(Collector) ? Collector->GetHealthComponent() : nullptr;
		return IsValid(Collector) && (Health == nullptr || Health->IsAlive());
	}

	FString PositionAttribute(const FVector& Position)
	{
		// Coordinates are rounded to whole units: (120.4, -35, 88) gives
		// "float:x":120,"float:y":-35,"float:z":88, without surrounding braces.
		return FString::Printf(TEXT("\"float:x\":%.0f,\"float:y\":%.0f,\"float:z\":%.0f"), Position.X, Position.Y, Position.Z);
	}
}

// ---- Tests

bool ACollectibleBase::IsUserPolicySatisfied(const APlayerCharacter* Collector) const
{
	if (!IsValid(Collector))
	{
		return false;
	}
	switch (UserPolicy)
	{
	case ECollectibleUserPolicy::Everybody:
		return true;
	case ECollectibleUserPolicy::Specific_Server:
		// Compares two facts so that it holds on both peers for a replicated pickup. On the host,
		// its own character gives true == true and passes, the client's gives true == false and
		// fails. On the client, the host's character gives false == false and passes, its own
		// gives false == true and fails.
		return HasAuthority() == Collector->IsLocallyControlled();
	case ECollectibleUserPolicy::Specific_Client:
		// Off the client, the pickup must also be replicated, since otherwise the client has no
		// copy of this one to collect.
		return Collector->IsClient() && (GetNetMode() == NM_Client || GetIsReplicated());
	default:
		return false;
	}
}

bool ACollectibleBase::IsCollectAllowedByMetaModifiers(const APlayerCharacter* Collector) const
{
	if (!IsAliveCollector(Collector))
	{
		return false;
	}
	const UMetaModifierConnectionComponent* Connection = Collector->GetMetaModifierConnection();
	TArray<UMetaModifierComponent*> Modifiers;
	Connection->GetConnectedMetaModifiers(Modifiers);
	for (const UMetaModifierComponent* Modifier : Modifiers)
	{
		const UClass* Disabled = IsValid(Modifier) ? Modifier->DisableCollectClass.Get() : nullptr;
		// A modifier bans a class together with its subclasses: one that names ACollectibleBase
		// bans every pickup, one that names a single subclass leaves the others alone. An unset
		// class bans nothing.
		if (Disabled != nullptr && Disabled->IsChildOf(AActor::StaticClass()) && GetClass()->IsChildOf(Disabled))
		{
			return false;
		}
	}
	return true;
}

bool ACollectibleBase::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	// The cheap state tests come first. A pending interaction blocks the pickup just as a finished
	// collection does.
	if (bIsCollected || bInteractionPending || !IsDiscovered())
	{
		return false;
	}
	// Both tests refuse a null collector, so the jump test below can use the pointer. The first
	// one also refuses a dead collector.
	if (!IsCollectAllowedByMetaModifiers(Collector) || !IsUserPolicySatisfied(Collector))
	{
		return false;
	}
	// While the collector holds jump only what its attraction brought to it is taken.
	return bCollectOnCollision || !Collector->bPressedJump || (IsValid(SuckSourceComp) && SuckSourceComp->IsAtSucker());
}

void ACollectibleBase::ConnectMetaModifiersToCollector(APlayerCharacter* Collector)
{
	UMetaModifierOwnerComponent* Owner = IsValid(Collector) ? Collector->GetMetaModifierOwner() : nullptr;
	if (Owner == nullptr)
	{
		return;
	}
	TArray<UMetaModifierBaseComponent*> Modifiers;
	GetComponents(Modifiers);
	// The modifiers are copied onto the collector's component, so their effect does not depend on
	// this pickup, which soon goes back to the pool.
	for (const UMetaModifierBaseComponent* Modifier : Modifiers)
	{
		Owner->CopyMetaModifierSubclassProperties(Modifier);
	}
}

const TCHAR* ACollectibleBase::FindClientCollectRefusal(APlayerCharacter* Collector, const APawn* SenderPawn)
{
	// Comparing with the sender's pawn keeps a client from collecting for someone else. A null
	// sender pawn is refused as well, because the valid collector cannot equal it.
	if (!IsValid(Collector) || Collector != SenderPawn)
	{
		return TEXT("the collector is not the sender's own pawn");
	}
	// CanBeCollected would normally refuse a dead collector too; testing it first gives the
	// refusal its own text.
	if (!IsAliveCollector(Collector))
	{
		return TEXT("the collector is not alive");
	}
	if (!CanBeCollected(Collector))
	{
		return TEXT("the pickup may not be collected by it now");
	}
	const UCapsuleComponent* Capsule = Collector->GetCapsuleComponent();
	if (!InteractableChecks::IsWithinReach(CollectorDetector, Capsule, UInteractionManagerComponent::ClientReachSlack))
	{
		return TEXT("the collector is out of the pickup's reach");
	}
	return nullptr;
}

// ---- Collection

void ACollectibleBase::Collect(APlayerCharacter* Collector, bool bManually)
{
	// The client changes nothing locally: it only asks, and the outcome comes back through
	// MulticastCollect. Without a relay the request is dropped and the pickup stays collectable.
	if (GetIsReplicated() && GetNetMode() == NM_Client)
	{
		if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
		{
			Relay->ServerCollectibleProcessCollect(this, Collector, bManually);
		}
		return;
	}
	ProcessCollect(Collector, bManually);
}

void ACollectibleBase::ProcessCollect(APlayerCharacter* Collector, bool bManually)
{
	// Must be read before the flag is set further down; read afterwards, no collection would ever
	// count as the first.
	const bool bFirstCollect = !UCorvainGameplayStatics::GetPersistentGameplayFlag(this, CollectedTag);
	if (bIsCollected)
	{
		return;
	}
	// Set before any hook or broadcast runs, so a handler that calls back into a collect is
	// stopped by the test above. It also starts the removal countdown.
	SetIsCollected(true);
	const bool bReplicated = GetIsReplicated();
	// A proxy has no authority over the pickup, so it reports the new state to the host through
	// the relay.
	if (GetLocalRole() == ROLE_SimulatedProxy)
	{
		if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
		{
			Relay->ServerSetItemIsCollected(this, true);
		}
	}
	UCorvainGameplayStatics::SetPersistentGameplayFlag(this, CollectedTag, bReplicated, bReplicated);
	SendAnalyticsEvent(Collector);
	// Stays off until PoolBeginPlay, when the actor starts a new life.
	DespawnableActorComponent->DisableSerializationCalls(true);
	// The multicast also runs on the host, so each branch reaches NotifyCollected once on this
	// peer. An unreplicated pickup has no other peer to tell.
	bReplicated ? MulticastCollect(Collector, bManually, bFirstCollect) : NotifyCollected(Collector, bManually, bFirstCollect);
	// Sends the actor's replicated state soon rather than at its next regular update, which may be
	// late at a low update rate.
	ForceNetUpdate();
}

void ACollectibleBase::MulticastCollect_Implementation(APlayerCharacter* Collector, bool bManually, bool bFirstCollect)
{
	NotifyCollected(Collector, bManually, bFirstCollect);
}

void ACollectibleBase::NotifyCollected(APlayerCharacter* Collector, bool bManually, bool bFirstCollect)
{
	const bool bCollector = IsValid(Collector);
	// The collector is locally controlled on one peer only, so the stats count a collection once
	// although this runs on all peers. Dropped pickups are left out, so dropping and picking up
	// again does not raise the count.
	if (bStatsUpdate && !bDropped && bCollector && Collector->IsLocallyControlled())
	{
		UCorvainGameplayStatics::UpdateThingStats(this, 1, ESavePriority::Low);
	}
	// Gameplay results belong to the peer that decided the collection; clients of a replicated
	// pickup skip to the collector's broadcast and the visuals. The order is fixed: OnCollected,
	// then the first-collection hooks, then OnCollect, so listeners of OnCollect find the first
	// two done.
	if (HasAuthority() || !GetIsReplicated())
	{
		OnCollected(Collector, bManually);
		if (bFirstCollect)
		{
			FirstCollection(Collector);
			OnFirstCollect.Broadcast(this, Collector);
		}
		OnCollect.Broadcast(this, Collector);
	}
	if (bCollector)
	{
		Collector->OnItemCollected.Broadcast(this, bManually);
	}
	CollectedVisuals(Collector, bManually);
}

void ACollectibleBase::TryAutoCollect(APlayerCharacter* Collector)
{
	// An active fly-out holds off the automatic collect unless bCollectableDuringFlyOut is set.
	const bool bFlyOutAllows = !FlyOutComp->IsActive() || bCollectableDuringFlyOut;
	// The policy is tested here as well because CanBeCollected can be overridden in Blueprint, and
	// such an override need not repeat the test.
	if (!bIsCollected && bFlyOutAllows && IsUserPolicySatisfied(Collector) && CanBeCollected(Collector))
	{
		Collect(Collector, false);
	}
}

void ACollectibleBase::ForceCollect(APlayerCharacter* Collector)
{
	// Switched off before the collect, so the pickup is already out of the world when the hooks
	// run. Destroy follows in the same call, so the CollectionTimer is not waited out.
	SetActorEnableCollision(false);
	SetActorHiddenInGame(true);
	Collect(Collector, true);
	// The multicast just sent may not arrive before the actor is gone on the other peer.
	Destroy();
}

void ACollectibleBase::SendAnalyticsEvent(APlayerCharacter* Collector)
{
	SendItemCollectedEvent(Collector, false, false);
}

// Subclasses call this from their SendAnalyticsEvent override with their own weapon flags. The
// leading :: on the send below is needed: the bare name would find the class's member and not the
// global function. Without a valid collector the world position is reported as zero.
void ACollectibleBase::SendItemCollectedEvent(APlayerCharacter* Collector, bool bMainWeapon, bool bMeleeWeapon)
{
	const USceneComponent* Root = IsValid(Collector) ? Collector->GetRootComponent() : nullptr;
	const FVector WorldPosition = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	FString Level;
	FVector LevelPosition;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Collector, -1, Level, LevelPosition);
	::SendAnalyticsEvent(TEXT("item_collected"), TEXT("item_type"), GetClass()->GetName(), TEXT("item_name"), DisplayName.ToString(), TEXT("bool:is_main_weapon"), bMainWeapon,
		TEXT("bool:is_sub_weapon"), false, TEXT("bool:is_melee_weapon"), bMeleeWeapon, TEXT("{}:world_pos"), PositionAttribute(WorldPosition), TEXT("level"), Level,
		TEXT("{}:level_pos"), PositionAttribute(LevelPosition));
}

// ---- Detector handlers

void ACollectibleBase::OnCollectibleInteract_Implementation(AController* InteractingController)
{
	// These pickups are taken when the player comes into range, through
	// OnCollectibleBecomeInteractable, so the interact key does nothing to them.
	if (bCollectOnCollision)
	{
		return;
	}
	APlayerCharacter* Collector = InteractingController != nullptr ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (Collector != nullptr && CanBeCollected(Collector))
	{
		Collect(Collector, true);
		return;
	}
	// A refused collect refuses the interaction, so a waiting client is told and waits no longer.
	CollectorDetector->RejectInteraction();
}

void ACollectibleBase::OnCollectibleBecomeInteractable_Implementation(AController* InteractingController)
{
	// The counterpart of the interact handler: only bCollectOnCollision pickups go on. One that
	// shows a label is not taken before it is discovered.
	if (!bCollectOnCollision || !IsValid(InteractingController) || (bShowLabel && !IsDiscovered()))
	{
		return;
	}
	APlayerCharacter* Collector = Cast<APlayerCharacter>(InteractingController->GetPawn());
	if (IsValid(Collector))
	{
		TryAutoCollect(Collector);
	}
}

void ACollectibleBase::OnCollectibleWantsFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	// Rejecting the focus keeps the pickup from becoming the player's current target when it is
	// taken, about to be taken, collected by touch or has no label to show.
	if (bIsCollected || bInteractionPending || bCollectOnCollision || !bShowLabel)
	{
		CollectorDetector->RejectInteraction();
	}
}

void ACollectibleBase::OnCollectibleGetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController)
{
	// A CollectionDelay of 0 leaves the detector's own delay as it is; it does not clear it.
	if (!bCollectOnCollision && CollectionDelay > 0.f)
	{
		CollectorDetector->InteractionDelay = CollectionDelay;
	}
}

void ACollectibleBase::HandleGetInteractArgs(AController* InteractingController)
{
	APlayerCharacter* Collector = InteractingController != nullptr ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	FInteractionArgs Args;
	Args.bPromptOverride = 1;
	Args.Prompt = bIsCollected ? FText::GetEmpty() : TextPrompt;
	// bNeverBlockPrimaryInteract gives the mode None even when the collect would be refused; the
	// prompt below may still name the refusal. A null collector fails CanBeCollected and so is
	// normally Blocked.
	Args.Mode = CanBeCollected(Collector) || bNeverBlockPrimaryInteract ? EInteractionMode::None : EInteractionMode::Blocked;
	// Asked every tick for the focused pickup: the refusal texts are made once.
	static const FText OtherPlayerOnly = NSLOCTEXT("Interactables", "ConditionNetRole.OnlyForOtherMarova", "ONLY FOR OTHER MAROVA");
	static const FText CannotCollect = NSLOCTEXT("ArtefactCollectible", "PromptBad", "CANNOT COLLECT THIS");
	// The first matching reason wins: wrong player, then a banning modifier or dead collector,
	// then whatever a subclass writes in UpdateBlockedPrompt. A null collector ends in the first
	// case.
	if (!IsUserPolicySatisfied(Collector))
	{
		Args.Prompt = OtherPlayerOnly;
	}
	else if (!IsCollectAllowedByMetaModifiers(Collector))
	{
		Args.Prompt = CannotCollect;
	}
	else if (Args.Mode == EInteractionMode::Blocked)
	{
		UpdateBlockedPrompt(Collector, Args.Prompt);
	}
	CollectorDetector->InjectInteractArgs(Args, Args.Mode != EInteractionMode::Blocked);
}
