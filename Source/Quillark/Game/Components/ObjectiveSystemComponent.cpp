/*
 * Manages a player's list of top-level objectives: creating, adding, finding, removing, counting
 * and ticking them. Most list operations first go through Redirect, which picks the system that
 * really holds the list, and then work on that system's members rather than on this one's. Adding
 * follows a fixed order: name check, optional spawn, recording the name, list entry,
 * BeginObjective, event. Changes need authority, while lookups also work on a client against the
 * replicated list. The static functions reach the systems of the player characters in a world.
 */
#include "Game/Components/ObjectiveSystemComponent.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

namespace
{
	// The redirection walks at most a host's and a client's system; the bound stops a cycle of
	// misconfigured systems from looping.
	constexpr int32 MaxRedirections = 4;

	// A world being torn down counts as no world, so no host is looked up among characters that
	// are going away.
	bool IsUsableWorld(const UWorld* World)
	{
		return World != nullptr && !World->bIsTearingDown;
	}

	// A system that is not host-only qualifies on any character; a host-only one qualifies only on
	// the host's.
	bool IsHostsSystem(const APlayerCharacter& Character, const UObjectiveSystemComponent& System)
	{
		return !System.bHostOnly || Character.IsHost();
	}
}

UObjectiveSystemComponent::UObjectiveSystemComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	// About 0.067 seconds, so objectives are updated at most some 15 times a second, whatever the
	// frame rate.
	PrimaryComponentTick.TickInterval = 1.f / 15.f;
	bAutoActivate = true;
	SetIsReplicatedByDefault(true);
	DefaultObjectiveActorClass = AActor::StaticClass();
}

void UObjectiveSystemComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// The objective list is the only property this class adds to replication. The blocked names
	// and the client's record of announced objectives stay on the machine that built them.
	DOREPLIFETIME(UObjectiveSystemComponent, ObjectiveComponents);
}

void UObjectiveSystemComponent::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		// AddUnique keeps a repeated BeginPlay from binding the handler twice. There is no
		// authority check, so clients also react to a biome's end on their own lists.
		Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::BiomeStateChanged);
	}
}

void UObjectiveSystemComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
}

void UObjectiveSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Clients do not advance objectives themselves. No redirection happens here: each system
	// updates the entries of its own list, so an objective is not updated once per player.
	if (!ComponentHasAuthority())
	{
		return;
	}
	// A snapshot: an objective that finishes this tick leaves the list while it is walked.
	TickSnapshot.Reset();
	TickSnapshot.Append(ObjectiveComponents);
	for (UObjectiveComponent* Objective : TickSnapshot)
	{
		// An objective updated earlier in this pass may have destroyed this one. One that was
		// merely taken off the list is still updated for the rest of the pass.
		if (IsValid(Objective))
		{
			Objective->UpdateObjective(DeltaTime);
		}
	}
}

bool UObjectiveSystemComponent::IsPrimaryObjectiveSystem() const
{
	const APlayerCharacter* Character = Cast<APlayerCharacter>(GetOwner());
	return Character != nullptr && IsUsableWorld(GetWorld()) && Character->IsHost();
}

UObjectiveSystemComponent* UObjectiveSystemComponent::GetPrimaryObjectiveSystem() const
{
	const UWorld* World = GetWorld();
	if (!IsUsableWorld(World))
	{
		return nullptr;
	}
	// Seen from a client, the host is the first remote player; on any other net mode it is the
	// first local one. The result is null while that character does not exist or has no objective
	// system.
	const APlayerCharacter* Host = World->GetNetMode() == NM_Client ? UCorvainGameplayStatics::GetRemotePlayerCharacter(this, 0)
																	  : UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	return Host != nullptr ? Host->FindComponentByClass<UObjectiveSystemComponent>() : nullptr;
}

UObjectiveSystemComponent* UObjectiveSystemComponent::Redirect(bool bNeedsAuthority) const
{
	const UObjectiveSystemComponent* System = this;
	// On the server, a partner's host-only system fails the test in the first step and moves to
	// the host's system, which passes in the second. A system that is not host-only returns itself
	// at once. With bNeedsAuthority the check is repeated at each step, so a client gets null
	// before any list is touched.
	for (int32 Step = 0; System != nullptr && Step < MaxRedirections; ++Step)
	{
		if (bNeedsAuthority && !System->ComponentHasAuthority())
		{
			return nullptr;
		}
		if (!System->bHostOnly || System->IsPrimaryObjectiveSystem())
		{
			return const_cast<UObjectiveSystemComponent*>(System);
		}
		System = System->GetPrimaryObjectiveSystem();
	}
	return nullptr;
}

