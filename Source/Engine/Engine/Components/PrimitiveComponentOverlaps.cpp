/*
 * Brings a primitive's overlap list in line with what its shape touches, and raises begin and end
 * events on both components and, for a first or last pair, on both actors. UpdateOverlapsImpl
 * works out the wanted set and passes the differences to BeginComponentOverlap and
 * EndComponentOverlap, which change both components' lists before the first handler runs. Handlers
 * may destroy either side, so what follows a broadcast goes by weak pointers taken beforehand. The
 * remembered pose and shape let an update skip the scene query while the component still fills the
 * same space.
 */
#include "Components/PrimitiveComponent.h"

#include "GameFramework/Actor.h"
#include "WorldCollision.h"

// Pending overlaps begin first, then those no longer found end, then newly found ones begin, and
// last the attached children update through Super. A component merely passed on the way thus gets
// its begin and its end in one call. The result is false once a handler has destroyed this
// component.
bool UPrimitiveComponent::UpdateOverlapsImpl(const TArray<FOverlapInfo>* PendingOverlaps, bool bDoNotifies, const TArray<FOverlapInfo>* OverlapsAtEndLocation)
{
	// Asked once until something can have changed the answer: a pending overlap's events.
	const bool bCanGenerate = CanGenerateOverlapsNow();
	// Nothing to begin or end (a part that collides with nothing, placed every frame).
	if (OverlappingComponents.Num() == 0 && !bCanGenerate)
	{
		// The children get null lists, as pending and end-location overlaps describe this
		// component's move and not theirs.
		return IsValid(this) && Super::UpdateOverlapsImpl(nullptr, bDoNotifies, nullptr);
	}
	const TWeakObjectPtr<UPrimitiveComponent> Self(this);
	if (!bCanGenerate)
	{
		if (OverlappingComponents.Num() > 0)
		{
			ClearComponentOverlaps(bDoNotifies, false);
		}
		return Self.IsValid() && Super::UpdateOverlapsImpl(nullptr, bDoNotifies, nullptr);
	}
	auto CanOverlap = [this](const UPrimitiveComponent* Other)
	{
		return IsValid(Other) && Other != this && Other->IsRegistered() && Other->bGenerateOverlapEvents && Other->IsQueryCollisionEnabled()
			&& Other->GetOwner() != GetOwner() && GetMutualResponse(Other) == ECR_Overlap;
	};
	if (PendingOverlaps != nullptr)
	{
		// Walks a copy, since a begin handler may change the caller's list.
		for (const FOverlapInfo& Pending : TArray<FOverlapInfo>(*PendingOverlaps))
		{
			if (!Self.IsValid())
			{
				return false;
			}
			if (CanOverlap(Pending.GetComponent()))
			{
				BeginComponentOverlap(Pending, bDoNotifies);
			}
		}
	}
	const bool bPendingRan = PendingOverlaps != nullptr && !PendingOverlaps->IsEmpty();
	if (!Self.IsValid() || (bPendingRan ? !CanGenerateOverlapsNow() : !bCanGenerate))
	{
		return Self.IsValid();
	}
	// On the stack for a few overlaps: a hitbox or a trigger refreshed every frame allocates nothing.
	TArray<FOverlapInfo, TInlineAllocator<8>> NewOverlaps;
	if (OverlapsAtEndLocation != nullptr)
	{
		NewOverlaps.Append(*OverlapsAtEndLocation);
		// This list came from the caller and not from a look-up here, so the next update must
		// query again.
		bOverlapQueryPlaceKnown = false;
	}
	else if ((PendingOverlaps == nullptr || PendingOverlaps->IsEmpty()) && IsInOverlapQueryPlace())
	{
		// The shape fills the space it filled at the last look-up, and every other body's move
		// since has begun or ended its overlap with this one: what is there is what a query
		// would find, but for bodies that can no longer overlap at all. (Overlaps passed on the
		// way here were just begun without a look-up, so those moves look again.)
		for (const FOverlapInfo& Known : OverlappingComponents)
		{
			if (CanOverlap(Known.GetComponent()))
			{
				NewOverlaps.Add(FOverlapInfo(Known.GetComponent()));
			}
		}
	}
	else
	{
		TArray<FOverlapResult> Found;
		// Asked after the pending events, so a handler that moved this component is already
		// accounted for.
		ComponentOverlapMulti(Found, GetWorld(), GetComponentLocation(), GetComponentQuat(), GetCollisionObjectType());
		for (const FOverlapResult& Result : Found)
		{
			if (CanOverlap(Result.GetComponent()))
			{
				NewOverlaps.Add(FOverlapInfo(Result.GetComponent()));
			}
		}
		// Stored before the handlers below run: if one of them moves this component, the pose no
		// longer matches and the next update queries.
		RememberOverlapQueryPlace();
	}
	// A copy, as an end's handler may change the overlaps.
	TArray<FOverlapInfo, TInlineAllocator<8>> OldOverlaps;
	OldOverlaps.Append(OverlappingComponents);
	for (const FOverlapInfo& Old : OldOverlaps)
	{
		if (!Self.IsValid())
		{
			return false;
		}
		if (!NewOverlaps.Contains(Old))
		{
			EndComponentOverlap(Old, bDoNotifies, false);
		}
	}
	for (const FOverlapInfo& New : NewOverlaps)
	{
		if (!Self.IsValid())
		{
			return false;
		}
		// An end handler may have unregistered the other component, changed a response or begun
		// this very pair in a nested update, so both questions are put again.
		if (CanOverlap(New.GetComponent()) && !IsOverlappingComponent(New.GetComponent()))
		{
			BeginComponentOverlap(New, bDoNotifies);
		}
	}
	return Self.IsValid() && Super::UpdateOverlapsImpl(nullptr, bDoNotifies, nullptr);
}

