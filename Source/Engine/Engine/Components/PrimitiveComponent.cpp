/*
 * Gives a scene component a body in the world's collision scene and keeps the two in step.
 * Registering adds the body, and changes of transform, shape or collision settings update it
 * before overlaps are looked up, since those queries run against the scene. Moves with a sweep
 * stop short of the first block, then report overlaps and hits, at once or through the deferring
 * movement scope. Simulated bodies use the same swept move each step. Notifies can run game code
 * that destroys the component, so code that goes on after them checks a weak pointer first.
 */
#include "Components/PrimitiveComponent.h"

#include "Engine/ActorRenderTime.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "Private/CollisionQueryUtils.h"
#include "Private/CollisionScene.h"
#include "Private/SceneBodyUpdateRecord.h"
#include "WorldCollision.h"

DEFINE_LOG_CATEGORY_STATIC(LogPrimitiveComponent, Log, All);

namespace PrimitiveComponentImpl
{
	// Swept moves stop this far short of what blocks them, so the next move starts outside it.
	constexpr float PullBackDistance = 0.1f;

	// Starts at 1 because 0 on a component means that it has no order yet.
	uint64 GNextCollisionRegistrationOrder = 1;

	// Null while the component is unregistered or has no world, which is how the callers below
	// learn that there is no body to touch.
	FCollisionScene* SceneOf(const UPrimitiveComponent* Component)
	{
		UWorld* World = Component->IsRegistered() ? Component->GetWorld() : nullptr;
		return World != nullptr ? World->GetCollisionScene() : nullptr;
	}

	// The caller owns both arrays; SweepMove adds further ids to them before it sweeps.
	FCollisionSceneFilter MoverFilter(const UPrimitiveComponent* Component, FCollisionQueryParams::IgnoreActorsArrayType& IgnoreActors,
		FCollisionQueryParams::IgnoreComponentsArrayType& IgnoreComponents)
	{
		return CollisionQueryUtils::MakeComponentFilter(Component, IgnoreActors, IgnoreComponents);
	}
}

using namespace PrimitiveComponentImpl;

UPrimitiveComponent::UPrimitiveComponent() = default;

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer)
	: USceneComponent(ObjectInitializer)
{
}

void UPrimitiveComponent::SetRenderCustomDepth(bool bValue)
{
	if (bRenderCustomDepth != bValue)
	{
		bRenderCustomDepth = bValue;
		MarkRenderStateDirty();
	}
}

void UPrimitiveComponent::SetCustomDepthStencilValue(int32 Value)
{
	// The clamped value is what gets compared, so asking for 300 when 255 is stored changes
	// nothing and does not dirty the render state.
	const int32 Clamped = FMath::Clamp(Value, 0, 255);
	if (CustomDepthStencilValue != Clamped)
	{
		CustomDepthStencilValue = Clamped;
		MarkRenderStateDirty();
	}
}

void UPrimitiveComponent::SetCustomDepthStencilWriteMask(ERendererStencilMask WriteMaskBit)
{
	if (CustomDepthStencilWriteMask != WriteMaskBit)
	{
		CustomDepthStencilWriteMask = WriteMaskBit;
		MarkRenderStateDirty();
	}
}

void UPrimitiveComponent::OnRegister()
{
	Super::OnRegister();
	// Content names a part's collision profile as data: the name arrives without the settings it
	// stands for. Code that sets a profile leaves name and settings alike, and any later change of
	// its own marks the settings custom, so taking the named profile again changes only the former.
	const FName Profile = BodyInstance.GetCollisionProfileName();
	if (Profile != UCollisionProfile::CustomCollisionProfileName && UCollisionProfile::Get()->FindProfile(Profile) != nullptr)
	{
		BodyInstance.SetCollisionProfileName(Profile);
	}
	// Given once and kept, so a component that is unregistered and registered again goes back into
	// the scene under its first order.
	if (CollisionRegistrationOrder == 0)
	{
		CollisionRegistrationOrder = GNextCollisionRegistrationOrder++;
	}
	UpdateSceneBody();
	// SetSimulatePhysics enlists only a registered component; one switched on earlier is enlisted
	// here.
	if (IsSimulatingPhysics())
	{
		if (UWorld* World = GetWorld())
		{
			World->RegisterSimulatingComponent(this);
		}
	}
}

