#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "Templates/SubclassOf.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimerHandle.h"
#include "Engine/HitResult.h"
#include "Math/QuatRotatorCache.h"
#include "Actor.generated.h"

struct FKey;

class AController;
class APawn;
class APlayerController;
class ULevel;
class UPlayer;
class UActorComponent;
class UDamageType;
class UInputComponent;
class UPrimitiveComponent;
class USceneComponent;
struct FDamageEvent;
class UWorld;
class AWorldSettings;
struct FLifetimeProperty;
class FOutBunch;
class UActorChannel;
class UNetConnection;
class UNetDriver;
struct FReplicationFlags;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorDestroyedSignature, AActor*, DestroyedActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndPlaySignature, AActor*, Actor, EEndPlayReason::Type, EndPlayReason);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorBeginOverlapSignature, AActor*, OverlappedActor, AActor*, OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndOverlapSignature, AActor*, OverlappedActor, AActor*, OtherActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FActorHitSignature, AActor*, SelfActor, AActor*, OtherActor, FVector, NormalImpulse, const FHitResult&, Hit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FTakeAnyDamageSignature, AActor*, DamagedActor, float, Damage, const UDamageType*, DamageType, AController*, InstigatedBy, AActor*, DamageCauser);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(FTakePointDamageSignature, AActor*, DamagedActor, float, Damage, AController*, InstigatedBy, FVector, HitLocation, UPrimitiveComponent*, FHitComponent, FName, BoneName, FVector, ShotFromDirection);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FTakeRadialDamageSignature, AActor*, DamagedActor, float, Damage, const UDamageType*, DamageType, FVector, Origin, AController*, InstigatedBy);

