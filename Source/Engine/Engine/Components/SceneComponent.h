#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/OverlapInfo.h"
#include "SceneComponent.generated.h"

class FScopedMovementUpdate;

enum EMoveComponentFlags
{
	MOVECOMP_NoFlags = 0x0000,
	MOVECOMP_IgnoreBases = 0x0001,
	MOVECOMP_SkipPhysicsMove = 0x0002,
	// Blocking hits the move starts inside are never ignored, even when moving out of them.
	MOVECOMP_NeverIgnoreBlockingOverlaps = 0x0004,
	// The move reports its blocking hit but dispatches no hit events.
	MOVECOMP_DisableBlockingOverlapDispatch = 0x0008,
};

inline EMoveComponentFlags operator|(EMoveComponentFlags A, EMoveComponentFlags B) { return (EMoveComponentFlags)((int32)A | (int32)B); }

enum class EUpdateTransformFlags : int32
{
	None = 0x0,
	SkipPhysicsUpdate = 0x1,
	PropagateFromParent = 0x2,
};

class USceneComponent;

// The component whose world transform changed, the update's flags and how it moved.
DECLARE_MULTICAST_DELEGATE_ThreeParams(FTransformUpdated, USceneComponent*, EUpdateTransformFlags, ETeleportType);

// A component with a transform, relative to the component it is attached to (or to the world
// when it has no parent). The world transform is recomputed whenever a relative transform or a
// parent changes, for the component and all its descendants (each gets OnUpdateTransform).
//
// Moves. Every location or rotation setter is a move (MoveComponent): without a sweep it puts
// the component where asked and then updates the overlaps of its subtree; with a sweep a
// primitive sweeps its own shape and stops just short of the first block (see
// UPrimitiveComponent). Children follow their parent and are never swept themselves.
// Inside a deferred FScopedMovementUpdate on the component, overlap updates and hit events wait
// for the outermost scope to close.
UCLASS(BlueprintType, Blueprintable, ClassGroup = (Utility))
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent();
	explicit USceneComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	TEnumAsByte<EComponentMobility::Type> Mobility = EComponentMobility::Movable;

	// The name an actor gives the scene component it makes its root when it has no other.
	static FName GetDefaultSceneRootVariableName() { return FName(TEXT("DefaultSceneRoot")); }
	void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }

	// Raised after every change of the world transform, also one a parent's move causes: code
	// that follows a component binds here instead of polling it every frame.
	FTransformUpdated TransformUpdated;

	// The velocity the component reports; movement code sets it.
	UPROPERTY()
	FVector ComponentVelocity = FVector::ZeroVector;

	// Attachment, set up in constructors before registration.
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName InSocketName = NAME_None);
	void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	USceneComponent* GetAttachParent() const { return AttachParent; }
	FName GetAttachSocketName() const { return AttachSocketName; }
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
	void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
	void GetParentComponents(TArray<USceneComponent*>& Parents) const;
	bool IsAttachedTo(const USceneComponent* TestComp) const;

	// No sockets yet: a socket is the component's own transform.
	virtual FTransform GetSocketTransform(FName InSocketName) const { return GetComponentTransform(); }
	FVector GetSocketLocation(FName InSocketName) const { return GetSocketTransform(InSocketName).GetLocation(); }
	FRotator GetSocketRotation(FName InSocketName) const { return GetSocketTransform(InSocketName).Rotator(); }
	virtual bool DoesSocketExist(FName InSocketName) const { return false; }

	// World transform.
	const FTransform& GetComponentTransform() const { return ComponentToWorld; }
	// The component's bounds placed by LocalToWorld: a plain scene component is a point.
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const { return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.f); }
	FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
	FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
	FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
	FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
	FVector GetComponentVelocity() const { return ComponentVelocity; }
	FVector GetForwardVector() const;
	FVector GetRightVector() const;
	FVector GetUpVector() const;

	void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldScale3D(FVector NewScale);
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddWorldRotation(const FQuat& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// Relative transform.
	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const;
	void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeScale3D(FVector NewScale3D);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddRelativeLocation(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddRelativeRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// Absolute parts ignore the parent's transform.
	void SetUsingAbsoluteLocation(bool bInAbsoluteLocation);
	void SetUsingAbsoluteRotation(bool bInAbsoluteRotation);
	void SetUsingAbsoluteScale(bool bInAbsoluteScale);
	bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
	bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }
	bool IsUsingAbsoluteScale() const { return bAbsoluteScale; }

	// Recomputes the world transform of this component and its descendants.
	void UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags = EUpdateTransformFlags::None, ETeleportType Teleport = ETeleportType::None);

	// Moves by Delta (world space) and turns to NewRotation (world). With bSweep a primitive
	// stops at the first block and OutHit describes it (Time 1 and no block when none); true
	// when the component moved or turned.
	bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr, EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None);
	bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr, EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None);

	// Brings the overlap lists of this component and its descendants up to date with the scene,
	// beginning PendingOverlaps (found by a sweep) first; sends begin and end events when
	// bDoNotifies. False when a handler destroyed the component.
	bool UpdateOverlaps(const TArray<FOverlapInfo>* PendingOverlaps = nullptr, bool bDoNotifies = true, const TArray<FOverlapInfo>* OverlapsAtEndLocation = nullptr);

	// Within a deferred scoped movement update: overlap updates and hits wait for its end.
	bool IsDeferringMovementUpdates() const;
	FScopedMovementUpdate* GetCurrentScopedMovement() const { return ScopedMovementStack.Num() > 0 ? ScopedMovementStack.Last() : nullptr; }

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	bool IsVisible() const { return bVisible; }
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
	bool IsHiddenInGame() const { return bHiddenInGame; }

	virtual void OnRegister() override;
	virtual void OnUnregister() override;
	virtual void DestroyComponent(bool bPromoteChildren = false) override;

