#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapInfo.h"
#include "PhysicsEngine/BodyInstance.h"
#include "Templates/SubclassOf.h"
#include "PrimitiveComponent.generated.h"

class APawn;
class FCollisionScene;
class UBodySetup;
class UPhysicalMaterial;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FComponentHitSignature, UPrimitiveComponent*, HitComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, FVector, NormalImpulse, const FHitResult&, Hit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*, OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex, bool, bFromSweep, const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*, OverlappedComponent, AActor*, OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex);

UENUM(BlueprintType)
enum ECanBeCharacterBase : int
{
	ECB_No,
	ECB_Yes,
	ECB_Owner,
	ECB_MAX,
};

// Which stencil bits a primitive's custom depth writes (ERSM_Default: all of the value).
UENUM(BlueprintType)
enum class ERendererStencilMask : uint8
{
	ERSM_Default,
	ERSM_255,
	ERSM_1,
	ERSM_2,
	ERSM_4,
	ERSM_8,
	ERSM_16,
	ERSM_32,
	ERSM_64,
	ERSM_128,
};

/**
 * A scene component with a collision shape (GetCollisionShape; a plain primitive has none).
 * While registered in a game world and with query collision, it is a body of the world's
 * collision scene: queries hit it with the lesser of its response to their channel and theirs to
 * its object type; ties between components at the same distance go by registration order.
 *
 * Swept moves (MoveComponent with bSweep, or any setter with bSweep): the component's shape
 * sweeps from where it is; it stops 0.1 short of the first blocking component (Time < 1), and
 * a blocking component it starts inside is ignored when the move leads out of it. Components of
 * its own actor and MoveIgnoreActors/-Components are never hit. Blocking hits go to the mover's
 * actor (NotifyHit with bSelfMoved) and the other actor (without), then OnComponentHit on both.
 * Overlaps passed on the way begin with bFromSweep and the sweep's hit, then overlaps are
 * brought up to date at the end position.
 *
 * Overlap events happen between two components of different actors when both generate overlap
 * events and their mutual response is overlap; begin and end go to both components
 * (OnComponentBeginOverlap/EndOverlap), then to both actors when it is their first/last
 * overlapping pair. Handlers may destroy, move or unregister components: every step re-checks.
 *
 * Simulated bodies (SetSimulatePhysics) fall under the world's gravity between the pre- and
 * post-physics tick groups, stop on what blocks them and rest on a floor; with hit events on
 * (SetNotifyRigidBodyCollision) their hits raise OnComponentHit. A ResetPhysics teleport clears
 * their velocity.
 */
