/*
 * Keeps a component's relative transform, its parent link and the world transform derived from
 * both. Transform setters work out new relative values and lead to UpdateComponentToWorld, which
 * recomputes the world transform, tells listeners and passes the change to the children;
 * FinishUnsweptMove then refreshes overlaps after a move without a sweep. Swept changes go through
 * MoveComponent, where the virtual MoveComponentImpl decides how far the component gets. A
 * FScopedMovementUpdate on the component's stack can hold back child transforms, overlap updates
 * and hit events until it is destroyed.
 */
#include "Components/SceneComponent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

#include <cstring>

USceneComponent::USceneComponent()
{
	InitSceneDefaults();
}

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	InitSceneDefaults();
}

void USceneComponent::InitSceneDefaults()
{
	bAbsoluteLocation = false;
	bAbsoluteRotation = false;
	bAbsoluteScale = false;
	bVisible = true;
	bHiddenInGame = false;
}

void USceneComponent::OnRegister()
{
	Super::OnRegister();
	// SetupAttachment changes the parent without touching the world transform, so registration
	// brings it up to date.
	UpdateComponentToWorld();
}

void USceneComponent::OnUnregister()
{
	Super::OnUnregister();
}

// The children outlive this component and keep their world place: they move up to its parent with
// bPromoteChildren, and are detached without it or when there is no parent.
void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
	// Walks a copy, as attaching or detaching a child removes it from AttachChildren.
	for (USceneComponent* Child : TArray<USceneComponent*, TInlineAllocator<8>>(AttachChildren))
	{
		if (bPromoteChildren && AttachParent != nullptr)
		{
			Child->AttachToComponent(AttachParent, FAttachmentTransformRules::KeepWorldTransform);
		}
		else
		{
			Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
		}
	}
	// Leaves the parent's child list before destruction, so the parent holds no pointer to a
	// destroyed component.
	DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	Super::DestroyComponent(bPromoteChildren);
}

// Sets the links and nothing else: no transform is recomputed and no actor is told, unlike in
// AttachToComponent. A null parent just clears the link.
void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	// Refuses a cycle, which would make the walks along AttachParent endless.
	if (InParent == this || (InParent != nullptr && InParent->IsAttachedTo(this)))
	{
		return;
	}
	if (AttachParent != nullptr)
	{
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = InParent;
	AttachSocketName = InSocketName;
	if (AttachParent != nullptr)
	{
		AttachParent->AttachChildren.AddUnique(this);
	}
}

// Returns whether the component is attached to Parent afterwards. Attaching again to the same
// parent and socket succeeds at once without applying the rules, so SnapToTarget does not move it
// then.
bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName InSocketName)
{
	if (Parent == nullptr || Parent == this || Parent->IsAttachedTo(this))
	{
		return false;
	}
	if (Parent == AttachParent && InSocketName == AttachSocketName && Parent->AttachChildren.Contains(this))
	{
		return true;
	}

	// Taken before the links change, because the KeepWorld rules solve for the relative values
	// that reproduce this transform under the new parent.
	const FTransform WorldBefore = ComponentToWorld;
	USceneComponent* const OldParent = AttachParent;
	if (AttachParent != nullptr)
	{
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = Parent;
	AttachSocketName = InSocketName;
	Parent->AttachChildren.AddUnique(this);

	const FTransform ParentTransform = GetParentTransform();
	switch (AttachmentRules.LocationRule)
	{
	case EAttachmentRule::KeepRelative: break;
	case EAttachmentRule::KeepWorld:
		// With an unturned, unscaled parent at (30,0,0), a component at world (100,0,0) gets the
		// relative location (70,0,0).
		RelativeLocation = bAbsoluteLocation ? WorldBefore.GetLocation() : ParentTransform.InverseTransformPosition(WorldBefore.GetLocation());
		break;
	case EAttachmentRule::SnapToTarget: RelativeLocation = FVector::ZeroVector; break;
	}
	switch (AttachmentRules.RotationRule)
	{
	case EAttachmentRule::KeepRelative: break;
	case EAttachmentRule::KeepWorld:
		// Parent times relative gives world, so the parent's inverse goes on the left: world yaw
		// 90 under a parent with yaw 30 leaves a relative yaw of 60.
		RelativeRotation = bAbsoluteRotation ? WorldBefore.Rotator() : (ParentTransform.GetRotation().Inverse() * WorldBefore.GetRotation()).Rotator();
		break;
	case EAttachmentRule::SnapToTarget: RelativeRotation = FRotator::ZeroRotator; break;
	}
	switch (AttachmentRules.ScaleRule)
	{
	case EAttachmentRule::KeepRelative: break;
	case EAttachmentRule::KeepWorld:
		// World scale 2 under a parent scaled by 4 becomes 0.5. The safe reciprocal yields 0 for a
		// parent axis scaled to 0, where a plain division would give infinity.
		RelativeScale3D = bAbsoluteScale ? WorldBefore.GetScale3D() : WorldBefore.GetScale3D() * FTransform::GetSafeScaleReciprocal(ParentTransform.GetScale3D());
		break;
	case EAttachmentRule::SnapToTarget: RelativeScale3D = FVector::OneVector; break;
	}
	UpdateComponentToWorld();
	// Told last, so the actors find the links and the world transform already in their new state.
	NotifyAttachedActorsChanged(OldParent);
	NotifyAttachedActorsChanged(Parent);
	return true;
}

// Parts under KeepWorld take over the old world values. Parts under KeepRelative stay as they are
// and now count from the world origin: relative (70,0,0) under a parent at (30,0,0) puts the
// component at 70 instead of 100.
void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
	if (AttachParent == nullptr)
	{
		return;
	}
	const FTransform WorldBefore = ComponentToWorld;
	USceneComponent* const OldParent = AttachParent;
	AttachParent->AttachChildren.Remove(this);
	AttachParent = nullptr;
	AttachSocketName = NAME_None;

	if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
	{
		RelativeLocation = WorldBefore.GetLocation();
	}
	if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
	{
		RelativeRotation = WorldBefore.Rotator();
	}
	if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
	{
		RelativeScale3D = WorldBefore.GetScale3D();
	}
	UpdateComponentToWorld();
	NotifyAttachedActorsChanged(OldParent);
}