void UPrimitiveComponent::OnUnregister()
{
	// Overlaps are ended and the body is removed before the base class unregisters, because
	// SceneOf finds a scene only for a registered component.
	ClearComponentOverlaps(true, false);
	if (FCollisionScene* Scene = SceneOf(this))
	{
		Scene->RemoveBody(this);
		// The record of the last update must not outlive the body, or a later update could pass
		// for a repeat and be skipped.
		FSceneBodyUpdateRecord::Forget();
	}
	Super::OnUnregister();
}

// Brings the scene's body up to date with this component, unless the record shows that the last
// update already did so. Without a scene it does nothing, so callers need not check for
// registration.
void UPrimitiveComponent::UpdateSceneBody()
{
	FCollisionScene* Scene = SceneOf(this);
	// A move blocked where it starts puts the body where it is, just after putting it there.
	if (Scene == nullptr || FSceneBodyUpdateRecord::IsRepeat(*this, *Scene))
	{
		return;
	}
	Scene->UpdateBody(this, CollisionRegistrationOrder);
	FSceneBodyUpdateRecord::NoteUpdate(*this, *Scene);
}

// Updates the body directly, without the repeat check that UpdateSceneBody makes.
void UPrimitiveComponent::RecreatePhysicsState()
{
	bOverlapQueryPlaceKnown = false;
	if (FCollisionScene* Scene = SceneOf(this))
	{
		// What changed may be the body setup alone, which a repeated move's record does not see.
		FSceneBodyUpdateRecord::Forget();
		Scene->UpdateBody(this, CollisionRegistrationOrder);
	}
}

void UPrimitiveComponent::SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride)
{
	BodyInstance.SetWalkableSlopeOverride(NewOverride);
	// Floor checks answered from an earlier sweep read the slope: they must sweep again.
	if (FCollisionScene* Scene = SceneOf(this))
	{
		Scene->MarkBodyChanged(this);
		FSceneBodyUpdateRecord::Forget();
	}
}

// Runs when the transform changes, including from the move inside StepSimulation. Only a
// ResetPhysics teleport drops the velocity; other moves keep it.
void UPrimitiveComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	Super::OnUpdateTransform(UpdateTransformFlags, Teleport);
	UpdateSceneBody();
	if (Teleport == ETeleportType::ResetPhysics)
	{
		BodyInstance.LinearVelocity = FVector::ZeroVector;
	}
	// A moved body looks for its support again.
	BodyInstance.bResting = false;
}

void UPrimitiveComponent::OnShapeChanged(bool bUpdateOverlaps)
{
	bOverlapQueryPlaceKnown = false;
	// The body takes the new shape first, so that the overlap update queries the scene with it.
	UpdateSceneBody();
	if (bUpdateOverlaps && IsRegistered())
	{
		UpdateOverlaps();
	}
}

// Common tail of the collision setters: the body is updated first, then this component's overlaps
// are cleared or looked up again, and last the remaining ones are checked against the new
// responses.
void UPrimitiveComponent::OnCollisionSettingsChanged(bool bUpdateOverlaps)
{
	bOverlapQueryPlaceKnown = false;
	UpdateSceneBody();
	if (!IsRegistered())
	{
		return;
	}
	if (!CanGenerateOverlapsNow())
	{
		ClearComponentOverlaps(true, false);
	}
	else if (bUpdateOverlaps)
	{
		UpdateOverlaps();
	}
	// Others' overlaps with this one may no longer hold.
	for (const FOverlapInfo& Info : TArray<FOverlapInfo>(OverlappingComponents))
	{
		UPrimitiveComponent* Other = Info.GetComponent();
		if (IsValid(Other) && GetMutualResponse(Other) != ECR_Overlap)
		{
			EndComponentOverlap(Info, true, false);
		}
	}
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
	// Overlaps are refreshed only when the body instance reports that it took the profile.
	if (BodyInstance.SetCollisionProfileName(InCollisionProfileName))
	{
		OnCollisionSettingsChanged(bUpdateOverlaps);
	}
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	// Compared with the body's own setting rather than GetCollisionEnabled, which reads
	// NoCollision while the owner's collision is off. A change made during that time is therefore
	// still stored.
	if (BodyInstance.GetCollisionEnabled() != NewType)
	{
		BodyInstance.SetCollisionEnabled(NewType);
		OnCollisionSettingsChanged(true);
	}
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Channel)
{
	BodyInstance.SetObjectType(Channel);
	OnCollisionSettingsChanged(true);
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	BodyInstance.SetResponseToChannel(Channel, NewResponse);
	OnCollisionSettingsChanged(true);
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	BodyInstance.SetResponseToAllChannels(NewResponse);
	OnCollisionSettingsChanged(true);
}