// A needless false costs one scene query, but a wrong true would keep stale overlaps. So shape
// type, extents, location and scale must all match before the rotation is looked at.
bool UPrimitiveComponent::IsInOverlapQueryPlace() const
{
	if (!bOverlapQueryPlaceKnown)
	{
		return false;
	}
	const FCollisionShape Shape = GetCollisionShape();
	const FTransform& Pose = GetComponentTransform();
	if (Shape.ShapeType != OverlapQueryShape.ShapeType || Shape.HalfExtentX != OverlapQueryShape.HalfExtentX || Shape.HalfExtentY != OverlapQueryShape.HalfExtentY
		|| Shape.HalfExtentZ != OverlapQueryShape.HalfExtentZ || Pose.GetLocation() != OverlapQueryPose.GetLocation() || Pose.GetScale3D() != OverlapQueryPose.GetScale3D())
	{
		return false;
	}
	// A sphere fills the same space however it turns, a capsule however it turns about its own
	// axis (a character turning on the spot); any other shape only unturned.
	const FQuat& Rotation = Pose.GetRotation();
	const FQuat& Before = OverlapQueryPose.GetRotation();
	switch (Shape.ShapeType)
	{
	case ECollisionShape::Sphere:
		return true;
	case ECollisionShape::Capsule:
		// A capsule yawed from 0 to 90 degrees keeps its Z axis at (0,0,1) and matches; one
		// pitched by 90 has its axis lying flat and does not.
		return Rotation.GetAxisZ() == Before.GetAxisZ();
	default:
		return Rotation == Before;
	}
}

void UPrimitiveComponent::RememberOverlapQueryPlace()
{
	OverlapQueryShape = GetCollisionShape();
	OverlapQueryPose = GetComponentTransform();
	bOverlapQueryPlaceKnown = true;
}