void USceneComponent::NotifyAttachedActorsChanged(USceneComponent* Parent) const
{
	// Only an actor's root carries the actor: a component moving inside its own actor changes
	// no actor's attachments.
	AActor* const MyOwner = GetOwner();
	// Parent is null when AttachToComponent had no old parent to report.
	AActor* const ParentOwner = Parent != nullptr ? Parent->GetOwner() : nullptr;
	if (MyOwner != nullptr && MyOwner->GetRootComponent() == this && ParentOwner != nullptr && ParentOwner != MyOwner)
	{
		ParentOwner->OnAttachedActorsChanged();
	}
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
	Children.Reset();
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child != nullptr)
		{
			Children.Add(Child);
		}
	}
	if (!bIncludeAllDescendants)
	{
		return;
	}
	// Breadth first over the growing list.
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		// This range is the child's own array, so Children may reallocate while it grows; the
		// outer loop goes by index for the same reason.
		for (USceneComponent* Grandchild : Children[Index]->AttachChildren)
		{
			if (Grandchild != nullptr)
			{
				Children.Add(Grandchild);
			}
		}
	}
}

// Lists the nearest parent first and the topmost last, without the component itself.
void USceneComponent::GetParentComponents(TArray<USceneComponent*>& Parents) const
{
	Parents.Reset();
	for (USceneComponent* Parent = AttachParent; Parent != nullptr; Parent = Parent->AttachParent)
	{
		Parents.Add(Parent);
	}
}

// A component does not count as attached to itself, so the cycle checks in SetupAttachment and
// AttachToComponent test for that separately.
bool USceneComponent::IsAttachedTo(const USceneComponent* TestComp) const
{
	for (const USceneComponent* Parent = AttachParent; Parent != nullptr; Parent = Parent->AttachParent)
	{
		if (Parent == TestComp)
		{
			return true;
		}
	}
	return false;
}

FVector USceneComponent::GetForwardVector() const
{
	return ComponentToWorld.GetUnitAxis(EAxis::X);
}

FVector USceneComponent::GetRightVector() const
{
	return ComponentToWorld.GetUnitAxis(EAxis::Y);
}

FVector USceneComponent::GetUpVector() const
{
	return ComponentToWorld.GetUnitAxis(EAxis::Z);
}

FTransform USceneComponent::GetRelativeTransform() const
{
	// The relative rotation's quaternion through the component's memo: a spawn updates the
	// same component several times over with one relative rotation.
	return FTransform(QuatOf(RelativeRotation), RelativeLocation, RelativeScale3D);
}