void UPrimitiveComponent::SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses)
{
	BodyInstance.SetResponseToChannels(NewResponses);
	OnCollisionSettingsChanged(true);
}

ECollisionEnabled::Type UPrimitiveComponent::GetCollisionEnabled() const
{
	const AActor* Owner = GetOwner();
	// The owner's switch overrides the body's setting without altering it, so the setting returns
	// when the actor's collision is turned on again.
	return Owner != nullptr && !Owner->GetActorEnableCollision() ? ECollisionEnabled::NoCollision : BodyInstance.GetCollisionEnabled();
}

ECollisionResponse UPrimitiveComponent::GetMutualResponse(const UPrimitiveComponent* Other) const
{
	// The weaker of the two responses wins, as the values rise from ignore through overlap to
	// block: if one side blocks and the other overlaps, the pair overlaps.
	return FMath::Min(GetCollisionResponseToChannel(Other->GetCollisionObjectType()), Other->GetCollisionResponseToChannel(GetCollisionObjectType()));
}

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
	if (bGenerateOverlapEvents == bInGenerateOverlapEvents)
	{
		return;
	}
	bGenerateOverlapEvents = bInGenerateOverlapEvents;
	// While unregistered only the flag is stored, as there is no body to query with.
	if (!IsRegistered())
	{
		return;
	}
	if (bGenerateOverlapEvents)
	{
		UpdateOverlaps();
	}
	else
	{
		ClearComponentOverlaps(true, false);
	}
}

void UPrimitiveComponent::IgnoreActorWhenMoving(AActor* Actor, bool bShouldIgnore)
{
	if (bShouldIgnore)
	{
		// Added once however often it is asked for, so a single call with false undoes it.
		MoveIgnoreActors.AddUnique(Actor);
	}
	else
	{
		MoveIgnoreActors.Remove(Actor);
	}
}

void UPrimitiveComponent::IgnoreComponentWhenMoving(UPrimitiveComponent* Component, bool bShouldIgnore)
{
	if (bShouldIgnore)
	{
		MoveIgnoreComponents.AddUnique(Component);
	}
	else
	{
		MoveIgnoreComponents.Remove(Component);
	}
}

// Puts a box around the shape, turns it, and takes the axis-aligned bounds of the result. A box
// with half sizes 10, 20 and 30 turned 90 degrees about Z gets half sizes 20, 10 and 30.
FBoxSphereBounds UPrimitiveComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	const FCollisionShape Shape = GetCollisionShape();
	FVector Extent = Shape.GetBox();
	if (Shape.IsSphere())
	{
		Extent = FVector(Shape.GetSphereRadius());
	}
	else if (Shape.IsCapsule())
	{
		Extent = FVector(Shape.GetCapsuleRadius(), Shape.GetCapsuleRadius(), Shape.GetCapsuleHalfHeight());
	}
	// The shape's sizes are scaled already: only the turn and the place apply.
	const FTransform Placement(LocalToWorld.GetRotation(), LocalToWorld.GetLocation());
	return FBoxSphereBounds(FBox(-Extent, Extent).TransformBy(Placement));
}

bool UPrimitiveComponent::CanCharacterStepUp(APawn* Pawn) const
{
	if (CanCharacterStepUpOn == ECB_Owner)
	{
		// The pawn may own this component directly or own the actor that does. A null pawn is
		// refused here, while the other settings do not look at the pawn.
		return Pawn != nullptr && (GetOwner() == Pawn || (GetOwner() != nullptr && GetOwner()->GetOwner() == Pawn));
	}
	return CanCharacterStepUpOn == ECB_Yes;
}

float UPrimitiveComponent::GetClosestPointOnCollision(const FVector& Point, FVector& OutPointOnBody, FName BoneName) const
{
	// Set before the checks, so on failure the caller gets its own point back along with -1.
	OutPointOnBody = Point;
	const FCollisionScene* Scene = SceneOf(this);
	if (Scene == nullptr || Point.ContainsNaN())
	{
		return -1.f;
	}
	return Scene->ClosestPoint(this, Point, OutPointOnBody);
}