// An object placed in a world. Life cycle, driven by UWorld::SpawnActor: construction, then
// PostActorCreated, OnConstruction, PreInitializeComponents, component activation and
// initialisation, PostInitializeComponents; BeginPlay when the world has begun play (or when it
// does); EndPlay and Destroyed when it is destroyed or the world goes away.
//
// Ticks: PrimaryActorTick (Tick) in its tick group, and the engine's secondary tick
// SecondaryActorTick (TickSecondary) in the frame's secondary pass, which runs after the whole
// primary pass (see Engine/World.h). Both are registered at BeginPlay when they can ever tick.
UCLASS(BlueprintType, Blueprintable, Config = Engine)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();
	explicit AActor(const FObjectInitializer& ObjectInitializer);

	FActorTickFunction PrimaryActorTick;
	// Starts unable to tick; set bCanEverTick (and TickGroup) in the constructor to use it.
	FActorSecondaryTickFunction SecondaryActorTick;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Actor")
	float CustomTimeDilation = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Actor")
	TArray<FName> Tags;

	UPROPERTY(EditDefaultsOnly, Category = "Replication")
	float NetUpdateFrequency = 100.f;

	UPROPERTY(EditDefaultsOnly, Category = "Replication")
	float MinNetUpdateFrequency = 2.f;

	UPROPERTY(EditDefaultsOnly, Category = "Replication")
	float NetPriority = 1.f;

	UPROPERTY(EditAnywhere, Category = "Actor")
	float InitialLifeSpan = 0.f;

	UPROPERTY(EditDefaultsOnly, Category = "Replication")
	uint8 bAlwaysRelevant : 1;

	UPROPERTY(EditDefaultsOnly, Category = "Replication")
	uint8 bOnlyRelevantToOwner : 1;

	UPROPERTY(EditDefaultsOnly, Category = "Replication")
	uint8 bNetLoadOnClient : 1;

	UPROPERTY(ReplicatedUsing = OnRep_ReplicateMovement, EditDefaultsOnly, Category = "Replication")
	uint8 bReplicateMovement : 1;

	UPROPERTY(Replicated, EditAnywhere, Category = "Actor")
	uint8 bCanBeDamaged : 1;

	UPROPERTY(EditAnywhere, Category = "Actor")
	uint8 bHidden : 1;

	UPROPERTY(BlueprintAssignable, Category = "Game")
	FActorDestroyedSignature OnDestroyed;

	// The actor's own input bindings, made when its input is enabled (a pawn's at possession).
	UPROPERTY(Transient, DuplicateTransient)
	UInputComponent* InputComponent = nullptr;

	UPROPERTY(BlueprintAssignable, Category = "Game")
	FActorEndPlaySignature OnEndPlay;

	// How SpawnActor treats blocking geometry at the spawn location when the spawn does not say.
	UPROPERTY(EditAnywhere, Category = "Spawn")
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;

	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FActorBeginOverlapSignature OnActorBeginOverlap;

	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FActorEndOverlapSignature OnActorEndOverlap;

	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FActorHitSignature OnActorHit;

	UPROPERTY(BlueprintAssignable, Category = "Game|Damage")
	FTakeAnyDamageSignature OnTakeAnyDamage;

	UPROPERTY(BlueprintAssignable, Category = "Game|Damage")
	FTakePointDamageSignature OnTakePointDamage;

	UPROPERTY(BlueprintAssignable, Category = "Game|Damage")
	FTakeRadialDamageSignature OnTakeRadialDamage;

	// Objects and worlds.
	virtual UWorld* GetWorld() const override;
	ULevel* GetLevel() const;
	AWorldSettings* GetWorldSettings() const;
	ENetMode GetNetMode() const;
	bool IsNetMode(ENetMode Mode) const { return GetNetMode() == Mode; }

	// Life cycle. A scene component content added to the class (not the constructor's, not the
	// root) that is attached to nothing is attached to the root, keeping its relative transform,
	// as a component a Blueprint adds hangs under the root by default.
	virtual void PostInitProperties() override;
	virtual void PostActorCreated() {}
	virtual void OnConstruction(const FTransform& Transform) {}
	virtual void PreInitializeComponents() {}
	virtual void PostInitializeComponents();
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void Destroyed();
	virtual void Reset() {}
	virtual void LifeSpanExpired();

	// Called by the world; the order is the engine's.
	void PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator, bool bDeferConstruction, bool bRemoteOwned = false);
	void FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform = false);
	void PostActorConstruction();
	void DispatchBeginPlay(bool bFromLevelStreaming = false);
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);

	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (DisplayName = "DestroyActor"))
	virtual void K2_DestroyActor();
	// The actor left the world's bounds (below the kill height); the default destroys it.
	virtual void FellOutOfWorld(const UDamageType& DmgType);
	// False when the actor is gone or has fallen below the world's KillZ, which it is then told
	// of through FellOutOfWorld (with the world's KillZDamageType). Moving components ask it
	// each tick on the authority.
	virtual bool CheckStillInWorld();

	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	bool HasActorBegunPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::HasBegunPlay; }
	bool IsActorBeginningPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay; }
	bool IsActorInitialized() const { return bActorInitialized; }
	bool IsPendingKillPending() const;

	UFUNCTION(BlueprintCallable, Category = "Actor")
	virtual void SetLifeSpan(float InLifespan);
	UFUNCTION(BlueprintCallable, Category = "Actor")
	virtual float GetLifeSpan() const;
	UFUNCTION(BlueprintCallable, Category = "Actor")
	float GetGameTimeSinceCreation() const;

	// Ticking.
	virtual void Tick(float DeltaSeconds);
	virtual void TickSecondary(float DeltaSeconds) {}
	virtual void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction);

	UFUNCTION(BlueprintCallable, Category = "Actor")
	void SetActorTickEnabled(bool bEnabled);
	UFUNCTION(BlueprintCallable, Category = "Actor")
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
	UFUNCTION(BlueprintCallable, Category = "Actor")
	void SetActorTickInterval(float TickInterval) { PrimaryActorTick.UpdateTickIntervalAndCoolDown(TickInterval); }
	UFUNCTION(BlueprintCallable, Category = "Actor")
	float GetActorTickInterval() const { return PrimaryActorTick.TickInterval; }
	void SetSecondaryActorTickEnabled(bool bEnabled);
	bool IsSecondaryActorTickEnabled() const { return SecondaryActorTick.IsTickFunctionEnabled(); }
	virtual void SetTickableWhenPaused(bool bTickableWhenPaused);

	void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
	void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
	void RemoveTickPrerequisiteActor(AActor* PrerequisiteActor);
	void RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);

	virtual void RegisterActorTickFunctions(bool bRegister);
	void RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents);

	// Components.
	USceneComponent* GetRootComponent() const { return RootComponent; }
	// Whether the root component may move (false without one).
	bool IsRootComponentMovable() const;
	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (DisplayName = "GetRootComponent"))
	USceneComponent* K2_GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);

	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);
	void AddInstanceComponent(UActorComponent* Component);
	void RemoveInstanceComponent(UActorComponent* Component);
	const TArray<UActorComponent*>& GetInstanceComponents() const { return InstanceComponents; }
	const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
	// Moves on every add and removal of an owned component, so a list derived from them can be
	// kept until it does (a garbage collection may still clear entries of destroyed components).
	uint32 GetOwnedComponentsVersion() const { return OwnedComponentsVersion; }

	template <class T>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component))
			{
				OutComponents.Add(Typed);
			}
		}
	}
	void GetComponents(TSubclassOf<UActorComponent> ComponentClass, TArray<UActorComponent*>& OutComponents) const;
	// The box around the registered primitive components' bounds (only the colliding ones unless
	// bNonColliding); an invalid box when there are none.
	FBox GetComponentsBoundingBox(bool bNonColliding = false, bool bIncludeFromChildActors = false) const;
	// That box as its centre and half size (zero for both when there is none).
	void GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent, bool bIncludeFromChildActors = false) const;

	template <class T>
	T* FindComponentByClass() const
	{
		return static_cast<T*>(FindComponentByClass(T::StaticClass()));
	}
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;

	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (ComponentClass = "/Script/Engine.ActorComponent"))
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const;
	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (ComponentClass = "/Script/Engine.ActorComponent"))
	TArray<UActorComponent*> GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const;
	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (ComponentClass = "/Script/Engine.ActorComponent"))
	TArray<UActorComponent*> GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;
	UActorComponent* FindComponentByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;

	void RegisterAllComponents();
	void UnregisterAllComponents();
	void InitializeComponents();
	void UninitializeComponents();

	// Tags.
	UFUNCTION(BlueprintCallable, Category = "Actor")
	bool ActorHasTag(FName Tag) const;

	// Transform: everything goes through the root component; without one the actor sits at the
	// origin and moves fail.
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetActorLocation() const;
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FRotator GetActorRotation() const;
	// Where the actor looks from and towards: its location and rotation; pawns look from their eyes.
	virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
	FQuat GetActorQuat() const;
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetActorScale3D() const;
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FTransform GetActorTransform() const;
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetActorForwardVector() const;
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetActorRightVector() const;
	UFUNCTION(BlueprintCallable, Category = "Transformation")
	FVector GetActorUpVector() const;
	FVector GetVelocity() const;

	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	// Moves the actor there at once, as a teleport (physics keeps no velocity from it). A test
	// only answers whether it could. There is no encroachment check in this layer: the move
	// always succeeds for an actor with a root component.
	virtual bool TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest = false, bool bNoCheck = false);
	// After every teleport that succeeded, a test teleport (which moves nothing) included.
	virtual void TeleportSucceeded(bool bIsATest) {}
	void SetActorScale3D(FVector NewScale3D);
	void SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void AddActorLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	float GetDistanceTo(const AActor* OtherActor) const;
	float GetSquaredDistanceTo(const AActor* OtherActor) const;
	float GetHorizontalDistanceTo(const AActor* OtherActor) const;

	// Attachment.
	void AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
	AActor* GetAttachParentActor() const;
	// Raised on this actor whenever another actor's root attaches to or detaches from one of its
	// components.
	virtual void OnAttachedActorsChanged() {}
	void GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray = true, bool bRecursivelyIncludeAttachedActors = false) const;

	// Ownership and networking roles.
	UFUNCTION(BlueprintCallable, Category = "Actor")
	virtual void SetOwner(AActor* NewOwner);
	AActor* GetOwner() const { return Owner; }
	template <class T>
	T* GetOwner() const { return Cast<T>(Owner); }
	bool IsOwnedBy(const AActor* TestOwner) const;
	const TArray<AActor*>& GetChildren() const { return Children; }

	APawn* GetInstigator() const { return Instigator; }
	template <class T>
	T* GetInstigator() const { return Cast<T>(Instigator); }
	AController* GetInstigatorController() const;
	void SetInstigator(APawn* InInstigator) { Instigator = InInstigator; }

	// Tells AI perception of a noise: on the authority only, made by this actor on behalf of
	// NoiseInstigator (this actor's instigator when null; nothing without one), at NoiseLocation
	// (this actor's location when zero). Heard through the world's UNoiseEventRecorder.
	void MakeNoise(float Loudness = 1.f, APawn* NoiseInstigator = nullptr, FVector NoiseLocation = FVector::ZeroVector, float MaxRange = 0.f, FName Tag = NAME_None);

	ENetRole GetLocalRole() const { return Role; }
	ENetRole GetRemoteRole() const { return RemoteRole; }
	void SetRole(ENetRole InRole) { Role = InRole; }
	void SetRemoteRoleForBackwardsCompat(ENetRole InRemoteRole) { RemoteRole = InRemoteRole; }
	UFUNCTION(BlueprintCallable, Category = "Networking")
	bool HasAuthority() const { return Role == ROLE_Authority; }

	bool GetIsReplicated() const { return bReplicates; }
	UFUNCTION(BlueprintCallable, Category = "Networking")
	void SetReplicates(bool bInReplicates);
	void SetReplicateMovement(bool bInReplicateMovement) { bReplicateMovement = bInReplicateMovement; }
	bool IsReplicatingMovement() const { return bReplicateMovement; }
	void SetNetUpdateFrequency(float Frequency) { NetUpdateFrequency = Frequency; }
	// Asks the net driver to consider the actor this frame; nothing until replication exists.
	// Asks the net driver to replicate the actor at its next frame.
	virtual void ForceNetUpdate();
	// Wakes a dormant actor so that a change replicates. Actors here never go dormant, so a
	// flush is a forced update, counted for the callers' tests.
	void FlushNetDormancy();
	int32 GetNetDormancyFlushCount() const { return NetDormancyFlushCount; }
	virtual UPlayer* GetNetOwningPlayer();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Replication (Net/ActorReplication.cpp). The connection of the player that owns the actor
	// through its owner chain, or null.
	virtual UNetConnection* GetNetConnection() const;
	UNetDriver* GetNetDriver() const;
	void SetAutonomousProxy(bool bInAutonomousProxy);
	// A client's copy of a server actor swaps the roles at spawn and begins play only once its
	// initial replicated state is applied (PostNetInit).
	void ExchangeNetRoles(bool bRemoteOwner);
	virtual void PostNetInit();
	// Adds the subobjects that travel with the actor: by default its replicated components.
	virtual bool ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags);
	virtual int32 GetFunctionCallspace(UFunction* Function, FFrame* Stack) override;
	virtual bool CallRemoteFunction(UFunction* Function, void* Parms, FOutParmRec* OutParms, FFrame* Stack) override;

	UFUNCTION()
	virtual void OnRep_Owner() {}
	UFUNCTION()
	virtual void OnRep_Instigator() {}
	UFUNCTION()
	virtual void OnRep_ReplicateMovement() {}

	// Movement replication (Net/ActorReplication.cpp). The server copies the root's state into
	// ReplicatedMovement before each send while bReplicateMovement; simulated copies take it in
	// OnRep_ReplicatedMovement: location and rotation, then velocity.
	const FRepMovement& GetReplicatedMovement() const { return ReplicatedMovement; }
	FRepMovement& GetReplicatedMovement_Mutable() { return ReplicatedMovement; }
	virtual void GatherCurrentMovement();
	UFUNCTION()
	virtual void OnRep_ReplicatedMovement();
	virtual void PostNetReceiveLocationAndRotation();
	virtual void PostNetReceiveVelocity(const FVector& NewVelocity) {}

	// Collision. NotifyHit: a blocking hit of a swept move, on the mover (bSelfMoved) and on the
	// other actor (its MyComp the hit component); then OnActorHit. Overlap notifies come when
	// the first overlapping pair of components of the two actors begins and the last ends.
	virtual void NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit) {}
	virtual void NotifyActorBeginOverlap(AActor* OtherActor) {}
	virtual void NotifyActorEndOverlap(AActor* OtherActor) {}
	// NotifyHit, OnActorHit and the component's OnComponentHit, each skipped once a handler
	// destroyed what it would call.
	void DispatchBlockingHit(UPrimitiveComponent* MyComp, UPrimitiveComponent* OtherComp, bool bSelfMoved, const FHitResult& Hit);
	// The same, for a caller that already holds weak references to the two components it names.
	void DispatchBlockingHit(UPrimitiveComponent* MyComp, const TWeakObjectPtr<UPrimitiveComponent>& MyCompWeak, UPrimitiveComponent* OtherComp,
		const TWeakObjectPtr<UPrimitiveComponent>& OtherCompWeak, bool bSelfMoved, const FHitResult& Hit);
	void UpdateOverlaps(bool bDoNotifies = true);
	// Overlaps of a new actor, found before its BeginPlay.
	void UpdateInitialOverlaps();
	void GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter = nullptr) const;
	void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OverlappingComponents) const;
	bool IsOverlappingActor(const AActor* Other) const;
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetActorEnableCollision(bool bNewActorEnableCollision);
	bool GetActorEnableCollision() const { return bActorEnableCollision; }
	// Whether a character may stand on (be based on) this actor.
	virtual bool CanBeBaseForCharacter(APawn* Pawn) const { return true; }
	// Any primitive component of the actor simulates physics.
	bool IsAnySimulatingPhysics() const;

	// Damage. The base takes the amount as is for point damage and scales radial damage by its
	// fall-off at the closest component hit (or the actor's location); a non-zero result goes to
	// OnTakePointDamage / OnTakeRadialDamage, then OnTakeAnyDamage. 0 when the actor cannot be
	// damaged.
	virtual float TakeDamage(float DamageAmount, const FDamageEvent& DamageEvent, AController* EventInstigator, AActor* DamageCauser);

	// Input from a player controller reaches the actor only while enabled for it.
	UFUNCTION(BlueprintCallable, Category = "Input")
	virtual void EnableInput(APlayerController* PlayerController);
	UFUNCTION(BlueprintCallable, Category = "Input")
	virtual void DisableInput(APlayerController* PlayerController);
	bool IsInputEnabledFor(const APlayerController* PlayerController) const { return InputEnabledFor.Contains(PlayerController); }
	// This frame's value of an axis bound on the actor's input component; 0 without one.
	UFUNCTION(BlueprintCallable, Category = "Input")
	float GetInputAxisValue(const FName InputAxisName) const;
	// This frame's value of a key on the player input of the first controller the actor takes
	// input from; 0 while its input is enabled for none.
	float GetInputAxisKeyValue(const FKey& InputAxisKey) const;

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	virtual void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
	bool IsHidden() const { return bHidden; }