// Without a parent this is identity, under which relative and world values are the same.
FTransform USceneComponent::GetParentTransform() const
{
	return AttachParent != nullptr ? AttachParent->GetSocketTransform(AttachSocketName) : FTransform::Identity;
}

const FRotator& USceneComponent::RotatorOfNanQuat()
{
	static const FRotator Rotator = FQuat(NAN, NAN, NAN, NAN).Rotator();
	return Rotator;
}

const FQuat& USceneComponent::QuatOfNanRotator()
{
	static const FQuat Quat = FRotator(NAN, NAN, NAN).Quaternion();
	return Quat;
}

// Remembers one conversion. The input is compared bit by bit: a NaN matches itself, which == would
// deny, and 0 against -0 merely costs one more conversion.
FRotator USceneComponent::RotatorOf(const FQuat& Quat)
{
	if (std::memcmp(&Quat, &LastQuatIn, sizeof(FQuat)) != 0)
	{
		LastQuatIn = Quat;
		LastRotatorOut = Quat.Rotator();
	}
	return LastRotatorOut;
}

// Although const, this writes the memo, so two threads must not call it on the same component at
// once; GetRelativeTransform comes through here too.
FQuat USceneComponent::QuatOf(const FRotator& Rotator) const
{
	if (std::memcmp(&Rotator, &LastRotatorIn, sizeof(FRotator)) != 0)
	{
		LastRotatorIn = Rotator;
		LastQuatOut = Rotator.Quaternion();
	}
	return LastQuatOut;
}

// Stores the world transform, then calls OnUpdateTransform, then the TransformUpdated listeners,
// and the children come last. The component's own transform is therefore current even inside a
// movement scope; just the children can lag behind.
void USceneComponent::UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	if (AttachParent == nullptr || (bAbsoluteLocation && bAbsoluteRotation && bAbsoluteScale))
	{
		// Absolute in every part, nothing of the parent stays: no parent transform to compose.
		ComponentToWorld = GetRelativeTransform();
	}
	else
	{
		// Composes all parts with the parent, then puts the absolute ones back. With only
		// bAbsoluteRotation set, the location still follows the parent while the rotation is
		// RelativeRotation itself.
		FTransform World = AttachParent->ComposeChildTransform(*this, GetParentTransform());
		if (bAbsoluteLocation)
		{
			World.SetTranslation(RelativeLocation);
		}
		if (bAbsoluteRotation)
		{
			World.SetRotation(QuatOf(RelativeRotation));
		}
		if (bAbsoluteScale)
		{
			World.SetScale3D(RelativeScale3D);
		}
		ComponentToWorld = World;
	}
	OnUpdateTransform(UpdateTransformFlags, Teleport);
	if (TransformUpdated.IsBound())
	{
		TransformUpdated.Broadcast(this, UpdateTransformFlags, Teleport);
	}
	if (FScopedMovementUpdate* Scope = GetChildTransformScope())
	{
		// The children keep their old world transforms until the scope ends, which then updates
		// them once however many moves were made.
		Scope->NoteChildTransformsPending(Teleport);
		return;
	}
	PropagateTransformUpdate(Teleport);
}

// Called on the parent, which remembers one composition keyed by the bits of the child's relative
// parts and of the parent transform. Siblings with different relative values replace each other's
// entry; those with equal values share it.
FTransform USceneComponent::ComposeChildTransform(const USceneComponent& Child, const FTransform& Parent) const
{
	FChildComposition& Last = LastChildComposition;
	if (Last.bKnown && std::memcmp(&Child.RelativeLocation, &Last.Location, sizeof(FVector)) == 0 && std::memcmp(&Child.RelativeRotation, &Last.Rotation, sizeof(FRotator)) == 0
		&& std::memcmp(&Child.RelativeScale3D, &Last.Scale, sizeof(FVector)) == 0 && std::memcmp(&Parent, &Last.Parent, sizeof(FTransform)) == 0)
	{
		return Last.World;
	}
	// The child's transform applies first, then the parent's: a child at (10,0,0) under an
	// unscaled parent at (0,100,0) with yaw 90 turns to (0,10,0) and lands at (0,110,0).
	Last = FChildComposition{Child.RelativeLocation, Child.RelativeRotation, Child.RelativeScale3D, Parent, Child.GetRelativeTransform() * Parent, true};
	return Last.World;
}