void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
	if (BodyInstance.bSimulatePhysics == (uint8)bSimulate)
	{
		return;
	}
	BodyInstance.bSimulatePhysics = bSimulate;
	// A body switched on must look for its support afresh, not trust a rest from an earlier
	// simulation.
	BodyInstance.bResting = false;
	if (!bSimulate)
	{
		BodyInstance.LinearVelocity = FVector::ZeroVector;
	}
	// An unregistered component is enlisted later by OnRegister.
	if (bSimulate && IsRegistered())
	{
		if (UWorld* World = GetWorld())
		{
			World->RegisterSimulatingComponent(this);
		}
	}
}

void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName BoneName)
{
	// A NaN would spread from the velocity into the location at the next step.
	if (NewVel.ContainsNaN())
	{
		return;
	}
	BodyInstance.LinearVelocity = bAddToCurrent ? BodyInstance.LinearVelocity + NewVel : NewVel;
	BodyInstance.bResting = false;
}

void UPrimitiveComponent::AddImpulse(FVector Impulse, FName BoneName, bool bVelChange)
{
	if (!IsSimulatingPhysics() || Impulse.ContainsNaN())
	{
		return;
	}
	// With bVelChange the impulse is a change of speed and the mass plays no part. Otherwise 500
	// on a mass of 50 adds 10.
	BodyInstance.LinearVelocity += bVelChange ? Impulse : Impulse / BodyInstance.MassInKg;
	BodyInstance.bResting = false;
}

void UPrimitiveComponent::SetMassOverrideInKg(FName BoneName, float MassInKg, bool bOverrideMass)
{
	// The lower limit keeps AddImpulse from dividing by zero. Switching the override off sets the
	// mass to 1.
	BodyInstance.MassInKg = bOverrideMass ? FMath::Max(MassInKg, UE_KINDA_SMALL_NUMBER) : 1.f;
}

// One step of a simulated body: a resting body first checks its support, then gravity and damping
// change the velocity, a swept move carries it out, and a block takes away the part of the
// velocity that points into the surface.
void UPrimitiveComponent::StepSimulation(float DeltaSeconds, float GravityZ)
{
	if (!IsSimulatingPhysics() || DeltaSeconds <= 0.f)
	{
		return;
	}
	// Overlap notifies during the move may destroy this component.
	const TWeakObjectPtr<UPrimitiveComponent> Self(this);
	if (BodyInstance.bResting)
	{
		// Still resting while something blocks just below.
		FHitResult Support;
		// Twice the pull-back distance, so the probe reaches a floor that a straight fall stopped
		// short of: the gap left is about 0.1, the probe goes down 0.2.
		const FVector Probe(0.f, 0.f, -2.f * PullBackDistance);
		FCollisionScene* Scene = SceneOf(this);
		FCollisionQueryParams::IgnoreActorsArrayType IgnoreActors;
		FCollisionQueryParams::IgnoreComponentsArrayType IgnoreComponents;
		const FCollisionSceneFilter Filter = MoverFilter(this, IgnoreActors, IgnoreComponents);
		FCollisionSceneHits Hits;
		if (Scene != nullptr)
		{
			Scene->Sweep(GetCollisionShape(), GetComponentQuat(), GetComponentLocation(), GetComponentLocation() + Probe, Filter, false, Hits);
		}
		if (CollisionQueryUtils::FindFirstBlock(Hits) != nullptr)
		{
			// Supported bodies skip gravity and the move altogether.
			return;
		}
		BodyInstance.bResting = false;
	}
	if (BodyInstance.bEnableGravity)
	{
		BodyInstance.LinearVelocity.Z += GravityZ * DeltaSeconds;
	}
	// Dividing, not subtracting, means that positive damping slows the body but cannot turn it
	// round. From rest, gravity -980, a step of 0.1 and damping 1 give -98 / 1.1, about -89.1.
	BodyInstance.LinearVelocity /= 1.f + DeltaSeconds * BodyInstance.LinearDamping;
	const FVector Velocity = BodyInstance.LinearVelocity;
	FHitResult Hit;
	// The move is told not to dispatch its blocking hit; this method does so at the end, after the
	// velocity has been settled and only if the body asks for hit notifies.
	MoveComponent(Velocity * DeltaSeconds, GetComponentQuat(), true, &Hit, MOVECOMP_DisableBlockingOverlapDispatch, ETeleportType::None);
	if (!Self.IsValid() || !Hit.bBlockingHit)
	{
		return;
	}
	// Stop into the surface; a floor holds the body.
	const FVector Normal = Hit.Normal;
	// Only motion into the surface is removed. Against a wall with normal (-1, 0, 0), a velocity
	// of (100, 0, -200) becomes (0, 0, -200), so the body goes on falling along it.
	BodyInstance.LinearVelocity = Velocity - Normal * FMath::Min(0.f, (Velocity | Normal));
	// Must come after the move, since OnUpdateTransform clears the flag. A Z above 0.7 means a
	// surface tilted less than about 45.6 degrees; on steeper ones the body keeps sliding.
	BodyInstance.bResting = Normal.Z > 0.7f;
	if (BodyInstance.bResting)
	{
		BodyInstance.LinearVelocity = FVector::ZeroVector;
	}
	if (BodyInstance.bNotifyRigidBodyCollision && GetOwner() != nullptr)
	{
		DispatchBlockingHit(*GetOwner(), Hit);
	}
}

