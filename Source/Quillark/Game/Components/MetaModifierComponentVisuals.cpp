// The modifier's visual actor: taken from the pool or spawned, attached to the owner, told of the
// attach and released again.
#include "ComponentUtil.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierVisualActorInterface.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Pool/ZRNPoolManager.h"

namespace
{
	bool IsLiveVisualActor(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	bool ShowsModifiers(const AActor* Actor)
	{
		return IsLiveVisualActor(Actor) && Actor->GetClass()->ImplementsInterface(UMetaModifierVisualActorInterface::StaticClass());
	}

	// Takes the root's world rotation and location but not its scale, which is set to one. An
	// actor that is null or has no root gives the identity.
	FTransform VisualRootTransform(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? FTransform(Root->GetComponentQuat(), Root->GetComponentLocation(), FVector::OneVector) : FTransform::Identity;
	}
}

// Tries the cheapest source first: the live actor already held, then for a shared visual one
// attached to the owner, and last a spawn through the pool. Null comes back when the class is
// unset or is no actor class.
AActor* UMetaModifierComponent::GetOrSpawnVisualActor()
{
	UClass* ActorClass = VisualActorClass.Get();
	if (ActorClass == nullptr || !ActorClass->IsChildOf(AActor::StaticClass()))
	{
		return nullptr;
	}
	if (IsLiveVisualActor(VisualActor))
	{
		return VisualActor;
	}
	if (bVisualActorShared && IsLiveVisualActor(CachedOwnerCharacter))
	{
		TArray<AActor*> Attached;
		CachedOwnerCharacter->GetAttachedActors(Attached);
		for (AActor* Candidate : Attached)
		{
			// The first attached actor of the class or a subclass is adopted, so several modifiers
			// on one owner can use the same actor. The reference taken here is given back in
			// ReleaseVisualActor.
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
	// Construction is held back until FinishSpawning below. The attach follows, and only then
	// InitializeVisualActor, which therefore runs on a finished actor that is already in place.
	Params.bDeferConstruction = true;
	VisualActor = Pool->SpawnActor(ActorClass, Transform, Params);
	if (VisualActor == nullptr)
	{
		return nullptr;
	}
	Pool->FinishSpawning(VisualActor, Transform);
	AttachSpawnedVisualActor();
	if (ShowsModifiers(VisualActor))
	{
		IMetaModifierVisualActorInterface::Execute_InitializeVisualActor(VisualActor, this);
		// Tested again because InitializeVisualActor runs the actor's own code, which may have
		// destroyed it.
		if (bVisualActorShared && ShowsModifiers(VisualActor))
		{
			IMetaModifierVisualActorInterface::Execute_ReferenceVisualActor(VisualActor, this);
		}
	}
	return VisualActor;
}

// The actor can refuse the automatic attach through its interface. For a shared visual the
// attachment also matters later, since other modifiers search the owner's attached actors for it.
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
	// If no component under the owner's root has the socket, the actor is left unattached where it
	// was spawned.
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
	// A shared actor may still serve other modifiers, so only this modifier's reference is given
	// up and the actor is not destroyed here.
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
	VisualActor->Destroy();
	// Cleared so that the next GetOrSpawnVisualActor looks for or spawns another actor.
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