bool UObjectiveSystemComponent::AdmitsObjectiveName(FName InObjectiveName) const
{
	// Tested before bAllowDuplicates, so a recorded name is refused even where duplicates are
	// allowed. With the default flags a name stays refused after its objective has been removed,
	// until the recorded names are reset.
	if (bAddUniqueNamesOnlyOnce && BlockedObjectiveNames.Contains(InObjectiveName))
	{
		return false;
	}
	// FindObjective follows the redirection, whereas the blocked set above belongs to this
	// component. Callers therefore ask the system they have already redirected to.
	return bAllowDuplicates || FindObjective(InObjectiveName, true) == nullptr;
}

void UObjectiveSystemComponent::RecordObjectiveName(FName InObjectiveName)
{
	if (bAddUniqueNamesOnlyOnce)
	{
		BlockedObjectiveNames.Add(InObjectiveName);
	}
}

void UObjectiveSystemComponent::AddObjective(UObjectiveComponent* Objective)
{
	UObjectiveSystemComponent* System = Objective != nullptr ? Redirect(true) : nullptr;
	// The objective's own name is what counts here. A refused objective is left as it was, with no
	// system link and not started.
	if (System == nullptr || System->ObjectiveComponents.Contains(Objective) || !System->AdmitsObjectiveName(Objective->ObjectiveName))
	{
		return;
	}
	System->RecordObjectiveName(Objective->ObjectiveName);
	System->ObjectiveComponents.Add(Objective);
	Objective->ObjectiveSystemComponent = System;
	// Called after the list entry and the link exist, so the objective can reach its system while
	// it starts. The event comes last, so listeners meet an objective that has already begun.
	Objective->BeginObjective();
	System->OnObjectiveAdded.Broadcast(System, Objective);
}

UObjectiveComponent* UObjectiveSystemComponent::AddObjectiveActor(TSubclassOf<AActor> ActorClass, FName InObjectiveName)
{
	UObjectiveSystemComponent* System = Redirect(true);
	// Checked ahead of the spawn, since a refused name would otherwise leave an actor behind in
	// the world.
	if (System == nullptr || !System->AdmitsObjectiveName(InObjectiveName))
	{
		return nullptr;
	}
	UObjectiveComponent* Objective = System->SpawnObjectiveActor(ActorClass, InObjectiveName);
	// Accepts null, which is what the spawn returns when the actor could not be made or carries no
	// objective.
	System->AddObjective(Objective);
	return Objective;
}

UObjectiveComponent* UObjectiveSystemComponent::AddObjectiveComponent(TSubclassOf<UObjectiveComponent> ObjectiveClass, FName InObjectiveName)
{
	UObjectiveSystemComponent* System = Redirect(true);
	if (System == nullptr || !System->AdmitsObjectiveName(InObjectiveName))
	{
		return nullptr;
	}
	UObjectiveComponent* Objective = System->SpawnObjectiveComponent(ObjectiveClass, InObjectiveName);
	if (Objective == nullptr)
	{
		return nullptr;
	}
	// The parent is searched among the top-level objectives and their direct children. If the
	// class names a parent that is not present, the objective becomes a top-level one instead of
	// being dropped.
	UObjectiveComponent* Parent =
		Objective->DefaultParentObjectiveName.IsNone() ? nullptr : System->FindObjective(Objective->DefaultParentObjectiveName, true);
	if (Parent != nullptr)
	{
		Parent->AddChildObjective(Objective);
	}
	else
	{
		System->AddObjective(Objective);
	}
	return Objective;
}

AActor* UObjectiveSystemComponent::SpawnObjectiveHost(UClass* ActorClass)
{
	UWorld* World = GetWorld();
	if (World == nullptr || ActorClass == nullptr || !ActorClass->IsChildOf(AActor::StaticClass()))
	{
		return nullptr;
	}
	FActorSpawnParameters Parameters;
	// The spawned actor is owned by the actor that carries this system and is placed at the world
	// origin, since its position plays no part here.
	Parameters.Owner = GetOwner();
	const FTransform Identity = FTransform::Identity;
	AActor* Actor = World->SpawnActor(ActorClass, &Identity, Parameters);
	// An actor can destroy itself while it is being spawned, so a returned pointer alone does not
	// prove success.
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return nullptr;
	}
	// The objective replicates to the partner, which it can only do on a replicated actor.
	Actor->SetReplicates(true);
	return Actor;
}