bool UPrimitiveComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	// Only a move that asks for a sweep, changes the location and has query collision goes through
	// the scene. Everything else, pure rotations included, is left to the base class.
	FCollisionScene* Scene = bSweep && !Delta.IsZero() && IsQueryCollisionEnabled() ? SceneOf(this) : nullptr;
	if (Scene == nullptr)
	{
		return Super::MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
	}
	const FCollisionShape Shape = GetCollisionShape();
	// A line shape has no volume to sweep, so it moves without one.
	if (Shape.IsLine())
	{
		return Super::MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
	}
	return SweepMove(Delta, NewRotation, *Scene, Shape, OutHit, MoveFlags, Teleport);
}

// Sweeps from the present location with the present rotation, picks the first block that counts,
// and places the component just short of it. NewRotation is applied with the final location and is
// not swept itself. Notifies come last, when the component already stands in its new place.
bool UPrimitiveComponent::SweepMove(const FVector& Delta, const FQuat& NewRotation, FCollisionScene& Scene, const FCollisionShape& Shape, FHitResult* OutHit,
	EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	const FVector Start = GetComponentLocation();
	const FVector End = Start + Delta;
	const FQuat Rot = GetComponentQuat();

	FCollisionQueryParams::IgnoreActorsArrayType IgnoreActors;
	FCollisionQueryParams::IgnoreComponentsArrayType IgnoreComponents;
	FCollisionSceneFilter Filter = MoverFilter(this, IgnoreActors, IgnoreComponents);
	// These ignores belong to moves alone; ComponentOverlapMulti does not add them.
	for (const AActor* Ignored : MoveIgnoreActors)
	{
		if (Ignored != nullptr)
		{
			IgnoreActors.Add((uint32)Ignored->GetUniqueID());
		}
	}
	for (const UPrimitiveComponent* Ignored : MoveIgnoreComponents)
	{
		if (Ignored != nullptr)
		{
			IgnoreComponents.Add((uint32)Ignored->GetUniqueID());
		}
	}
	FCollisionSceneHits SceneHits;
	Scene.Sweep(Shape, Rot, Start, End, Filter, true, SceneHits);
	// The search for a block below stops at the first one that counts, so it depends on this
	// order.
	CollisionQueryUtils::SortHits(SceneHits);

	// The first block that counts: one the move starts inside is passed when the move leads out.
	const FCollisionSceneHit* Block = nullptr;
	for (const FCollisionSceneHit& SceneHit : SceneHits)
	{
		if (SceneHit.Response != ECR_Block)
		{
			continue;
		}
		// Starting inside a floor whose normal points up, a move of (0, 0, 5) leads out and
		// passes, while (0, 0, -5) is blocked at time 0. MOVECOMP_NeverIgnoreBlockingOverlaps
		// makes both count.
		const bool bLeavesIt = SceneHit.bStartPenetrating && (Delta | SceneHit.PenetrationNormal) > 0.f;
		if (bLeavesIt && !(MoveFlags & MOVECOMP_NeverIgnoreBlockingOverlaps))
		{
			continue;
		}
		Block = &SceneHit;
		break;
	}

	// Built once, in place: a hit result is large and most moves of a crowd are blocked.
	FHitResult BlockingHit = Block != nullptr ? CollisionQueryUtils::MakeHitResult(*Block, Shape, Rot, Start, End, bReturnMaterialOnMove) : FHitResult(1.f);
	BlockingHit.TraceStart = Start;
	BlockingHit.TraceEnd = End;
	FVector NewLocation = End;
	if (Block != nullptr)
	{
		const float Dist = Delta.Size();
		// The pull-back is a distance, so it is divided by the length to become a fraction of the
		// move. For a length of 10 it is 0.0101: a block at 0.5 stops the move at 0.4899, or 4.899
		// along. Dist is not zero, because MoveComponentImpl sends zero moves elsewhere.
		const float TimeBack = PullBackDistance / Dist + 0.001f / Dist;
		// The clamp keeps a block nearer than the pull-back from moving the component backwards.
		BlockingHit.Time = Block->bStartPenetrating ? 0.f : FMath::Clamp(Block->Time - TimeBack, 0.f, 1.f);
		BlockingHit.Location = Start + Delta * BlockingHit.Time;
		BlockingHit.Distance = Dist * BlockingHit.Time;
		NewLocation = BlockingHit.Location;
	}

	// Overlaps passed before the block begin with the sweep's hit.
	TArray<FOverlapInfo> PendingOverlaps;
	const FScopedMovementUpdate* Scope = GetCurrentScopedMovement();
	// A scope that does not require the overlap flag gets the overlaps even when this component
	// generates no events.
	const bool bQueueOverlaps = bGenerateOverlapEvents || (Scope != nullptr && !Scope->RequiresOverlapsEventFlag());
	if (bQueueOverlaps)
	{
		for (const FCollisionSceneHit& SceneHit : SceneHits)
		{
			// Compared with the time of contact, not the pulled-back time, so an overlap met
			// within that last small gap still counts. Those beyond the block were never reached.
			if (SceneHit.Response != ECR_Overlap || (Block != nullptr && SceneHit.Time > Block->Time))
			{
				continue;
			}
			UPrimitiveComponent* Other = SceneHit.Component;
			// Both sides must generate overlap events, and parts of the same actor do not overlap
			// each other here.
			if (IsValid(Other) && Other->bGenerateOverlapEvents && Other->GetOwner() != GetOwner())
			{
				FOverlapInfo Info(CollisionQueryUtils::MakeHitResult(SceneHit, Shape, Rot, Start, End, bReturnMaterialOnMove));
				PendingOverlaps.Add(Info);
			}
		}
	}

	// Set only around the placement below, which reaches UpdateSceneBody through
	// OnUpdateTransform. A move blocked at time 0 leaves the location as it was, and the record
	// uses this to recognise a repeat.
	FSceneBodyUpdateRecord::SetBlockedMoveUnderway(Block != nullptr && BlockingHit.Time == 0.f);
	InternalSetWorldLocationAndRotation(NewLocation, NewRotation, Teleport);
	FSceneBodyUpdateRecord::SetBlockedMoveUnderway(false);
	if (OutHit != nullptr)
	{
		*OutHit = BlockingHit;
	}
	// Within a deferring scope, overlaps and the blocking hit are handed to the scope instead of
	// being notified here, and the result is true even if nothing moved.
	if (IsDeferringMovementUpdates())
	{
		FScopedMovementUpdate* Deferred = GetCurrentScopedMovement();
		if (!PendingOverlaps.IsEmpty())
		{
			Deferred->AppendOverlapsAfterMove(PendingOverlaps);
		}
		Deferred->SetHasMoved();
		if (BlockingHit.bBlockingHit && !(MoveFlags & MOVECOMP_DisableBlockingOverlapDispatch))
		{
			Deferred->AppendBlockingHitAfterMove(BlockingHit);
		}
		return true;
	}
	// Held only where the overlaps' notifies may destroy this component; a deferred move
	// notifies nothing here.
	const TWeakObjectPtr<UPrimitiveComponent> Self(this);
	UpdateOverlapsImpl(&PendingOverlaps, true, nullptr);
	// The overlap notifies have run by now, so both this component and its owner are checked again
	// before the hit goes out.
	if (Self.IsValid() && BlockingHit.bBlockingHit && !(MoveFlags & MOVECOMP_DisableBlockingOverlapDispatch) && IsValid(GetOwner()))
	{
		DispatchBlockingHit(*GetOwner(), BlockingHit);
	}
	// A move stopped where it began, with an unchanged rotation, returns false; the small
	// tolerances keep rounding from counting as movement.
	return !(NewLocation - Start).IsNearlyZero(1.e-4f) || !NewRotation.Equals(Rot, 1.e-8f);
}