protected:
	// The base move: no sweep; the new transform, then overlaps (or the scope notes the move).
	virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport);
	// The base only updates the children.
	virtual bool UpdateOverlapsImpl(const TArray<FOverlapInfo>* PendingOverlaps, bool bDoNotifies, const TArray<FOverlapInfo>* OverlapsAtEndLocation);
	// The world transform changed (also through a parent).
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) {}
	// Sets the world location and rotation, keeping the scale, with no sweep and no overlaps.
	void InternalSetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, ETeleportType Teleport);
	// After a move without sweep: overlaps now, or at the end of the deferred scope.
	void FinishUnsweptMove();
	// The relative location/rotation were set: the world transform and the move's overlaps.
	void ApplyRelativeChange(ETeleportType Teleport);
	// A relative transform as a swept move.
	bool SweepToRelative(const FVector& NewRelativeLocation, const FQuat& NewRelativeRotation, FHitResult* OutHit, ETeleportType Teleport);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FVector RelativeLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FRotator RelativeRotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Transform")
	FVector RelativeScale3D = FVector::OneVector;

	UPROPERTY(EditAnywhere, Category = "Transform")
	uint8 bAbsoluteLocation : 1;

	UPROPERTY(EditAnywhere, Category = "Transform")
	uint8 bAbsoluteRotation : 1;

	UPROPERTY(EditAnywhere, Category = "Transform")
	uint8 bAbsoluteScale : 1;

	UPROPERTY(EditAnywhere, Category = "Rendering")
	uint8 bVisible : 1;

	UPROPERTY(EditAnywhere, Category = "Rendering")
	uint8 bHiddenInGame : 1;

