/*
 * Carries an actor through its life and forwards its placement to the root component. Spawning
 * runs PostSpawnInitialize, FinishSpawning and PostActorConstruction, which initialises the
 * components and then, if the world is already playing, calls DispatchBeginPlay; RouteEndPlay
 * undoes this when the actor leaves the world. The flags bHasFinishedSpawning, bActorInitialized
 * and ActorHasBegunPlay keep steps from running twice, even when a handler re-enters. Position,
 * rotation, scale and attachment live in the root component, so an actor without one reports
 * neutral values and cannot be moved. Owner and Children form a second tree, separate from
 * attachment.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"

AActor::AActor()
{
	InitActorDefaults();
}

AActor::AActor(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
	InitActorDefaults();
}

// Shared by both constructors. It runs in the base constructor, so a derived class's constructor
// can still change these defaults.
void AActor::InitActorDefaults()
{
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = true;
	bAlwaysRelevant = false;
	bOnlyRelevantToOwner = false;
	bNetLoadOnClient = true;
	bReplicateMovement = false;
	bCanBeDamaged = true;
	bHidden = false;
	bReplicates = false;
}

UWorld* AActor::GetWorld() const
{
	// A class default object is a template that belongs to no world.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	ULevel* Level = GetLevel();
	return Level != nullptr ? Level->OwningWorld : nullptr;
}

ULevel* AActor::GetLevel() const
{
	// Asked over and over as an actor is spawned: an outer that is a level itself (nearly always)
	// is told by its class at once, without the walk up the class chain.
	ULevel* Level = ExactCast<ULevel>(GetOuter());
	return Level != nullptr ? Level : Cast<ULevel>(GetOuter());
}

AWorldSettings* AActor::GetWorldSettings() const
{
	UWorld* World = GetWorld();
	return World != nullptr ? World->GetWorldSettings(false, false) : nullptr;
}

ENetMode AActor::GetNetMode() const
{
	UWorld* World = GetWorld();
	return World != nullptr ? World->GetNetMode() : NM_Standalone;
}

bool AActor::IsPendingKillPending() const
{
	return bActorIsBeingDestroyed || !IsValid(this);
}

// Sets roles, owner and place before any component is told of its creation or registered. With
// bDeferConstruction it stops before construction, and the actor stays unfinished until
// FinishSpawning is called.
void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator, bool bDeferConstruction, bool bRemoteOwned)
{
	UWorld* World = GetWorld();
	CreationTime = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;

	// The spawning world owns the actor.
	Role = ROLE_Authority;
	RemoteRole = bReplicates ? ROLE_SimulatedProxy : ROLE_None;
	ExchangeNetRoles(bRemoteOwned);

	SetOwner(InOwner);
	Instigator = InInstigator;

	if (RootComponent != nullptr)
	{
		// Before RegisterAllComponents, so that the components register at the spawn place.
		RootComponent->SetWorldTransform(SpawnTransform);
	}

	// Walks a snapshot, as do the other component loops here: the calls can add or remove
	// components, which would upset a walk over the live list.
	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		Component->OnComponentCreated();
	}
	RegisterAllComponents();

	PostActorCreated();
	if (!bDeferConstruction)
	{
		FinishSpawning(SpawnTransform, true);
	}
}

void AActor::FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform)
{
	if (bHasFinishedSpawning)
	{
		return;
	}
	// Set before OnConstruction, so a nested call from there returns at once instead of
	// constructing the actor twice.
	bHasFinishedSpawning = true;
	// With bIsDefaultTransform the passed Transform is ignored and the root stays where it already
	// is.
	if (!bIsDefaultTransform && RootComponent != nullptr)
	{
		RootComponent->SetWorldTransform(Transform);
	}
	OnConstruction(GetActorTransform());
	PostActorConstruction();
}

// Also called directly by UWorld::AddToWorld for an actor whose level is shown again, so it can
// run more than once in an actor's life. Each stage may destroy the actor, hence the repeated
// checks before going on.
void AActor::PostActorConstruction()
{
	UWorld* World = GetWorld();
	PreInitializeComponents();
	if (IsPendingKillPending())
	{
		return;
	}
	InitializeComponents();
	PostInitializeComponents();
	if (IsPendingKillPending())
	{
		return;
	}
	// From here on RouteEndPlay has components to uninitialise, so this must be set before the
	// overlaps and BeginPlay, either of which may end the actor.
	bActorInitialized = true;
	// Overlaps it starts in are known before BeginPlay, so handlers bound there see them by a
	// walk, not by an event.
	UpdateInitialOverlaps();
	if (IsPendingKillPending())
	{
		return;
	}
	// Swapped roles with authority on the remote side mean a client's copy of a server actor; its
	// BeginPlay is not started here.
	const bool bWaitForNetInit = bExchangedRoles && RemoteRole == ROLE_Authority;
	if (World != nullptr && World->HasBegunPlay() && !bWaitForNetInit)
	{
		DispatchBeginPlay();
	}
}

void AActor::PostInitializeComponents()
{
}

// Activates a component before initialising it and skips unregistered ones. The IsActive and
// HasBeenInitialized tests let a second pass, after a hidden level returns, redo just what was
// undone.
void AActor::InitializeComponents()
{
	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		if (!IsValid(Component) || !Component->IsRegistered())
		{
			continue;
		}
		if (Component->bAutoActivate && !Component->IsActive())
		{
			Component->Activate(true);
		}
		if (Component->bWantsInitializeComponent && !Component->HasBeenInitialized())
		{
			Component->InitializeComponent();
		}
	}
}

void AActor::UninitializeComponents()
{
	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		if (IsValid(Component) && Component->HasBeenInitialized())
		{
			Component->UninitializeComponent();
		}
	}
}

void AActor::DispatchBeginPlay(bool bFromLevelStreaming)
{
	UWorld* World = GetWorld();
	if (World == nullptr || ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay || IsPendingKillPending())
	{
		return;
	}
	ActorHasBegunPlay = EActorBeginPlayState::BeginningPlay;
	BeginPlay();
	// If BeginPlay destroyed the actor, EndPlay has already put the state back to HasNotBegunPlay;
	// setting HasBegunPlay regardless would leave a dead actor marked as playing.
	if (ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay)
	{
		ActorHasBegunPlay = EActorBeginPlayState::HasBegunPlay;
	}
}

void AActor::BeginPlay()
{
	// Starts the life span timer, or clears it when the value is zero or less. An actor begun
	// again after its level was hidden gets the full span anew.
	SetLifeSpan(InitialLifeSpan);
	RegisterAllActorTickFunctions(true, false);

	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		// A component that began play on its own, for example one registered during the loop, is
		// not begun a second time.
		if (IsValid(Component) && Component->IsRegistered() && !Component->HasBegunPlay())
		{
			Component->RegisterComponentTickFunctions(true);
			Component->BeginPlay();
		}
	}
}

// EndPlay runs only if play had begun, BeginningPlay included, but initialised components are
// uninitialised either way. Tick functions are unregistered even for an actor that was never
// initialised.
void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bActorInitialized)
	{
		if (ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay)
		{
			EndPlay(EndPlayReason);
		}
		UninitializeComponents();
		// A hidden level's actor is initialised again, and begins play again, when it is shown.
		if (EndPlayReason == EEndPlayReason::RemovedFromWorld)
		{
			// AddToWorld passes over initialised actors, so without this reset a level shown again
			// would leave its actors without components initialised or play begun.
			bActorInitialized = false;
		}
	}
	RegisterAllActorTickFunctions(false, true);
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Reset before the handlers run: one that destroys the actor comes back to RouteEndPlay, which
	// then does not call EndPlay again.
	ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	OnEndPlay.Broadcast(this, EndPlayReason);

	for (UActorComponent* Component : FOwnedComponentsSnapshot(OwnedComponents))
	{
		if (IsValid(Component) && Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
		}
	}

	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
}

void AActor::Destroyed()
{
	OnDestroyed.Broadcast(this);
}

// True when the actor is already being destroyed, so repeated calls are harmless. Without a world
// it is just marked as garbage, with no EndPlay routed from here; otherwise the world decides.
bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed)
	{
		return true;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		MarkAsGarbage();
		return true;
	}
	return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}

void AActor::FellOutOfWorld(const UDamageType& DmgType)
{
	Destroy();
}

// False means the actor is gone or has just fallen out, so the caller should not go on using it.
// With KillZ at -1000, an actor at exactly -1000 stays and one at -1001 falls. Without world
// settings there is no lower limit.
bool AActor::CheckStillInWorld()
{
	UWorld* World = GetWorld();
	if (!IsValid(this) || bActorIsBeingDestroyed || World == nullptr)
	{
		return false;
	}
	const AWorldSettings* Settings = World->GetWorldSettings(false, false);
	if (Settings == nullptr || GetActorLocation().Z >= Settings->KillZ)
	{
		return true;
	}
	FellOutOfWorld(Settings->GetKillZDamageType());
	return false;
}

void AActor::K2_DestroyActor()
{
	Destroy();
}

void AActor::LifeSpanExpired()
{
	Destroy();
}

void AActor::SetLifeSpan(float InLifespan)
{
	// Kept even without a world, so that BeginPlay can start the timer later. A new positive value
	// restarts the countdown from now.
	InitialLifeSpan = InLifespan;
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	if (InLifespan > 0.f)
	{
		World->GetTimerManager().SetTimer(TimerHandle_LifeSpanExpired, this, &AActor::LifeSpanExpired, InLifespan);
	}
	else
	{
		World->GetTimerManager().ClearTimer(TimerHandle_LifeSpanExpired);
	}
}

float AActor::GetLifeSpan() const
{
	UWorld* World = GetWorld();
	const float Remaining = World != nullptr ? World->GetTimerManager().GetTimerRemaining(TimerHandle_LifeSpanExpired) : -1.f;
	// A negative remainder means no running timer; it reads as 0, the same as no life span.
	return Remaining >= 0.f ? Remaining : 0.f;
}

float AActor::GetGameTimeSinceCreation() const
{
	UWorld* World = GetWorld();
	return World != nullptr ? static_cast<float>(World->GetTimeSeconds()) - CreationTime : 0.f;
}

bool AActor::ActorHasTag(FName Tag) const
{
	// NAME_None never matches, even if Tags holds it.
	return Tag != NAME_None && Tags.Contains(Tag);
}

FVector AActor::GetActorLocation() const
{
	return RootComponent != nullptr ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent != nullptr ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

void AActor::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetActorLocation();
	OutRotation = GetActorRotation();
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent != nullptr ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
	// One, not zero, so that code multiplying by the scale of a rootless actor leaves sizes
	// unchanged.
	return RootComponent != nullptr ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
	return RootComponent != nullptr ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
	return RootComponent != nullptr ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
	return RootComponent != nullptr ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
	return RootComponent != nullptr ? RootComponent->GetUpVector() : FVector::UpVector;
}

FVector AActor::GetVelocity() const
{
	return RootComponent != nullptr ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

// The result says only that there was a root to move. A sweep that stops short still returns true;
// the caller must look at OutSweepHitResult.
bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest, bool bNoCheck)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	// A test moves nothing, and TeleportSucceeded is told that it was one.
	const bool bSucceeded = bIsATest || SetActorLocationAndRotation(DestLocation, DestRotation, false, nullptr, ETeleportType::TeleportPhysics);
	if (bSucceeded)
	{
		TeleportSucceeded(bIsATest);
	}
	return bSucceeded;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	return true;
}

// Unlike the setters that return a bool, this and the relative and offset calls below give no sign
// when there is no root.
void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent != nullptr)
	{
		RootComponent->SetWorldScale3D(NewScale3D);
	}
}

void AActor::SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent != nullptr)
	{
		RootComponent->SetRelativeLocation(NewRelativeLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent != nullptr)
	{
		RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent != nullptr)
	{
		RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent != nullptr)
	{
		RootComponent->AddLocalOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent != nullptr)
	{
		RootComponent->AddLocalRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

// A null actor gives 0, the same as one at the same spot, so test for null before comparing with a
// range. From (0,0,0) to (3,4,12) this gives 13, GetSquaredDistanceTo 169 and
// GetHorizontalDistanceTo 5, as that one ignores Z.
float AActor::GetDistanceTo(const AActor* OtherActor) const
{
	return OtherActor != nullptr ? FVector::Dist(GetActorLocation(), OtherActor->GetActorLocation()) : 0.f;
}

float AActor::GetSquaredDistanceTo(const AActor* OtherActor) const
{
	return OtherActor != nullptr ? FVector::DistSquared(GetActorLocation(), OtherActor->GetActorLocation()) : 0.f;
}

float AActor::GetHorizontalDistanceTo(const AActor* OtherActor) const
{
	return OtherActor != nullptr ? FVector::Dist2D(GetActorLocation(), OtherActor->GetActorLocation()) : 0.f;
}

void AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (ParentActor != nullptr && ParentActor != this)
	{
		// A parent without a root component passes null here, and AttachToComponent then does
		// nothing.
		AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
	}
}

void AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (RootComponent != nullptr && Parent != nullptr)
	{
		RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
	}
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
	if (RootComponent != nullptr)
	{
		RootComponent->DetachFromComponent(DetachmentRules);
	}
}

AActor* AActor::GetAttachParentActor() const
{
	if (RootComponent != nullptr && RootComponent->GetAttachParent() != nullptr)
	{
		return RootComponent->GetAttachParent()->GetOwner();
	}
	return nullptr;
}

// Walks every component below the root, at any depth, and collects their owners. If A carries B
// and B carries C, A's direct result is B, and the recursive one B and C.
void AActor::GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray, bool bRecursivelyIncludeAttachedActors) const
{
	if (bResetArray)
	{
		OutActors.Reset();
	}
	if (RootComponent == nullptr)
	{
		return;
	}
	TArray<USceneComponent*> Descendants;
	RootComponent->GetChildrenComponents(true, Descendants);
	for (USceneComponent* Child : Descendants)
	{
		AActor* ChildOwner = Child->GetOwner();
		// An actor can own several of the components found; the Contains test lists it once. It
		// also skips actors already in the array when bResetArray is false.
		if (ChildOwner == nullptr || ChildOwner == this || OutActors.Contains(ChildOwner))
		{
			continue;
		}
		const bool bDirect = ChildOwner->GetAttachParentActor() == this;
		if (bDirect || bRecursivelyIncludeAttachedActors)
		{
			OutActors.Add(ChildOwner);
		}
	}
}

// Keeps Owner and the owner's Children in step, so change Owner through here. Null clears the
// owner.
void AActor::SetOwner(AActor* NewOwner)
{
	if (Owner == NewOwner || NewOwner == this)
	{
		return;
	}
	// No ownership loops.
	for (AActor* Test = NewOwner; Test != nullptr; Test = Test->Owner)
	{
		// If A owns B, making B the owner of A walks from B up to A and is refused. A loop would
		// make the walks in IsOwnedBy and GetNetOwningPlayer endless.
		if (Test == this)
		{
			return;
		}
	}
	if (Owner != nullptr)
	{
		Owner->Children.Remove(this);
	}
	Owner = NewOwner;
	if (Owner != nullptr)
	{
		Owner->Children.Add(this);
	}
}

bool AActor::IsOwnedBy(const AActor* TestOwner) const
{
	// Starts at the actor itself, so an actor counts as owned by itself; a null TestOwner gives
	// false.
	for (const AActor* Arg = this; Arg != nullptr; Arg = Arg->Owner)
	{
		if (Arg == TestOwner)
		{
			return true;
		}
	}
	return false;
}

AController* AActor::GetInstigatorController() const
{
	return Instigator != nullptr ? Instigator->GetController() : nullptr;
}

void AActor::SetReplicates(bool bInReplicates)
{
	bReplicates = bInReplicates;
	// Only the side with authority derives RemoteRole from the setting; a client's copy keeps the
	// role it has for the server.
	if (Role == ROLE_Authority)
	{
		RemoteRole = bInReplicates ? ROLE_SimulatedProxy : ROLE_None;
	}
}

UPlayer* AActor::GetNetOwningPlayer()
{
	// Climbs from the actor itself to the nearest player controller and stops there, even if its
	// Player is null.
	for (AActor* Test = this; Test != nullptr; Test = Test->Owner)
	{
		if (APlayerController* Controller = Cast<APlayerController>(Test))
		{
			return Controller->Player;
		}
	}
	return nullptr;
}

void AActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	DOREPLIFETIME(AActor, bReplicateMovement);
	// Sent only to connections that simulate the actor or when it replicates physics, unlike the
	// unconditional properties around it.
	DOREPLIFETIME_CONDITION(AActor, ReplicatedMovement, COND_SimulatedOrPhysics);
	DOREPLIFETIME(AActor, Role);
	DOREPLIFETIME(AActor, RemoteRole);
	DOREPLIFETIME(AActor, Owner);
	DOREPLIFETIME(AActor, bCanBeDamaged);
	DOREPLIFETIME(AActor, Instigator);
}