void USceneComponent::PropagateTransformUpdate(ETeleportType Teleport)
{
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child != nullptr)
		{
			Child->UpdateComponentToWorld(EUpdateTransformFlags::PropagateFromParent, Teleport);
		}
	}
}

// Searches from the outermost scope inwards, so with nested scopes the children wait for the one
// that lives longest.
FScopedMovementUpdate* USceneComponent::GetChildTransformScope() const
{
	for (FScopedMovementUpdate* Scope : ScopedMovementStack)
	{
		if (Scope->IsDeferringChildTransforms())
		{
			return Scope;
		}
	}
	return nullptr;
}

// Returns false just when a component absolute in all three parts is already in place; nothing is
// updated then, and SetWorldTransform skips the overlaps too.
bool USceneComponent::SetRelativeFromWorld(const FTransform& NewWorld)
{
	if (AttachParent == nullptr)
	{
		RelativeLocation = NewWorld.GetLocation();
		RelativeRotation = NewWorld.Rotator();
		RelativeScale3D = NewWorld.GetScale3D();
	}
	else if (bAbsoluteLocation && bAbsoluteRotation && bAbsoluteScale)
	{
		// Absolute in every part, the world transform is the relative one: no parent to take off;
		// the very same place again (a part placed every frame mostly stays) changes nothing.
		const FRotator NewRotation = RotatorOf(NewWorld.GetRotation());
		if (RelativeLocation == NewWorld.GetLocation() && RelativeRotation == NewRotation && RelativeScale3D == NewWorld.GetScale3D())
		{
			return false;
		}
		RelativeLocation = NewWorld.GetLocation();
		RelativeRotation = NewRotation;
		RelativeScale3D = NewWorld.GetScale3D();
	}
	else
	{
		// The inverse of the composition in ComposeChildTransform. Absolute parts take the world
		// value as it is.
		const FTransform Relative = NewWorld.GetRelativeTransform(GetParentTransform());
		RelativeLocation = bAbsoluteLocation ? NewWorld.GetLocation() : Relative.GetLocation();
		RelativeRotation = bAbsoluteRotation ? NewWorld.Rotator() : Relative.Rotator();
		RelativeScale3D = bAbsoluteScale ? NewWorld.GetScale3D() : Relative.GetScale3D();
	}
	UpdateComponentToWorld();
	return true;
}

// Leaves the scale alone and does not refresh overlaps; MoveComponentImpl does that afterwards
// through FinishUnsweptMove.
void USceneComponent::InternalSetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, ETeleportType Teleport)
{
	FVector NewRelativeLocation = NewLocation;
	FQuat NewRelativeRotation = NewRotation;
	if (AttachParent != nullptr)
	{
		const FTransform Parent = GetParentTransform();
		if (!bAbsoluteLocation)
		{
			NewRelativeLocation = Parent.InverseTransformPosition(NewLocation);
		}
		if (!bAbsoluteRotation)
		{
			NewRelativeRotation = Parent.GetRotation().Inverse() * NewRotation;
		}
	}
	RelativeLocation = NewRelativeLocation;
	// A move mostly keeps the rotation it had: the memo spares its conversion.
	RelativeRotation = RotatorOf(NewRelativeRotation);
	UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
}

bool USceneComponent::IsDeferringMovementUpdates() const
{
	const FScopedMovementUpdate* Scope = GetCurrentScopedMovement();
	return Scope != nullptr && Scope->IsDeferringUpdates();
}

void USceneComponent::FinishUnsweptMove()
{
	if (FScopedMovementUpdate* Scope = GetCurrentScopedMovement(); Scope != nullptr && Scope->IsDeferringUpdates())
	{
		// The mark is enough: the scope's destructor updates the overlaps once for all the moves
		// made in it.
		Scope->SetHasMoved();
		return;
	}
	UpdateOverlaps();
}

void USceneComponent::ApplyRelativeChange(ETeleportType Teleport)
{
	UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
	FinishUnsweptMove();
}