UObjectiveComponent* UObjectiveSystemComponent::SpawnObjectiveActor(TSubclassOf<AActor> ActorClass, FName InObjectiveName)
{
	UObjectiveSystemComponent* System = Redirect(true);
	AActor* Actor = System != nullptr ? System->SpawnObjectiveHost(ActorClass.Get()) : nullptr;
	UObjectiveComponent* Objective = Actor != nullptr ? Actor->FindComponentByClass<UObjectiveComponent>() : nullptr;
	// None means that the name set in the actor's class is kept. Nothing is added to a list here;
	// that is left to the caller.
	if (Objective != nullptr && !InObjectiveName.IsNone())
	{
		Objective->ObjectiveName = InObjectiveName;
	}
	return Objective;
}

UObjectiveComponent* UObjectiveSystemComponent::SpawnObjectiveComponent(TSubclassOf<UObjectiveComponent> ObjectiveClass, FName InObjectiveName)
{
	UClass* Class = ObjectiveClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UObjectiveComponent::StaticClass()))
	{
		return nullptr;
	}
	UObjectiveSystemComponent* System = Redirect(true);
	AActor* Actor = System != nullptr ? System->SpawnObjectiveHost(System->DefaultObjectiveActorClass.Get()) : nullptr;
	if (Actor == nullptr)
	{
		return nullptr;
	}
	// The default actor class may already carry a component of this class; that one is used so the
	// actor does not end up with two.
	if (UActorComponent* Existing = Actor->FindComponentByClass(Class))
	{
		return Cast<UObjectiveComponent>(Existing);
	}
	UObjectiveComponent* Objective = NewObject<UObjectiveComponent>(Actor, Class);
	if (!InObjectiveName.IsNone())
	{
		Objective->ObjectiveName = InObjectiveName;
	}
	// The objective is itself a scene component: it hangs below an existing root or becomes the
	// root of an actor that has none. Name and attachment are set before RegisterComponent,
	// because registering on an actor already in play can start the component at once.
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		Objective->SetupAttachment(Root);
	}
	else
	{
		Actor->SetRootComponent(Objective);
	}
	Objective->RegisterComponent();
	return Objective;
}

void UObjectiveSystemComponent::RemoveObjective(UObjectiveComponent* Objective)
{
	UObjectiveSystemComponent* System = Redirect(true);
	// Only top-level entries are found here; a child has to be removed through its parent. The
	// count guards the event, so removing an objective that is not listed stays silent. The
	// recorded name is kept, and the objective is neither ended nor destroyed.
	if (System != nullptr && System->ObjectiveComponents.Remove(Objective) > 0)
	{
		if (Objective != nullptr)
		{
			Objective->ObjectiveSystemComponent = nullptr;
		}
		System->OnObjectiveRemoved.Broadcast(System, Objective);
	}
}

void UObjectiveSystemComponent::RemoveAllObjectives()
{
	UObjectiveSystemComponent* System = Redirect(true);
	if (System == nullptr)
	{
		return;
	}
	// RemoveObjective shrinks the list, so the loop walks a copy.
	const TArray<UObjectiveComponent*> Snapshot = System->ObjectiveComponents;
	for (UObjectiveComponent* Objective : Snapshot)
	{
		System->RemoveObjective(Objective);
	}
	// Unlike a single removal, this lets the old names be used again, which loading a save depends
	// on.
	System->BlockedObjectiveNames.Reset();
}

UObjectiveComponent* UObjectiveSystemComponent::FindObjective(FName InObjectiveName, bool bRecursive) const
{
	// No authority is asked for, so a client can search the list that was replicated to it.
	const UObjectiveSystemComponent* System = Redirect(false);
	if (System == nullptr)
	{
		return nullptr;
	}
	for (UObjectiveComponent* Objective : System->ObjectiveComponents)
	{
		if (!IsValid(Objective))
		{
			continue;
		}
		if (Objective->ObjectiveName == InObjectiveName)
		{
			return Objective;
		}
		// The objective's own flag reads backwards: true looks at its direct children only.
		UObjectiveComponent* Child = bRecursive ? Objective->FindChildObjective(InObjectiveName, true) : nullptr;
		if (Child != nullptr)
		{
			return Child;
		}
	}
	return nullptr;
}