// Tells both actors about one hit: first this component's owner, then the other component's owner
// with the hit reversed, so that each sees it from its own side. The second call is left out if
// the first one's handlers destroyed either component.
void UPrimitiveComponent::DispatchBlockingHit(AActor& Owner, const FHitResult& BlockingHit)
{
	const TWeakObjectPtr<UPrimitiveComponent> Self(this);
	// The hit's own reference to the other component turns null as a fresh one would, should a
	// handler destroy it; copied, it needs no second look-up.
	const TWeakObjectPtr<UPrimitiveComponent> OtherWeak = BlockingHit.Component;
	Owner.DispatchBlockingHit(this, Self, OtherWeak.Get(), OtherWeak, true, BlockingHit);
	UPrimitiveComponent* OtherComp = OtherWeak.Get();
	AActor* OtherActor = OtherComp != nullptr ? OtherComp->GetOwner() : nullptr;
	if (IsValid(OtherActor) && Self.IsValid())
	{
		FHitResult Reversed = FHitResult::GetReversedHit(BlockingHit);
		// The reversed hit has to name this side as the thing that was hit.
		Reversed.Actor = &Owner;
		Reversed.Component = Self;
		OtherActor->DispatchBlockingHit(OtherComp, OtherWeak, this, Self, false, Reversed);
	}
}