// Adds without looking for a duplicate; BeginComponentOverlap has done that. In a swept entry the
// hit is made to name the other component and its actor, whichever side's list it goes into.
void UPrimitiveComponent::AddOverlapEntry(UPrimitiveComponent* Other, bool bFromSweep, const FHitResult& SweepHit)
{
	FOverlapInfo Info(Other);
	if (bFromSweep)
	{
		Info.bFromSweep = true;
		Info.OverlapInfo = SweepHit;
		Info.OverlapInfo.Component = Other;
		Info.OverlapInfo.Actor = Other->GetOwner();
		Info.OverlapInfo.Item = -1;
	}
	OverlappingComponents.Add(Info);
}

// Records the pair on both sides, then tells this component, the other one and finally the actors.
// As the lists are written before the first broadcast, a handler sees the overlap from either
// side, and a nested begin of the same pair returns at the top.
void UPrimitiveComponent::BeginComponentOverlap(const FOverlapInfo& OtherOverlap, bool bDoNotifies)
{
	UPrimitiveComponent* Other = OtherOverlap.GetComponent();
	if (!IsValid(Other) || Other == this || IsOverlappingComponent(Other))
	{
		return;
	}
	const TWeakObjectPtr<UPrimitiveComponent> Self(this);
	const TWeakObjectPtr<UPrimitiveComponent> OtherWeak(Other);
	AActor* MyActor = GetOwner();
	AActor* OtherActor = Other->GetOwner();
	const TWeakObjectPtr<AActor> MyActorWeak(MyActor);
	const TWeakObjectPtr<AActor> OtherActorWeak(OtherActor);
	// Must be asked before the entries are added, or the new pair would count itself. If the
	// actors already overlap through one pair, a second pair raises the component events but no
	// actor events.
	const bool bActorsWereOverlapping = MyActor != nullptr && OtherActor != nullptr && MyActor->IsOverlappingActor(OtherActor);

	const bool bFromSweep = OtherOverlap.bFromSweep;
	const FHitResult SweepHit = OtherOverlap.OverlapInfo;
	FHitResult Reversed = FHitResult::GetReversedHit(SweepHit);
	Reversed.Component = this;
	Reversed.Actor = MyActor;
	AddOverlapEntry(Other, bFromSweep, SweepHit);
	Other->AddOverlapEntry(this, bFromSweep, Reversed);
	if (!bDoNotifies)
	{
		return;
	}
	OnComponentBeginOverlap.Broadcast(this, OtherActor, Other, OtherOverlap.GetBodyIndex(), bFromSweep, SweepHit);
	if (OtherWeak.IsValid() && Self.IsValid())
	{
		Other->OnComponentBeginOverlap.Broadcast(Other, MyActor, this, -1, bFromSweep, Reversed);
	}
	if (bActorsWereOverlapping || MyActor == OtherActor)
	{
		return;
	}
	if (MyActorWeak.IsValid() && OtherActorWeak.IsValid())
	{
		MyActor->NotifyActorBeginOverlap(OtherActor);
		MyActor->OnActorBeginOverlap.Broadcast(MyActor, OtherActor);
	}
	if (MyActorWeak.IsValid() && OtherActorWeak.IsValid())
	{
		OtherActor->NotifyActorBeginOverlap(MyActor);
		OtherActor->OnActorBeginOverlap.Broadcast(OtherActor, MyActor);
	}
}