// Turns a relative target into the world-space delta a sweep needs. Under an unturned, unscaled
// parent at (0,0,50), relative (10,0,0) means world (10,0,50), so a component now at (0,0,50)
// sweeps by (10,0,0).
bool USceneComponent::SweepToRelative(const FVector& NewRelativeLocation, const FQuat& NewRelativeRotation, FHitResult* OutHit, ETeleportType Teleport)
{
	FTransform NewWorld(NewRelativeRotation, NewRelativeLocation, RelativeScale3D);
	if (AttachParent != nullptr)
	{
		const FTransform Parent = GetParentTransform();
		const FTransform Composed = NewWorld * Parent;
		NewWorld.SetTranslation(bAbsoluteLocation ? NewRelativeLocation : Composed.GetLocation());
		NewWorld.SetRotation(bAbsoluteRotation ? NewRelativeRotation : Composed.GetRotation());
	}
	return MoveComponent(NewWorld.GetLocation() - GetComponentLocation(), NewWorld.GetRotation(), true, OutHit, MOVECOMP_NoFlags, Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	// A non-finite value let through here would reach the world transform and from there the
	// children. The refused move returns false, and its hit has Time 1, which reads as unblocked.
	if (Delta.ContainsNaN() || NewRotation.ContainsNaN())
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: a move with a non-finite delta or rotation was refused"), *GetName());
		if (OutHit != nullptr)
		{
			*OutHit = FHitResult(1.f);
		}
		return false;
	}
	return MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
}

bool USceneComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	return MoveComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, MoveFlags, Teleport);
}

// This base form ignores bSweep, so a component without a shape goes the whole way;
// UPrimitiveComponent overrides it.
bool USceneComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	if (OutHit != nullptr)
	{
		*OutHit = FHitResult(1.f);
	}
	// Nothing moves, so no transform update runs and no listener is called. An open scope is
	// marked as moved all the same, so a deferring one still refreshes the overlaps at its end.
	if (Delta.IsZero() && NewRotation.Equals(GetComponentQuat(), 1.e-8f))
	{
		if (FScopedMovementUpdate* Scope = GetCurrentScopedMovement())
		{
			Scope->SetHasMoved();
		}
		return true;
	}
	InternalSetWorldLocationAndRotation(GetComponentLocation() + Delta, NewRotation, Teleport);
	FinishUnsweptMove();
	return true;
}

// Inside a deferring scope the pending overlaps are queued and true is returned. The end-location
// list is not kept, since later moves may change the end; the scope looks it up afresh when it
// finishes.
bool USceneComponent::UpdateOverlaps(const TArray<FOverlapInfo>* PendingOverlaps, bool bDoNotifies, const TArray<FOverlapInfo>* OverlapsAtEndLocation)
{
	if (IsDeferringMovementUpdates())
	{
		FScopedMovementUpdate* Scope = GetCurrentScopedMovement();
		if (PendingOverlaps != nullptr)
		{
			Scope->AppendOverlapsAfterMove(*PendingOverlaps);
		}
		Scope->SetHasMoved();
		return true;
	}
	return UpdateOverlapsImpl(PendingOverlaps, bDoNotifies, OverlapsAtEndLocation);
}

