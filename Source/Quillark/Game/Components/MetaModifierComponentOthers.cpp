// The modifier's services on objects other than its owner's numbers: the visual actor that shows
// it, and the other modifier it disables.
#include "ComponentUtil.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierContainerComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/MetaModifierVisualActorInterface.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Pool/ZRNPoolManager.h"

// Gives the modifier its visual actor and picks the other modifier that it disables. An actor is
// reused, adopted from those attached to the owner character, or taken from the pool, and then
// kept in VisualActor, which the attach and release steps work on. Interface calls can run foreign
// code, so liveness is tested again around them. Disabling stores a code name in
// SelectedDisabledMetaModifier on the side with authority, and replication carries that name to
// the other peers. The chosen modifier is then told to attach again on the next tick.
DEFINE_LOG_CATEGORY_STATIC(LogMetaModifierOthers, Log, All);

namespace
{
	bool IsLiveVisualActor(const AActor* Actor)
	{
		// IsValid already refuses null; the second test also refuses an actor whose destruction
		// has begun but which is still in memory.
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	bool ShowsModifiers(const AActor* Actor)
	{
		// Asking the class also finds Blueprint classes that implement the interface, which a
		// native cast would miss. For the same reason the calls go through the Execute_ wrappers.
		return IsLiveVisualActor(Actor) && Actor->GetClass()->ImplementsInterface(UMetaModifierVisualActorInterface::StaticClass());
	}

	FTransform VisualRootTransform(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		// Scale is fixed at one, so the owner's scale does not enter the spawn transform. No actor
		// or no root gives the identity.
		return Root != nullptr ? FTransform(Root->GetComponentQuat(), Root->GetComponentLocation(), FVector::OneVector) : FTransform::Identity;
	}
}

// ---- The visual actor

AActor* UMetaModifierComponent::GetOrSpawnVisualActor()
{
	// The class test comes first: without a usable actor class the result is null, even if
	// VisualActor is set.
	UClass* ActorClass = VisualActorClass.Get();
	if (ActorClass == nullptr || !ActorClass->IsChildOf(AActor::StaticClass()))
	{
		return nullptr;
	}
	if (IsLiveVisualActor(VisualActor))
	{
		return VisualActor;
	}
	// A shared actor may already have been spawned by another modifier on this character. The
	// first attached actor of the class is adopted and told of one more user, so two sharing
	// modifiers end up with one actor.
	if (bVisualActorShared && IsLiveVisualActor(CachedOwnerCharacter))
	{
		TArray<AActor*> Attached;
		CachedOwnerCharacter->GetAttachedActors(Attached);
		for (AActor* Candidate : Attached)
		{
			if (IsValid(Candidate) && Candidate->IsA(ActorClass))
			{
				VisualActor = Candidate;
				if (ShowsModifiers(Candidate))
				{
					IMetaModifierVisualActorInterface::Execute_ReferenceVisualActor(Candidate, this);
				}
				return VisualActor;
			}
		}
	}
	UZRNPoolManager* Pool = GetPoolManager(this);
	if (Pool == nullptr)
	{
		return VisualActor;
	}
	const FTransform Transform = VisualRootTransform(GetOwner());
	FActorSpawnParameters Params;
	Params.Owner = GetOwner();
	Params.Instigator = CachedOwnerCharacter;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Construction is deferred so that owner, instigator and transform are in place before
	// FinishSpawning completes the actor.
	Params.bDeferConstruction = true;
	VisualActor = Pool->SpawnActor(ActorClass, Transform, Params);
	if (VisualActor == nullptr)
	{
		return nullptr;
	}
	Pool->FinishSpawning(VisualActor, Transform);
	// Attaching precedes InitializeVisualActor, so the actor's own setup already sees its final
	// parent and position.
	AttachSpawnedVisualActor();
	if (ShowsModifiers(VisualActor))
	{
		IMetaModifierVisualActorInterface::Execute_InitializeVisualActor(VisualActor, this);
		// The test is repeated because InitializeVisualActor may have destroyed the actor. The
		// spawner registers as a user as well, which balances its later DereferenceVisualActor.
		if (bVisualActorShared && ShowsModifiers(VisualActor))
		{
			IMetaModifierVisualActorInterface::Execute_ReferenceVisualActor(VisualActor, this);
		}
	}
	return VisualActor;
}

// Snaps the new actor to its owner or to a named socket, unless the actor itself declines
// automatic attachment. The actor must have finished spawning.
void UMetaModifierComponent::AttachSpawnedVisualActor()
{
	AActor* Owning = GetOwner();
	if (!IsLiveVisualActor(VisualActor) || Owning == nullptr ||
		(ShowsModifiers(VisualActor) && IMetaModifierVisualActorInterface::Execute_IsVisualActorAutoAttachDisabled(VisualActor, this)))
	{
		return;
	}
	if (VisualActorSocketName.IsNone())
	{
		VisualActor->AttachToActor(Owning, FAttachmentTransformRules::SnapToTargetIncludingScale);
		return;
	}
	// If no component under the root has the socket, the actor stays unattached where it was
	// spawned.
	if (USceneComponent* Parent = FComponentUtil::TryFindSceneComponentWithSocket(Owning->GetRootComponent(), VisualActorSocketName))
	{
		VisualActor->AttachToComponent(Parent, FAttachmentTransformRules::SnapToTargetIncludingScale, VisualActorSocketName);
	}
}

void UMetaModifierComponent::ReleaseVisualActor()
{
	if (!IsLiveVisualActor(VisualActor))
	{
		return;
	}
	// Other modifiers may still use a shared actor, so this one only withdraws its reference and
	// never destroys it here.
	if (bVisualActorShared)
	{
		if (ShowsModifiers(VisualActor))
		{
			IMetaModifierVisualActorInterface::Execute_DereferenceVisualActor(VisualActor, this);
		}
		return;
	}
	// An own actor that shows modifiers decides its own end (a creature may play out first).
	if (ShowsModifiers(VisualActor))
	{
		IMetaModifierVisualActorInterface::Execute_DestroyVisualActor(VisualActor, this);
		return;
	}
	// A plain actor has no ending of its own to play, so it is destroyed at once and the pointer
	// cleared, letting a later request spawn afresh.
	VisualActor->Destroy();
	VisualActor = nullptr;
}

void UMetaModifierComponent::SendVisualActorAttach(bool bAttach)
{
	if (!ShowsModifiers(VisualActor))
	{
		return;
	}
	bAttach ? IMetaModifierVisualActorInterface::Execute_AttachVisualActor(VisualActor, this, CachedOwnerCharacter)
			: IMetaModifierVisualActorInterface::Execute_DetachVisualActor(VisualActor, this, CachedOwnerCharacter);
}

// ---- Disabling

void UMetaModifierComponent::SelectDisabledMetaModifier(UMetaModifierContainerComponent* Container, FName Candidate)
{
	// The host decides the victim; a client takes it by replication, so both agree.
	if (!IsValid(Container) || Container->IsBeingDestroyed() || !HasModifierAuthority())
	{
		return;
	}
	// A choice once made is not rolled again; a repeated call can only wake the modifier already
	// chosen.
	if (!SelectedDisabledMetaModifier.IsNone())
	{
		ReattachChosenModifier(Candidate);
		return;
	}
	// Nothing below calls out before the walk ends: a scratch list serves every call.
	static thread_local TArray<UMetaModifierBaseComponent*> Held;
	Held.Reset();
	Container->GetMetaModifiersInternal(Held);
	// Names already disabled by other modifiers are gathered first, so that two disablers do not
	// spend themselves on the same victim.
	TArray<FName, TInlineAllocator<16>> Taken;
	for (const UMetaModifierBaseComponent* Base : Held)
	{
		const UMetaModifierComponent* Other = Cast<UMetaModifierComponent>(Base);
		if (Other != nullptr && !Other->DisableMetaModifierTypes.IsEmpty() && !Other->SelectedDisabledMetaModifier.IsNone())
		{
			Taken.Add(Other->SelectedDisabledMetaModifier);
		}
	}
	TArray<UMetaModifierComponent*, TInlineAllocator<64>> Candidates;
	for (UMetaModifierBaseComponent* Base : Held)
	{
		UMetaModifierComponent* Other = Cast<UMetaModifierComponent>(Base);
		if (Other != nullptr && Other != this && !Taken.Contains(Other->CodeName) && DisableMetaModifierTypes.Contains(Other->Type))
		{
			Candidates.Add(Other);
		}
	}
	if (!Candidates.IsEmpty())
	{
		const int32 Count = Candidates.Num();
		// Scales the roll to an index. With 4 candidates, a roll of 16384 gives 2.0001 and picks
		// index 2; a roll of 32767 gives 4, which Min brings back to the last index, 3.
		UMetaModifierComponent* Picked = Candidates[FMath::Min(FMath::TruncToInt(static_cast<float>(FMath::Rand()) * Count / 32767.f), Count - 1)];
		UE_LOG(LogMetaModifierOthers, Verbose, TEXT("Disabled %s of %d choices"), *Picked->CodeName.ToString(), Count);
		SelectedDisabledMetaModifier = Picked->CodeName;
		// When the pick equals the name passed in, no new attach is requested.
		if (SelectedDisabledMetaModifier != Candidate)
		{
			Picked->AttachNextTick();
		}
		return;
	}
	// With nothing suitable held, the given name is accepted even though no such modifier was
	// found, provided no other disabler has taken it.
	if (!Candidate.IsNone() && !Taken.Contains(Candidate))
	{
		UE_LOG(LogMetaModifierOthers, Verbose, TEXT("Disabling given meta-modifier '%s'"), *Candidate.ToString());
		SelectedDisabledMetaModifier = Candidate;
		return;
	}
	UE_LOG(LogMetaModifierOthers, Verbose, TEXT("Could not disable a meta-modifier"));
}

void UMetaModifierComponent::ReattachChosenModifier(FName Candidate)
{
	if (!IsValid(OwnerComponent) || OwnerComponent->IsBeingDestroyed() || SelectedDisabledMetaModifier == Candidate)
	{
		return;
	}
	UMetaModifierBaseComponent* Chosen = OwnerComponent->GetMetaModifier(SelectedDisabledMetaModifier);
	// Only a modifier that its connection component still contains is attached again; one merely
	// known to the owner is left alone.
	if (IsValid(Chosen) && Chosen->ConnectionComponent != nullptr && Chosen->ConnectionComponent->ContainsMetaModifier(Chosen))
	{
		Chosen->AttachNextTick();
	}
}

void UMetaModifierComponent::OnRep_SelectedDisabledMetaModifier()
{
	// The host's choice arrived: the chosen modifier looks at its conditions again here too, and
	// finds itself disabled.
	if (SelectedDisabledMetaModifier.IsNone() || !IsValid(OwnerComponent))
	{
		return;
	}
	if (UMetaModifierBaseComponent* Chosen = OwnerComponent->GetMetaModifier(SelectedDisabledMetaModifier))
	{
		Chosen->AttachNextTick();
	}
}
