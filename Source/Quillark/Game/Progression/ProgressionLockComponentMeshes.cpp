// The lock meshes: pooled copies of the governed meshes in the lock material while locked.
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Game/Progression/ProgressionLockComponent.h"
#include "Game/Progression/ProgressionLockSettings.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// One overload per mesh type lets the DrawLockMeshes template assign the mesh without knowing
	// which type it handles.
	void CopySourceMesh(UStaticMeshComponent& Copy, const UStaticMeshComponent& Source) { Copy.SetStaticMesh(Source.GetStaticMesh()); }
	void CopySourceMesh(USkeletalMeshComponent& Copy, const USkeletalMeshComponent& Source) { Copy.SetSkeletalMesh(Source.GetSkeletalMeshAsset()); }
}

void UProgressionLockComponent::UpdateLockMeshes(AActor* Actor, bool bOpen)
{
	if (Actor == nullptr)
	{
		return;
	}
	// An open actor takes no pool slots, so its former copies fall to the hide call that ends the
	// pass. The tick stays on while other actors are tracked.
	if (bOpen)
	{
		ForgetTracker(Actor);
		SetComponentTickEnabled(MeshTrackers.Num() > 0);
		return;
	}
	EnsureLockMaterial();
	TArray<UStaticMeshComponent*> Statics;
	TArray<USkeletalMeshComponent*> Skeletals;
	Actor->GetComponents(Statics);
	Actor->GetComponents(Skeletals);
	// Drawing and tracking both read the counters as the start of this actor's slots, so they
	// advance only at the end. After an actor with 2 static meshes in slots 0 and 1, the next one
	// with 3 gets slots 2 to 4.
	DrawLockMeshes(Statics, StaticMeshComponents, StaticMeshCounter);
	DrawLockMeshes(Skeletals, SkeletalMeshComponents, SkeletalMeshCounter);
	const UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(Actor->GetRootComponent());
	// Only a simulating root makes the actor tracked; otherwise its copies stay where this pass
	// puts them.
	if (Root != nullptr && Root->IsSimulatingPhysics())
	{
		TrackMovingActor(Actor, Statics, Skeletals);
	}
	StaticMeshCounter += Statics.Num();
	SkeletalMeshCounter += Skeletals.Num();
}

void UProgressionLockComponent::HideUnusedMeshComponents()
{
	// Slots from the counter on were not used in this pass. With 5 copies and a counter of 2,
	// copies 2, 3 and 4 are hidden but kept for reuse.
	for (int32 Index = StaticMeshCounter; Index < StaticMeshComponents.Num(); ++Index)
	{
		StaticMeshComponents[Index]->SetVisibility(false, false);
	}
	for (int32 Index = SkeletalMeshCounter; Index < SkeletalMeshComponents.Num(); ++Index)
	{
		SkeletalMeshComponents[Index]->SetVisibility(false, false);
	}
}

void UProgressionLockComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Actors are held weakly, so trackers of destroyed ones are dropped here.
	MeshTrackers.RemoveAll([](const FProgressionLockMeshTracker& Tracker) { return !Tracker.Actor.IsValid(); });
	for (const FProgressionLockMeshTracker& Tracker : MeshTrackers)
	{
		// Both lists are filled together, so one index fits both. Either mesh of a pair may still
		// have gone away on its own, hence the null checks.
		for (int32 Pair = 0; Pair < Tracker.SourceMeshes.Num(); ++Pair)
		{
			const UMeshComponent* Source = Tracker.SourceMeshes[Pair].Get();
			UMeshComponent* Copy = Tracker.LockMeshes[Pair].Get();
			if (Source != nullptr && Copy != nullptr)
			{
				Copy->SetWorldTransform(Source->GetComponentTransform());
			}
		}
	}
	// Switches the tick off once the last tracked actor is gone.
	SetComponentTickEnabled(MeshTrackers.Num() > 0);
}