// A plain scene component has no overlaps of its own and just passes the update on to its
// children.
bool USceneComponent::UpdateOverlapsImpl(const TArray<FOverlapInfo>* PendingOverlaps, bool bDoNotifies, const TArray<FOverlapInfo>* OverlapsAtEndLocation)
{
	if (AttachChildren.IsEmpty())
	{
		return IsValid(this);
	}
	const TWeakObjectPtr<USceneComponent> Self(this);
	for (USceneComponent* Child : TArray<USceneComponent*, TInlineAllocator<8>>(AttachChildren))
	{
		// The event handlers of an earlier child may have destroyed or detached this one since the
		// copy was made.
		if (IsValid(Child) && Child->GetAttachParent() == this)
		{
			Child->UpdateOverlapsImpl(nullptr, bDoNotifies, nullptr);
		}
	}
	return Self.IsValid();
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	FVector NewRelative = NewLocation;
	if (AttachParent != nullptr && !bAbsoluteLocation)
	{
		// With an unturned parent at (0,0,50) scaled by 2, world (0,0,70) becomes relative
		// (0,0,10).
		NewRelative = GetParentTransform().InverseTransformPosition(NewLocation);
	}
	SetRelativeLocation(NewRelative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	FQuat NewRelative = NewRotation;
	if (AttachParent != nullptr && !bAbsoluteRotation)
	{
		NewRelative = GetParentTransform().GetRotation().Inverse() * NewRotation;
	}
	SetRelativeRotation(NewRelative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
	FVector NewRelative = NewScale;
	if (AttachParent != nullptr && !bAbsoluteScale)
	{
		NewRelative = NewScale * FTransform::GetSafeScaleReciprocal(GetParentTransform().GetScale3D());
	}
	SetRelativeScale3D(NewRelative);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (bSweep)
	{
		// Scale comes first and is not swept, so the sweep already runs with the new size.
		SetWorldScale3D(NewTransform.GetScale3D());
		MoveComponent(NewTransform.GetLocation() - GetComponentLocation(), NewTransform.GetRotation(), true, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
		return;
	}
	if (OutSweepHitResult != nullptr)
	{
		*OutSweepHitResult = FHitResult(1.f);
	}
	if (SetRelativeFromWorld(NewTransform))
	{
		FinishUnsweptMove();
	}
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (bSweep)
	{
		MoveComponent(NewLocation - GetComponentLocation(), NewRotation, true, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
		return;
	}
	if (OutSweepHitResult != nullptr)
	{
		*OutSweepHitResult = FHitResult(1.f);
	}
	// Starts from the current transform so that the scale survives.
	FTransform NewWorld = ComponentToWorld;
	NewWorld.SetTranslation(NewLocation);
	NewWorld.SetRotation(NewRotation);
	SetRelativeFromWorld(NewWorld);
	FinishUnsweptMove();
}

void USceneComponent::AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocation(GetComponentLocation() + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	AddWorldRotation(DeltaRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddWorldRotation(const FQuat& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// With the delta on the left, the turn is about the world axes.
	SetWorldRotation(DeltaRotation * GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Moves along the component's own axes, expressed in the parent's space: with a relative yaw
	// of 90, an offset of (10,0,0) adds (0,10,0) to RelativeLocation.
	const FVector LocalOffset = RelativeRotation.Quaternion().RotateVector(DeltaLocation);
	SetRelativeLocation(RelativeLocation + LocalOffset, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// With the delta on the right, the turn is about the component's own axes; AddRelativeRotation
	// puts it on the left and turns about the parent's.
	SetRelativeRotation(RelativeRotation.Quaternion() * DeltaRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(NewLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeRotation(NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	// A change of scale is never swept: the component takes its new size on the spot and the
	// overlaps are refreshed after.
	RelativeScale3D = NewScale3D;
	ApplyRelativeChange(ETeleportType::None);
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (bSweep)
	{
		SetRelativeScale3D(NewTransform.GetScale3D());
		SweepToRelative(NewTransform.GetLocation(), NewTransform.GetRotation(), OutSweepHitResult, Teleport);
		return;
	}
	if (OutSweepHitResult != nullptr)
	{
		*OutSweepHitResult = FHitResult(1.f);
	}
	RelativeLocation = NewTransform.GetLocation();
	RelativeRotation = NewTransform.Rotator();
	RelativeScale3D = NewTransform.GetScale3D();
	ApplyRelativeChange(Teleport);
}

// The other relative location and rotation setters end here, and the world ones come through them.
void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (bSweep)
	{
		SweepToRelative(NewLocation, NewRotation.Quaternion(), OutSweepHitResult, Teleport);
		return;
	}
	if (OutSweepHitResult != nullptr)
	{
		*OutSweepHitResult = FHitResult(1.f);
	}
	// Checks the direct path; a swept change is checked in MoveComponent. The hit was filled in
	// above, so a refused call still hands back an unblocked one.
	if (NewLocation.ContainsNaN() || NewRotation.ContainsNaN())
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: a non-finite transform was refused; the component keeps its pose"), *GetName());
		return;
	}
	RelativeLocation = NewLocation;
	RelativeRotation = NewRotation;
	ApplyRelativeChange(Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(NewLocation, NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeLocation(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocation(RelativeLocation + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeRotation((DeltaRotation.Quaternion() * RelativeRotation.Quaternion()).Rotator(), bSweep, OutSweepHitResult, Teleport);
}

// The stored RelativeLocation stays and is read differently: (70,0,0) under an unturned, unscaled
// parent at (30,0,0) moves from world 100 to 70 when switched on. Overlaps are not refreshed here.
void USceneComponent::SetUsingAbsoluteLocation(bool bInAbsoluteLocation)
{
	bAbsoluteLocation = bInAbsoluteLocation;
	UpdateComponentToWorld();
}

void USceneComponent::SetUsingAbsoluteRotation(bool bInAbsoluteRotation)
{
	bAbsoluteRotation = bInAbsoluteRotation;
	UpdateComponentToWorld();
}

void USceneComponent::SetUsingAbsoluteScale(bool bInAbsoluteScale)
{
	bAbsoluteScale = bInAbsoluteScale;
	UpdateComponentToWorld();
}

// Propagating overwrites the flags of all descendants and remembers nothing, so hiding and showing
// again also shows a child that had been hidden by itself.
void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (bPropagateToChildren)
	{
		TArray<USceneComponent*> Descendants;
		GetChildrenComponents(true, Descendants);
		for (USceneComponent* Child : Descendants)
		{
			Child->bVisible = bNewVisibility;
		}
	}
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
	bHiddenInGame = bNewHidden;
	if (bPropagateToChildren)
	{
		// As with visibility, the descendants' earlier values are lost.
		TArray<USceneComponent*> Descendants;
		GetChildrenComponents(true, Descendants);
		for (USceneComponent* Child : Descendants)
		{
			Child->bHiddenInGame = bNewHidden;
		}
	}
}

// Puts itself on top of the component's scope stack, so from here on moves find it through
// GetCurrentScopedMovement. A null component makes a scope that does nothing.
FScopedMovementUpdate::FScopedMovementUpdate(USceneComponent* Component, EScopedUpdate::Type ScopeBehavior, bool bRequireOverlapsEventFlagToQueueOverlaps)
	: Owner(Component)
	, bDeferUpdates(ScopeBehavior == EScopedUpdate::DeferredUpdates)
	, bRequireOverlapsEventFlag(bRequireOverlapsEventFlagToQueueOverlaps)
{
	if (Component != nullptr)
	{
		Component->ScopedMovementStack.Add(this);
	}
}

// Settles what the scope held back, in a fixed order: child transforms, then overlaps, then
// blocking hits.
FScopedMovementUpdate::~FScopedMovementUpdate()
{
	USceneComponent* Component = Owner.Get();
	if (Component == nullptr)
	{
		return;
	}
	// Off the stack first; otherwise the updates below would find this scope and be deferred into
	// it again.
	Component->ScopedMovementStack.Remove(this);
	if (bChildTransformsPending)
	{
		// Children first: their overlaps below are measured where they now are.
		bChildTransformsPending = false;
		const TWeakObjectPtr<USceneComponent> Moved(Component);
		Component->PropagateTransformUpdate(PendingChildTeleport);
		// A transform listener on a child may have destroyed the component.
		Component = Moved.Get();
		if (Component == nullptr)
		{
			return;
		}
	}
	if (!bDeferUpdates || !bHasMoved)
	{
		return;
	}
	if (FScopedMovementUpdate* Outer = Component->GetCurrentScopedMovement(); Outer != nullptr && Outer->IsDeferringUpdates())
	{
		// A nested scope hands its queue to the outer one, so events are raised once, when the
		// outermost deferring scope ends.
		Outer->AppendOverlapsAfterMove(PendingOverlaps);
		Outer->BlockingHits.Append(BlockingHits);
		Outer->SetHasMoved();
		return;
	}
	const TWeakObjectPtr<USceneComponent> Alive(Component);
	Component->UpdateOverlapsImpl(&PendingOverlaps, true, nullptr);
	UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Alive.Get());
	for (const FHitResult& Hit : BlockingHits)
	{
		// Asked again before each hit, as the overlap events or an earlier hit's handler may have
		// destroyed the component or its owner. The cast leaves null for a component that is no
		// primitive, which ends the loop at once.
		if (!IsValid(Primitive) || !IsValid(Primitive->GetOwner()))
		{
			break;
		}
		Primitive->DispatchBlockingHit(*Primitive->GetOwner(), Hit);
	}
}

void FScopedMovementUpdate::NoteChildTransformsPending(ETeleportType Teleport)
{
	bChildTransformsPending = true;
	// Keeps the strongest teleport of the scope, relying on the enum's order from None to
	// ResetPhysics: a plain move after a ResetPhysics one still reaches the children as
	// ResetPhysics.
	if (uint8(Teleport) > uint8(PendingChildTeleport))
	{
		PendingChildTeleport = Teleport;
	}
}

void FScopedMovementUpdate::AppendOverlapsAfterMove(const TArray<FOverlapInfo>& NewPendingOverlaps)
{
	for (const FOverlapInfo& Overlap : NewPendingOverlaps)
	{
		// An overlap met twice during the scope stays queued once, with the sweep hit of its first
		// meeting.
		if (!PendingOverlaps.Contains(Overlap))
		{
			PendingOverlaps.Add(Overlap);
		}
	}
}