UCLASS(ClassGroup = (Engine))
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent();
	explicit UPrimitiveComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collision")
	FBodyInstance BodyInstance;

	UPROPERTY(EditAnywhere, Category = "Collision")
	bool bGenerateOverlapEvents = true;

	UPROPERTY(EditAnywhere, Category = "Collision")
	TEnumAsByte<ECanBeCharacterBase> CanCharacterStepUpOn = ECB_Yes;

	// Only for physical-material queries of moves.
	UPROPERTY(EditAnywhere, Category = "Collision")
	bool bReturnMaterialOnMove = false;

	// Kept for the renderer's distance-field lighting; nothing is lit here.
	UPROPERTY(EditAnywhere, Category = "Lighting")
	bool bAffectDistanceFieldLighting = true;

	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FComponentHitSignature OnComponentHit;

	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FComponentBeginOverlapSignature OnComponentBeginOverlap;

	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FComponentEndOverlapSignature OnComponentEndOverlap;

	// Collision settings (see FBodyInstance). Changing them updates the scene and the overlaps.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	FName GetCollisionProfileName() const { return BodyInstance.GetCollisionProfileName(); }
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	// The body's setting, or no collision while the owner has its collision off.
	ECollisionEnabled::Type GetCollisionEnabled() const;
	// The owner turned its collision on or off.
	void OnActorEnableCollisionChanged() { OnCollisionSettingsChanged(true); }
	bool IsCollisionEnabled() const { return GetCollisionEnabled() != ECollisionEnabled::NoCollision; }
	bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(GetCollisionEnabled()); }
	bool IsPhysicsCollisionEnabled() const { return CollisionEnabledHasPhysics(GetCollisionEnabled()); }
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionObjectType(ECollisionChannel Channel);
	ECollisionChannel GetCollisionObjectType() const { return BodyInstance.GetObjectType(); }
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	void SetCollisionResponseToChannels(const FCollisionResponseContainer& NewResponses);
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const { return BodyInstance.GetResponseToChannel(Channel); }
	const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return BodyInstance.GetResponseToChannels(); }
	// The lesser of the two components' responses to each other's object types.
	ECollisionResponse GetMutualResponse(const UPrimitiveComponent* Other) const;
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
	bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetNotifyRigidBodyCollision(bool bNewNotifyRigidBodyCollision) { BodyInstance.bNotifyRigidBodyCollision = bNewNotifyRigidBodyCollision; }
	bool IsNotifyRigidBodyCollision() const { return BodyInstance.bNotifyRigidBodyCollision; }

	// Moves never hit these.
	void IgnoreActorWhenMoving(AActor* Actor, bool bShouldIgnore);
	void IgnoreComponentWhenMoving(UPrimitiveComponent* Component, bool bShouldIgnore);
	void ClearMoveIgnoreActors() { MoveIgnoreActors.Reset(); }
	const TArray<AActor*>& GetMoveIgnoreActors() const { return MoveIgnoreActors; }

	// The shape in world units (scaled); a line for a primitive without one.
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const { return FCollisionShape(); }
	// The collision of a primitive that is no plain shape (its body setup's boxes); none here.
	virtual UBodySetup* GetBodySetup() { return nullptr; }
	// Makes the scene body again from the shape or the body setup as they are now.
	void RecreatePhysicsState();
	// The box around the collision shape (already scaled) turned and placed by LocalToWorld.
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	virtual bool CanCharacterStepUp(APawn* Pawn) const;
	const FWalkableSlopeOverride& GetWalkableSlopeOverride() const { return BodyInstance.GetWalkableSlopeOverride(); }
	void SetWalkableSlopeOverride(const FWalkableSlopeOverride& NewOverride);
	// Distance from Point to the shape, with the closest point on it; 0 inside, -1 without
	// query collision (or outside a game world).
	float GetClosestPointOnCollision(const FVector& Point, FVector& OutPointOnBody, FName BoneName = NAME_None) const;
	// The same question by its other name.
	float GetDistanceToCollision(const FVector& Point, FVector& ClosestPointOnCollision) const { return GetClosestPointOnCollision(Point, ClosestPointOnCollision); }

	// Simulation.
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void SetSimulatePhysics(bool bSimulate);
	virtual bool IsSimulatingPhysics(FName BoneName = NAME_None) const { return BodyInstance.bSimulatePhysics && IsPhysicsCollisionEnabled(); }
	bool IsAnySimulatingPhysics() const { return IsSimulatingPhysics(); }
	void SetEnableGravity(bool bGravityEnabled) { BodyInstance.bEnableGravity = bGravityEnabled; }
	bool IsGravityEnabled() const { return BodyInstance.bEnableGravity; }
	void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
	FVector GetPhysicsLinearVelocity(FName BoneName = NAME_None) const { return BodyInstance.LinearVelocity; }
	// An impulse to the simulated body: a velocity change with bVelChange, else divided by the mass.
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void SetLinearDamping(float InDamping) { BodyInstance.LinearDamping = FMath::Max(InDamping, 0.f); }
	float GetLinearDamping() const { return BodyInstance.LinearDamping; }
	// A mass at or below zero is kept at a small positive one, so an impulse never divides by zero.
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void SetMassOverrideInKg(FName BoneName = NAME_None, float MassInKg = 1.f, bool bOverrideMass = true);
	float GetMass() const { return BodyInstance.MassInKg; }
	// One simulation step of this body; the world calls it.
	void StepSimulation(float DeltaSeconds, float GravityZ);

	// Overlaps.
	const TArray<FOverlapInfo>& GetOverlapInfos() const { return OverlappingComponents; }
	void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;
	void GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter = nullptr) const;
	bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;
	bool IsOverlappingActor(const AActor* Other) const;
	void BeginComponentOverlap(const FOverlapInfo& OtherOverlap, bool bDoNotifies);
	void EndComponentOverlap(const FOverlapInfo& OtherOverlap, bool bDoNotifies = true, bool bSkipNotifySelf = false);
	// Ends every overlap of this component.
	void ClearComponentOverlaps(bool bDoNotifies, bool bSkipNotifySelf);
	// The components this one's shape overlaps at Pos (its own actor left out). A body of boxes
	// answers where it is.
	bool ComponentOverlapMulti(TArray<struct FOverlapResult>& OutOverlaps, const UWorld* InWorld, const FVector& Pos, const FQuat& Rot, ECollisionChannel TestChannel) const;

	// Sends a blocking hit of this component's move: NotifyHit on both actors, OnComponentHit
	// on both components.
	void DispatchBlockingHit(AActor& Owner, const FHitResult& BlockingHit);

	// Order of first registration with a world; breaks ties between equal hits.
	uint64 GetCollisionRegistrationOrder() const { return CollisionRegistrationOrder; }

	virtual void OnRegister() override;
	virtual void OnUnregister() override;

	// Custom depth: nothing is drawn here; the settings are kept for the game to read back, and
	// a change asks for the render state again.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	bool bRenderCustomDepth = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering", meta = (UIMin = "0", UIMax = "255"))
	int32 CustomDepthStencilValue = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	ERendererStencilMask CustomDepthStencilWriteMask = ERendererStencilMask::ERSM_Default;

	// Whether decals project onto it: kept, nothing is drawn.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	bool bReceivesDecals = true;
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetReceivesDecals(bool bNewReceivesDecals) { bReceivesDecals = bNewReceivesDecals; }
	// Hidden from the view of its owner's (or the owner's owner's) player: kept, nothing is drawn.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	bool bOwnerNoSee = false;
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetOwnerNoSee(bool bNewOwnerNoSee) { bOwnerNoSee = bNewOwnerNoSee; }
	// The draw order among translucent primitives: kept, nothing is drawn.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	int32 TranslucencySortPriority = 0;
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetTranslucentSortPriority(int32 NewTranslucentSortPriority) { TranslucencySortPriority = NewTranslucentSortPriority; }

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetRenderCustomDepth(bool bValue);
	// Clamped to 0..255, the stencil buffer's range.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetCustomDepthStencilValue(int32 Value);
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	void SetCustomDepthStencilWriteMask(ERendererStencilMask WriteMaskBit);
	// Asks for the render state to be sent again; counted, nothing is drawn. Game thread only.
	void MarkRenderStateDirty()
	{
		check(IsInGameThread());
		++NumRenderStateUpdates;
	}
	int32 GetNumRenderStateUpdates() const { return NumRenderStateUpdates; }
	// Whether its owner was drawn within Tolerance seconds (the owner's last render time: nothing
	// draws here, the presentation stand-ins and tests set it).
	UFUNCTION(BlueprintPure, Category = "Rendering")
	bool WasRecentlyRendered(float Tolerance = 0.2f) const;