protected:
	UPROPERTY(ReplicatedUsing = OnRep_Owner)
	AActor* Owner = nullptr;

	UPROPERTY(ReplicatedUsing = OnRep_Instigator, BlueprintReadWrite, Category = "Actor", meta = (ExposeOnSpawn = true))
	APawn* Instigator = nullptr;

	UPROPERTY(Replicated)
	TEnumAsByte<ENetRole> Role = ROLE_Authority;

	UPROPERTY(Replicated)
	TEnumAsByte<ENetRole> RemoteRole = ROLE_None;

	UPROPERTY(ReplicatedUsing = OnRep_ReplicatedMovement)
	FRepMovement ReplicatedMovement;

	UPROPERTY(EditDefaultsOnly, Category = "Replication")
	uint8 bReplicates : 1;

	UPROPERTY(BlueprintGetter = K2_GetRootComponent, Category = "Utilities|Transformation")
	USceneComponent* RootComponent = nullptr;

	FTimerHandle TimerHandle_LifeSpanExpired;

private:
	// How many times FlushNetDormancy ran.
	int32 NetDormancyFlushCount = 0;
	// The rotator of the root's world rotation as GatherCurrentMovement last read it: most
	// actors keep their turn from one send to the next.
	FQuatRotatorCache GatheredRootRotator;

	enum class EActorBeginPlayState : uint8
	{
		HasNotBegunPlay,
		BeginningPlay,
		HasBegunPlay,
	};

	void InitActorDefaults();

	UPROPERTY(Transient)
	TArray<AActor*> Children;

	UPROPERTY(Transient)
	TArray<APlayerController*> InputEnabledFor;

	UPROPERTY(Transient)
	TArray<UActorComponent*> OwnedComponents;
	// The owned components copied to walk while handlers may change the list: a spawn walks them
	// several times, and an actor's few components fit on the stack.
	using FOwnedComponentsSnapshot = TArray<UActorComponent*, TInlineAllocator<8>>;

	uint32 OwnedComponentsVersion = 0;

	// Where in OwnedComponents the replicated ones are, for ReplicateSubobjects: most components
	// do not replicate, and walking them all every frame reads each one. Kept while the owned
	// components' version and the components' replication switches stay those it was made at.
	TArray<int32> ReplicatedComponentSlots;
	uint32 ReplicatedSlotsVersion = 0;
	uint32 ReplicatedSlotsSwitchSerial = 0;
	bool bReplicatedSlotsKept = false;

	UPROPERTY()
	TArray<UActorComponent*> InstanceComponents;

	float CreationTime = 0.f;
	bool bActorEnableCollision = true;
	EActorBeginPlayState ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	bool bActorInitialized = false;
	bool bActorIsBeingDestroyed = false;
	bool bHasFinishedSpawning = false;
	bool bExchangedRoles = false;

	friend class UWorld;
};