// Takes the pair out of both lists before any event. A second end of the same pair finds nothing
// to remove and stays silent, which also covers a handler whose nested update ended it first.
void UPrimitiveComponent::EndComponentOverlap(const FOverlapInfo& OtherOverlap, bool bDoNotifies, bool bSkipNotifySelf)
{
	UPrimitiveComponent* Other = OtherOverlap.GetComponent();
	const int32 Removed = OverlappingComponents.RemoveAll([&OtherOverlap](const FOverlapInfo& Info) { return Info == OtherOverlap; });
	// Entries of components that are gone are dropped quietly.
	OverlappingComponents.RemoveAll([](const FOverlapInfo& Info) { return Info.GetComponent() == nullptr; });
	if (Removed == 0 || !IsValid(Other))
	{
		return;
	}
	// Removed directly, as calling the other side's EndComponentOverlap would raise the events
	// twice.
	Other->OverlappingComponents.RemoveAll([this](const FOverlapInfo& Info) { return Info.GetComponent() == this; });
	if (!bDoNotifies)
	{
		return;
	}
	const TWeakObjectPtr<UPrimitiveComponent> Self(this);
	const TWeakObjectPtr<UPrimitiveComponent> OtherWeak(Other);
	AActor* MyActor = GetOwner();
	AActor* OtherActor = Other->GetOwner();
	const TWeakObjectPtr<AActor> MyActorWeak(MyActor);
	const TWeakObjectPtr<AActor> OtherActorWeak(OtherActor);
	if (!bSkipNotifySelf)
	{
		OnComponentEndOverlap.Broadcast(this, OtherActor, Other, OtherOverlap.GetBodyIndex());
	}
	if (OtherWeak.IsValid())
	{
		// The other side still hears of the end when this component's own handler destroyed it; it
		// then gets null for this component.
		Other->OnComponentEndOverlap.Broadcast(Other, MyActor, Self.Get(), -1);
	}
	// The pair is already out of the lists, so this asks whether another pair remains. With two
	// pairs between the actors, the first end stops here and the second goes on to the actor
	// events.
	if (MyActor == OtherActor || !MyActorWeak.IsValid() || !OtherActorWeak.IsValid() || MyActor->IsOverlappingActor(OtherActor))
	{
		return;
	}
	MyActor->NotifyActorEndOverlap(OtherActor);
	MyActor->OnActorEndOverlap.Broadcast(MyActor, OtherActor);
	if (MyActorWeak.IsValid() && OtherActorWeak.IsValid())
	{
		OtherActor->NotifyActorEndOverlap(MyActor);
		OtherActor->OnActorEndOverlap.Broadcast(OtherActor, MyActor);
	}
}

void UPrimitiveComponent::ClearComponentOverlaps(bool bDoNotifies, bool bSkipNotifySelf)
{
	// Without this the next update in the same place would take the emptied list for the truth and
	// never query.
	bOverlapQueryPlaceKnown = false;
	const TWeakObjectPtr<UPrimitiveComponent> Self(this);
	// Walks a copy, because EndComponentOverlap removes entries from the list.
	for (const FOverlapInfo& Info : TArray<FOverlapInfo>(OverlappingComponents))
	{
		// A component being destroyed may already read as invalid, yet its remaining overlaps must
		// still end so the other components drop their entries.
		if (!Self.IsValid() && !IsBeingDestroyed())
		{
			return;
		}
		EndComponentOverlap(Info, bDoNotifies, bSkipNotifySelf);
	}
}

void UPrimitiveComponent::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
	OutOverlappingComponents.Reset();
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		if (UPrimitiveComponent* Other = Info.GetComponent(); IsValid(Other))
		{
			OutOverlappingComponents.AddUnique(Other);
		}
	}
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter) const
{
	OverlappingActors.Reset();
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		UPrimitiveComponent* Other = Info.GetComponent();
		AActor* OtherActor = IsValid(Other) ? Other->GetOwner() : nullptr;
		if (IsValid(OtherActor) && (ClassFilter == nullptr || OtherActor->IsA(ClassFilter)))
		{
			// An actor touched through two of its components is listed once.
			OverlappingActors.AddUnique(OtherActor);
		}
	}
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const
{
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		// A null argument must not match an entry whose component is gone and also reads as null.
		if (OtherComp != nullptr && Info.GetComponent() == OtherComp)
		{
			return true;
		}
	}
	return false;
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
	for (const FOverlapInfo& Info : OverlappingComponents)
	{
		const UPrimitiveComponent* OtherComp = Info.GetComponent();
		if (Other != nullptr && OtherComp != nullptr && OtherComp->GetOwner() == Other)
		{
			return true;
		}
	}
	return false;
}