bool UPrimitiveComponent::CanGenerateOverlapsNow() const
{
	// The scene check also rules out an unregistered component.
	return bGenerateOverlapEvents && IsValid(this) && !IsBeingDestroyed() && IsQueryCollisionEnabled() && SceneOf(this) != nullptr;
}

// Lists the bodies this component's shape would touch at the given place. The return value tells
// only whether one of them blocks, so false can come with a filled list of plain overlaps.
bool UPrimitiveComponent::ComponentOverlapMulti(TArray<FOverlapResult>& OutOverlaps, const UWorld* InWorld, const FVector& Pos, const FQuat& Rot, ECollisionChannel TestChannel) const
{
	OutOverlaps.Reset();
	const FCollisionScene* Scene = InWorld != nullptr ? InWorld->GetCollisionScene() : nullptr;
	const FCollisionShape Shape = GetCollisionShape();
	// A component with a line shape can still have a body made of several parts in the scene; such
	// a body is queried as a whole instead of by shape.
	const bool bBodyOfBoxes = Shape.IsLine() && Scene != nullptr && Scene->NumCompoundParts(this) > 0;
	if (Scene == nullptr || (Shape.IsLine() && !bBodyOfBoxes) || CollisionQueryUtils::IsBadQueryInput(Pos, Pos, Rot, Shape, TEXT("ComponentOverlapMulti")))
	{
		return false;
	}
	FCollisionQueryParams::IgnoreActorsArrayType IgnoreActors;
	FCollisionQueryParams::IgnoreComponentsArrayType IgnoreComponents;
	FCollisionSceneFilter Filter = MoverFilter(this, IgnoreActors, IgnoreComponents);
	// The caller's channel replaces the one the filter took from this component.
	Filter.Channel = TestChannel;
	FCollisionSceneHits Hits;
	if (bBodyOfBoxes)
	{
		Scene->OverlapBody(this, Filter, Hits);
	}
	else
	{
		Scene->Overlap(Shape, Rot, Pos, Filter, Hits, false); // which bodies, never how deep: asked on every move
	}
	// Sorting by order makes the result independent of how the scene happened to find the bodies.
	Hits.Sort([](const FCollisionSceneHit& A, const FCollisionSceneHit& B) { return A.Order < B.Order; });
	bool bBlocking = false;
	for (const FCollisionSceneHit& Hit : Hits)
	{
		FOverlapResult& Result = OutOverlaps.AddDefaulted_GetRef();
		Result.Component = Hit.Component;
		Result.Actor = Hit.Component->GetOwner();
		Result.bBlockingHit = Hit.Response == ECR_Block;
		bBlocking |= Result.bBlockingHit;
	}
	return bBlocking;
}

bool UPrimitiveComponent::WasRecentlyRendered(float Tolerance) const
{
	// Answered for the owning actor, so its components agree for the same tolerance.
	return ActorRenderTime::WasRecentlyRendered(GetOwner(), Tolerance);
}