private:
	void InitSceneDefaults();
	// Raises OnAttachedActorsChanged on Parent's actor when this root (un)hooked its actor there.
	void NotifyAttachedActorsChanged(USceneComponent* Parent) const;
	FTransform GetParentTransform() const;
	// Sets the relative transform so that the world transform becomes NewWorld.
	// False when nothing changed (a part absolute in every way, put where it is).
	bool SetRelativeFromWorld(const FTransform& NewWorld);
	void PropagateTransformUpdate(ETeleportType Teleport = ETeleportType::None);
	// The outermost open scope that holds back the children's transforms, or null.
	FScopedMovementUpdate* GetChildTransformScope() const;

	UPROPERTY()
	USceneComponent* AttachParent = nullptr;

	UPROPERTY()
	FName AttachSocketName;

	UPROPERTY(Transient)
	TArray<USceneComponent*> AttachChildren;

	FTransform ComponentToWorld = FTransform::Identity;

	// The last conversions between the relative rotation and its quaternion: a part placed every
	// frame mostly keeps its turn, and the same bits give the same answer without the trigonometry.
	// Children read their relative turn whenever a parent moves: const callers share the cache.
	FRotator RotatorOf(const FQuat& Quat);
	FQuat QuatOf(const FRotator& Rotator) const;
	// They start on a NaN input with its own answer, so that even that input gets what the
	// conversion gives.
	static const FRotator& RotatorOfNanQuat();
	static const FQuat& QuatOfNanRotator();
	FQuat LastQuatIn = FQuat(NAN, NAN, NAN, NAN);
	FRotator LastRotatorOut = RotatorOfNanQuat();
	mutable FRotator LastRotatorIn = FRotator(NAN, NAN, NAN);
	mutable FQuat LastQuatOut = QuatOfNanRotator();

	// Open scoped movement updates, innermost last.
	TArray<FScopedMovementUpdate*> ScopedMovementStack;

	// A child's world transform: its relative transform composed with Parent (this component's
	// socket transform). Children mostly hang at the same place on their parent (most at none),
	// so the last product is kept with the exact bits it came from, and the same bits give it
	// back without composing again. Game thread, like the rotation caches above.
	FTransform ComposeChildTransform(const USceneComponent& Child, const FTransform& Parent) const;
	struct FChildComposition
	{
		FVector Location;
		FRotator Rotation;
		FVector Scale;
		FTransform Parent;
		FTransform World;
		bool bKnown = false;
	};
	mutable FChildComposition LastChildComposition;

	friend class FScopedMovementUpdate;
};

namespace EScopedUpdate
{
	enum Type
	{
		ImmediateUpdates,
		DeferredUpdates,
	};
}

/**
 * Groups several moves of one component: with DeferredUpdates, overlaps found on the way and
 * blocking hits are kept and sent once, when the outermost scope on the component closes, if
 * anything moved inside it (a move without net motion counts; so does ForceOverlapUpdate). An
 * inner scope hands what it kept to the outer one. Immediate scopes change nothing.
 * DeferChildTransformUpdates also holds back the children's transforms: inside the scope the
 * component moves alone, and its children follow once, at the scope's end, before the overlaps
 * are updated. For a component that moves several times in a row while nothing reads its
 * children (a character pushed by each of its neighbours in turn).
 */
class ENGINE_API FScopedMovementUpdate
{
public:
	explicit FScopedMovementUpdate(USceneComponent* Component, EScopedUpdate::Type ScopeBehavior = EScopedUpdate::DeferredUpdates, bool bRequireOverlapsEventFlagToQueueOverlaps = true);
	~FScopedMovementUpdate();
	FScopedMovementUpdate(const FScopedMovementUpdate&) = delete;
	FScopedMovementUpdate& operator=(const FScopedMovementUpdate&) = delete;

	bool IsDeferringUpdates() const { return bDeferUpdates; }
	bool HasMoved() const { return bHasMoved; }
	// The scope updates overlaps at its end even if nothing moved.
	void ForceOverlapUpdate() { bHasMoved = true; }
	bool RequiresOverlapsEventFlag() const { return bRequireOverlapsEventFlag; }
	const TArray<FOverlapInfo>& GetPendingOverlaps() const { return PendingOverlaps; }
	// A scope opens every movement step, or a run of pushes from each neighbour; its first hits stay inside it, off the heap.
	using FBlockingHitArray = TArray<FHitResult, TInlineAllocator<16>>;
	const FBlockingHitArray& GetPendingBlockingHits() const { return BlockingHits; }

	// Called by moves inside the scope.
	void AppendOverlapsAfterMove(const TArray<FOverlapInfo>& NewPendingOverlaps);
	void AppendBlockingHitAfterMove(const FHitResult& Hit) { BlockingHits.Add(Hit); }
	void SetHasMoved() { bHasMoved = true; }

	void DeferChildTransformUpdates() { bDeferChildTransforms = true; }
	bool IsDeferringChildTransforms() const { return bDeferChildTransforms; }
	// The component's transform changed while its children wait; the strongest teleport of the
	// changes goes to them.
	void NoteChildTransformsPending(ETeleportType Teleport);

private:
	TWeakObjectPtr<USceneComponent> Owner;
	TArray<FOverlapInfo> PendingOverlaps;
	FBlockingHitArray BlockingHits;
	bool bDeferUpdates = false;
	bool bHasMoved = false;
	bool bRequireOverlapsEventFlag = true;
	bool bDeferChildTransforms = false;
	bool bChildTransformsPending = false;
	ETeleportType PendingChildTeleport = ETeleportType::None;
};
