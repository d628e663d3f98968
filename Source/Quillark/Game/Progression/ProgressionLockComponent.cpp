/*
 * Turns one active state into the state of a whole group of actors. Flag changes, explicit
 * activation and a new main actor lead to RefreshLockState, which gathers the group, switches each
 * member's lockable component and then redraws the lock meshes. The two mesh counters are shared
 * with the drawing code: they start at 0 for each pass and end up marking how much of each pool is
 * in use.
 */
#include "Game/Progression/ProgressionLockComponent.h"

#include "CorvainSaveGame.h"
#include "Game/Progression/ProgressionLockableComponent.h"
#include "GameFramework/Actor.h"

UProgressionLockComponent::UProgressionLockComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// The tick starts off and is switched on when a moving actor is tracked.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = 1.f / 15.f;
	bAutoActivate = false;
}

void UProgressionLockComponent::BeginPlay()
{
	Super::BeginPlay();
	if (PersistentFlag.IsNone())
	{
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return;
	}
	SaveGame->OnFlagChanged.AddUniqueDynamic(this, &UProgressionLockComponent::HandleFlagChanged);
	if (SaveGame->GetFlag(PersistentFlag))
	{
		Activate(false);
	}
	else
	{
		// The lock is still inactive here, so Deactivate would return early; the locked state has
		// to be applied directly.
		RefreshLockState();
	}
}

void UProgressionLockComponent::HandleFlagChanged(UCorvainSaveGame* SaveGame, FName Flag)
{
	// Any flag: the lock re-evaluates its own.
	SetActive(SaveGame != nullptr && SaveGame->GetFlag(PersistentFlag), false);
}

// The lock's own activation: its tick belongs to the mesh trackers, not to its active state.
void UProgressionLockComponent::Activate(bool bReset)
{
	const bool bWasActive = IsActive();
	if (bReset || !bWasActive)
	{
		SetActiveFlag(true);
		OnComponentActivated.Broadcast(this, bReset);
	}
	// A listener of the broadcast may have deactivated the lock, which refreshes it by itself, so
	// the active state is read again.
	if (IsActive() && (!bWasActive || bReset))
	{
		RefreshLockState();
	}
}

void UProgressionLockComponent::Deactivate()
{
	if (!IsActive())
	{
		return;
	}
	SetActiveFlag(false);
	OnComponentDeactivated.Broadcast(this);
	RefreshLockState();
}

void UProgressionLockComponent::RefreshLockState()
{
	if (IsValid(MainProgressionActor))
	{
		ApplyLockState(MainProgressionActor, IsActive());
		return;
	}
	// With no main actor there is nothing to follow or draw: counters at 0 make the hide call
	// cover both pools entirely.
	MeshTrackers.Reset();
	StaticMeshCounter = 0;
	SkeletalMeshCounter = 0;
	HideUnusedMeshComponents();
}

void UProgressionLockComponent::SetMainProgressionActor(AActor* Actor)
{
	if (Actor == MainProgressionActor)
	{
		return;
	}
	if (IsValid(MainProgressionActor))
	{
		// The old group is released open.
		ApplyLockState(MainProgressionActor, true);
		MainProgressionActor->OnEndPlay.RemoveDynamic(this, &UProgressionLockComponent::HandleMainProgressionActorEndPlay);
	}
	MainProgressionActor = Actor;
	if (Actor != nullptr)
	{
		Actor->OnEndPlay.AddUniqueDynamic(this, &UProgressionLockComponent::HandleMainProgressionActorEndPlay);
	}
	RefreshLockState();
}

void UProgressionLockComponent::HandleMainProgressionActorEndPlay(AActor* InActor, EEndPlayReason::Type EndPlayReason)
{
	if (InActor != nullptr && InActor == MainProgressionActor)
	{
		InActor->OnEndPlay.RemoveDynamic(this, &UProgressionLockComponent::HandleMainProgressionActorEndPlay);
		// The ending actor is dropped before the refresh, so its group is not gathered again.
		MainProgressionActor = nullptr;
	}
	RefreshLockState();
}

void UProgressionLockComponent::AddProgressionActor(AActor* Actor)
{
	if (IsValid(Actor))
	{
		AddedProgressionActors.Add(Actor);
	}
}

// Suppose A's handler adds B and C, and B's handler adds A and D. The queue becomes A, B, C, A, D
// and Out becomes A, B, C, D: the second A is skipped, so cycles end. The queue is emptied at both
// ends, so actors added outside a gathering are lost.
void UProgressionLockComponent::GatherProgressionActors(AActor* Start, TArray<AActor*>& Out)
{
	Out.Reset();
	AddedProgressionActors.Reset();
	AddedProgressionActors.Add(Start);
	TSet<AActor*> Visited;
	// Handlers append to the queue while it is walked: indexed, never iterated.
	for (int32 Next = 0; Next < AddedProgressionActors.Num(); ++Next)
	{
		AActor* Actor = AddedProgressionActors[Next];
		bool bAlreadyVisited = false;
		Visited.Add(Actor, &bAlreadyVisited);
		if (bAlreadyVisited || Actor == nullptr)
		{
			continue;
		}
		Out.Add(Actor);
		if (UProgressionLockableComponent* Lockable = Actor->FindComponentByClass<UProgressionLockableComponent>())
		{
			Lockable->OnGatherProgressionActors.Broadcast(Lockable, this);
		}
	}
	AddedProgressionActors.Reset();
}

void UProgressionLockComponent::ApplyLockState(AActor* Start, bool bOpen)
{
	TArray<AActor*> Group;
	GatherProgressionActors(Start, Group);
	for (AActor* Actor : Group)
	{
		UProgressionLockableComponent* Lockable = Actor->FindComponentByClass<UProgressionLockableComponent>();
		if (Lockable == nullptr)
		{
			Lockable = NewObject<UProgressionLockableComponent>(Actor, NAME_None, RF_Transient);
			Lockable->RegisterComponent();
		}
		// Set before the state changes, so listeners of that change can already reach the lock.
		Lockable->LockComponent = this;
		Lockable->SetActive(bOpen, false);
	}
	// Meshes are drawn in a second pass, after every member has its new state.
	StaticMeshCounter = 0;
	SkeletalMeshCounter = 0;
	for (AActor* Actor : Group)
	{
		UpdateLockMeshes(Actor, bOpen);
	}
	HideUnusedMeshComponents();
}