void UObjectiveSystemComponent::GetObjectives(TArray<UObjectiveComponent*>& OutObjectives) const
{
	OutObjectives.Reset();
	if (const UObjectiveSystemComponent* System = Redirect(false))
	{
		// Copied as it stands, so invalid entries are included; callers have to check them, unlike
		// with GetChildObjectives.
		OutObjectives = System->ObjectiveComponents;
	}
}

namespace
{
	int32 CountWithDescendants(const TArray<UObjectiveComponent*>& Objectives)
	{
		int32 Count = 0;
		for (const UObjectiveComponent* Objective : Objectives)
		{
			if (IsValid(Objective))
			{
				// An objective with two children, one of which has a child of its own, counts 1 +
				// (1 + 1) + 1 = 4. An invalid objective is left out together with everything below
				// it.
				Count += 1 + CountWithDescendants(Objective->ChildObjectiveComponents);
			}
		}
		return Count;
	}
}

int32 UObjectiveSystemComponent::GetTotalObjectiveCount() const
{
	const UObjectiveSystemComponent* System = Redirect(false);
	return System != nullptr ? CountWithDescendants(System->ObjectiveComponents) : 0;
}

UObjectiveSystemComponent* UObjectiveSystemComponent::GetPlayerObjectiveSystem(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const ACharacter* Character = UGameplayStatics::GetPlayerCharacter(WorldContextObject, PlayerIndex);
	// Returns the component on that player's character without redirection, so a partner's
	// host-only system comes back as itself.
	return Character != nullptr ? Character->FindComponentByClass<UObjectiveSystemComponent>() : nullptr;
}

void UObjectiveSystemComponent::GetAllPlayersObjectiveSystemComponents(const UObject* WorldContextObject, TArray<UObjectiveSystemComponent*>& OutObjectiveSystems)
{
	OutObjectiveSystems.Reset();
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		if (UObjectiveSystemComponent* System = It->FindComponentByClass<UObjectiveSystemComponent>())
		{
			OutObjectiveSystems.Add(System);
		}
	}
}

namespace
{
	// The systems a server-wide call acts on: every player's, a host-only one only on the host's.
	TArray<UObjectiveSystemComponent*> ServerTargets(const UObject* WorldContextObject)
	{
		TArray<UObjectiveSystemComponent*> Targets;
		UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
		if (World == nullptr || World->GetNetMode() == NM_Client)
		{
			return Targets;
		}
		for (TActorIterator<APlayerCharacter> It(World); It; ++It)
		{
			UObjectiveSystemComponent* System = It->FindComponentByClass<UObjectiveSystemComponent>();
			// Without this filter a partner's host-only system would redirect to the host's, and
			// one call would act on the same list twice. Two players with host-only systems give
			// one target; with separate systems they give two.
			if (System != nullptr && IsHostsSystem(**It, *System))
			{
				Targets.Add(System);
			}
		}
		return Targets;
	}
}

void UObjectiveSystemComponent::AddObjectiveComponentForAllPlayers(const UObject* WorldContextObject, TSubclassOf<UObjectiveComponent> ObjectiveClass, FName ObjectiveName)
{
	// In challenge mode the call does nothing for any player.
	if (UCorvainGameplayStatics::IsChallengeMode(WorldContextObject))
	{
		return;
	}
	for (UObjectiveSystemComponent* System : ServerTargets(WorldContextObject))
	{
		System->AddObjectiveComponent(ObjectiveClass, ObjectiveName);
	}
}

void UObjectiveSystemComponent::SetObjectiveStateForAllPlayers(const UObject* WorldContextObject, FName ObjectiveName, EObjectiveState ObjectiveState)
{
	for (UObjectiveSystemComponent* System : ServerTargets(WorldContextObject))
	{
		UObjectiveComponent* Objective = System->FindObjective(ObjectiveName, true);
		if (Objective == nullptr)
		{
			continue;
		}
		switch (ObjectiveState)
		{
		case EObjectiveState::Success: Objective->SetSuccess(); break;
		case EObjectiveState::Failure: Objective->SetFailure(); break;
		case EObjectiveState::Complete: Objective->SetComplete(); break;
		// Pending is not an outcome, so asking for it leaves the objective unchanged.
		case EObjectiveState::Pending: break;
		}
	}
}