protected:
	virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport) override;
	virtual bool UpdateOverlapsImpl(const TArray<FOverlapInfo>* PendingOverlaps, bool bDoNotifies, const TArray<FOverlapInfo>* OverlapsAtEndLocation) override;
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;
	// The shape's size changed: the scene and overlaps follow.
	void OnShapeChanged(bool bUpdateOverlaps);
	// The settings changed: the scene body follows; overlaps end when they no longer can be.
	void OnCollisionSettingsChanged(bool bUpdateOverlaps);

	UPROPERTY(Transient)
	TArray<AActor*> MoveIgnoreActors;

	UPROPERTY(Transient)
	TArray<UPrimitiveComponent*> MoveIgnoreComponents;

private:
	// The scene and the shape are the caller's, asked for once a move.
	bool SweepMove(const FVector& Delta, const FQuat& NewRotation, FCollisionScene& Scene, const FCollisionShape& Shape, FHitResult* OutHit, EMoveComponentFlags MoveFlags,
		ETeleportType Teleport);
	bool CanGenerateOverlapsNow() const;
	void UpdateSceneBody();
	void AddOverlapEntry(UPrimitiveComponent* Other, bool bFromSweep, const FHitResult& SweepHit);
	// Whether the shape fills the space it filled at the last overlap query.
	bool IsInOverlapQueryPlace() const;
	void RememberOverlapQueryPlace();

	TArray<FOverlapInfo> OverlappingComponents;
	// Where and as what the overlaps were last looked up (turning a character's capsule on the
	// spot needs no new look-up).
	FTransform OverlapQueryPose;
	FCollisionShape OverlapQueryShape;
	bool bOverlapQueryPlaceKnown = false;
	uint64 CollisionRegistrationOrder = 0;
	int32 NumRenderStateUpdates = 0;
};
