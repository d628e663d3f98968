/*
 * Spawns effect containers on an actor, on a component or at a transform, and launches them unless
 * told not to. The public functions all end in SpawnContainer, which refuses unsuitable classes
 * and owners, so a null from it is passed straight back to the caller. Attachment comes after
 * spawning and before launching. A shared container is looked up among the actors attached to the
 * target, so the attachment is also what lets a later call find it again.
 */
#include "EffectContainerBlueprintLibrary.h"

#include "Components/SceneComponent.h"
#include "EffectContainer.h"
#include "Engine/World.h"

bool UEffectContainerBlueprintLibrary::IsContainerClass(const UClass* EffectContainerClass)
{
	// An abstract class passes the parent test but cannot be spawned, so it is refused here too.
	return EffectContainerClass != nullptr && EffectContainerClass->IsChildOf(AEffectContainer::StaticClass())
		&& !EffectContainerClass->HasAnyClassFlags(CLASS_Abstract);
}

AEffectContainer* UEffectContainerBlueprintLibrary::SpawnContainer(UClass* EffectContainerClass, AActor* Owner, const FTransform& Transform)
{
	// The owner supplies the world, so without an owner nothing can be spawned.
	UWorld* World = Owner != nullptr ? Owner->GetWorld() : nullptr;
	if (!IsContainerClass(EffectContainerClass) || World == nullptr || !IsValid(Owner))
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	// An effect has to appear even where its place is blocked; other handling modes may move the
	// spawn or drop it.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	return World->SpawnActor<AEffectContainer>(EffectContainerClass, Transform, Params);
}

AEffectContainer* UEffectContainerBlueprintLibrary::SpawnEffectContainer(UClass* EffectContainerClass, AActor* Target, bool bDeferLaunch)
{
	// The transform is worked out before SpawnContainer can refuse the target, hence the check
	// here. Identity is only a filler, as an invalid target spawns nothing.
	AEffectContainer* Container = SpawnContainer(EffectContainerClass, Target, IsValid(Target) ? Target->GetActorTransform() : FTransform::Identity);
	if (Container == nullptr)
	{
		return nullptr;
	}
	// A non-null container proves Target valid. If the target has no root, the container stays
	// unattached at the spawn transform.
	if (USceneComponent* Root = Target->GetRootComponent())
	{
		Container->AttachToComponent(Root, FAttachmentTransformRules::KeepWorldTransform);
	}
	if (!bDeferLaunch)
	{
		Container->LaunchEffect();
	}
	return Container;
}

AEffectContainer* UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(UClass* EffectContainerClass, AActor* Target, FName SharedTag)
{
	if (!IsContainerClass(EffectContainerClass) || !IsValid(Target))
	{
		return nullptr;
	}
	if (!SharedTag.IsNone())
	{
		TArray<AActor*> Attached;
		Target->GetAttachedActors(Attached);
		for (AActor* Actor : Attached)
		{
			AEffectContainer* Shared = Cast<AEffectContainer>(Actor);
			// The class must match exactly: a container of a derived class under the same tag is
			// not reused.
			if (IsValid(Shared) && !Shared->IsActorBeingDestroyed() && Shared->GetClass() == EffectContainerClass && Shared->SharedTag == SharedTag)
			{
				Shared->LaunchEffect();
				return Shared;
			}
		}
	}
	// Launching is deferred so that SharedTag is already set when LaunchEffect runs.
	AEffectContainer* Container = SpawnEffectContainer(EffectContainerClass, Target, true);
	if (Container != nullptr)
	{
		Container->SharedTag = SharedTag;
		Container->LaunchEffect();
	}
	return Container;
}

AEffectContainer* UEffectContainerBlueprintLibrary::SpawnEffectContainerAttached(UClass* EffectContainerClass, USceneComponent* AttachTo, FName SocketName, const FTransform& RelativeTransform, AActor* Instigator, bool bDeferLaunch)
{
	if (!IsValid(AttachTo))
	{
		return nullptr;
	}
	// The left transform applies first, so the offset is read in the socket's space: an offset of
	// (10, 0, 0) on an unscaled socket at (100, 0, 0) turned 90 degrees in yaw lands at (100, 10,
	// 0).
	const FTransform World = RelativeTransform * AttachTo->GetSocketTransform(SocketName);
	AEffectContainer* Container = SpawnContainer(EffectContainerClass, AttachTo->GetOwner(), World);
	if (Container == nullptr)
	{
		return nullptr;
	}
	// The socket is already part of the world transform, so keeping that transform avoids applying
	// the offset twice.
	Container->AttachToComponent(AttachTo, FAttachmentTransformRules::KeepWorldTransform, SocketName);
	if (!bDeferLaunch)
	{
		Container->LaunchEffect();
	}
	return Container;
}

AEffectContainer* UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(UClass* EffectContainerClass, const FTransform& Transform, AActor* Owner, bool bDeferLaunch)
{
	// Nothing is attached here: the container stays where it was put even if its owner moves.
	AEffectContainer* Container = SpawnContainer(EffectContainerClass, Owner, Transform);
	if (Container != nullptr && !bDeferLaunch)
	{
		Container->LaunchEffect();
	}
	return Container;
}