void UProgressionLockComponent::EnsureLockMaterial()
{
	// Without a LockMaterial no instance is made, and the copies keep the materials of their
	// meshes.
	if (!IsValid(LockMaterial) || IsValid(DynamicMaterial))
	{
		return;
	}
	DynamicMaterial = UMaterialInstanceDynamic::Create(LockMaterial, this);
	// Once an instance: an existing one keeps the parameters it was given.
	if (LockSettings != nullptr)
	{
		// The locked argument is always true, because lock meshes are drawn only while locked.
		LockSettings->GetDefaultObject<UProgressionLockSettings>()->ModifyMaterial(PersistentFlag, true, DynamicMaterial);
	}
}

template <typename TMesh>
TMesh* UProgressionLockComponent::MakeLockMesh()
{
	TMesh* Copy = NewObject<TMesh>(this, NAME_None, RF_Transient);
	if (AActor* Owner = GetOwner(); Owner != nullptr && Owner->GetRootComponent() != nullptr)
	{
		// Attachment and collision are set up before registration, so the copy enters the world
		// already attached and without collision.
		Copy->SetupAttachment(Owner->GetRootComponent());
	}
	Copy->SetCollisionProfileName(TEXT("NoCollision"));
	Copy->RegisterComponent();
	return Copy;
}

template <typename TMesh>
void UProgressionLockComponent::DrawLockMeshes(const TArray<TMesh*>& Sources, TArray<TMesh*>& Pool, int32 Counter)
{
	// Grows the pool just enough: with a counter of 2 and 3 sources it needs 5 copies, so a pool
	// of 4 gets one more.
	while (Pool.Num() < Counter + Sources.Num())
	{
		Pool.Add(MakeLockMesh<TMesh>());
	}
	for (int32 Index = 0; Index < Sources.Num(); ++Index)
	{
		TMesh* Copy = Pool[Counter + Index];
		CopySourceMesh(*Copy, *Sources[Index]);
		// The copy hangs on the lock's own actor, not on the source, so it is placed in world
		// space.
		Copy->SetWorldTransform(Sources[Index]->GetComponentTransform());
		if (IsValid(DynamicMaterial))
		{
			// The slot count comes from the mesh just assigned, so this has to follow
			// CopySourceMesh.
			for (int32 Slot = 0; Slot < Copy->GetNumMaterials(); ++Slot)
			{
				Copy->SetMaterial(Slot, DynamicMaterial);
			}
		}
		// A reused copy may have been hidden by an earlier pass.
		Copy->SetVisibility(true, false);
	}
}

void UProgressionLockComponent::TrackMovingActor(AActor* Actor, const TArray<UStaticMeshComponent*>& Statics, const TArray<USkeletalMeshComponent*>& Skeletals)
{
	// An actor has one tracker, which is refilled on each refresh so that pairs do not pile up.
	FProgressionLockMeshTracker* Tracker = MeshTrackers.FindByPredicate([Actor](const FProgressionLockMeshTracker& Each) { return Each.Actor.Get() == Actor; });
	if (Tracker == nullptr)
	{
		Tracker = &MeshTrackers.AddDefaulted_GetRef();
		Tracker->Actor = Actor;
	}
	Tracker->SourceMeshes.Reset();
	Tracker->LockMeshes.Reset();
	for (int32 Index = 0; Index < Statics.Num(); ++Index)
	{
		Tracker->SourceMeshes.Add(Statics[Index]);
		// The same slot arithmetic as in DrawLockMeshes: this must run after it and before the
		// counters advance.
		Tracker->LockMeshes.Add(StaticMeshComponents[StaticMeshCounter + Index]);
	}
	for (int32 Index = 0; Index < Skeletals.Num(); ++Index)
	{
		Tracker->SourceMeshes.Add(Skeletals[Index]);
		Tracker->LockMeshes.Add(SkeletalMeshComponents[SkeletalMeshCounter + Index]);
	}
	SetComponentTickEnabled(true);
}

void UProgressionLockComponent::ForgetTracker(const AActor* Actor)
{
	const int32 Index = MeshTrackers.IndexOfByPredicate([Actor](const FProgressionLockMeshTracker& Each) { return Each.Actor.Get() == Actor; });
	if (Index != INDEX_NONE)
	{
		MeshTrackers.RemoveAt(Index);
	}
}
