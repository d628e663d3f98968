/*
 * Puts its owner onto the ground after spawning and can later push it out of geometry. BeginPlay
 * records the start location and traces for ground; the adjustment itself waits for the next tick,
 * or for the owner's room to be ready. It then lifts, drops or moves the owner to nearby ground,
 * and settles its physics and attachment. With bRepelGeometry a slow tick repeats the cycle
 * whenever the owner is stuck. bDisableEntirely stops nearly every step, and HandleSerialize
 * carries the outcome over to a respawn.
 */
#include "Game/Components/ActorPlacementAdjuster.h"

#include "Components/PrimitiveComponent.h"
#include "CorvainConsoleVariables.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/PreventFallingOffWorld.h"
#include "Game/LevelObjects/LootBox.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Misc/ConfigCacheIni.h"
#include "TimerManager.h"

namespace
{
	// Actors with this tag are refused only as something to attach to; the ground traces still
	// find them.
	const FName NotValidGroundTag(TEXT("NotValidGround"));
	// The project's eighth game trace channel: ground and sight traces of the room-side parts.
	constexpr ECollisionChannel GroundChannel = ECC_GameTraceChannel8;
	constexpr int32 NearbyGroundPoints = 30;
	constexpr float NearbyGroundSpacing = 100.f;
	// Tested placements stand this much above the ground, clear of it.
	constexpr float ClearanceAboveGround = 20.f;
	// With the step below, the search for open space climbs at most 100 times 5, so 500 units.
	constexpr int32 MaxOpenSpaceRaises = 100;
	constexpr float OpenSpaceRaiseStep = 5.f;

	// A true in the game ini wins outright. A false or missing entry does not switch the adjuster
	// off but leaves the choice to the console variable.
	bool IsAdjusterSwitchedOn()
	{
		bool bFromIni = false;
		if (GConfig != nullptr && GConfig->GetBool(TEXT("Brenholt"), TEXT("bEnableActorPlacementAdjuster"), bFromIni, GGameIni) && bFromIni)
		{
			return true;
		}
		return CorvainConsoleVariables::CVarActorPlacementAdjusterEnable.GetValueOnGameThread() != 0;
	}
}

UActorPlacementAdjuster::UActorPlacementAdjuster()
{
	// Without this the engine never calls InitializeComponent, and the state would not be
	// serialized.
	bWantsInitializeComponent = true;
	PrimaryComponentTick.bCanEverTick = true;
	// The tick stays off until the first adjustment has run with bRepelGeometry set, and then runs
	// about once a second, as its overlap tests are costly.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = 1.0f;
}

void UActorPlacementAdjuster::InitializeComponent()
{
	Super::InitializeComponent();
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	UDespawnableActorComponent* Despawnable = Owner->FindComponentByClass<UDespawnableActorComponent>();
	if (IsValid(Despawnable))
	{
		// Bound before the checks that disable the component, so a disabled one still serializes
		// its fields.
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &UActorPlacementAdjuster::HandleSerialize);
	}
	if (Cast<ALootBox>(Owner->GetOwner()) != nullptr)
	{
		bDisableEntirely = true;
	}
	// When switched off, the function returns before the fall prevention is removed, so the owner
	// keeps that protection.
	if (!IsAdjusterSwitchedOn())
	{
		bDisableEntirely = true;
		return;
	}
	UPreventFallingOffWorld* FallPrevention = Owner->FindComponentByClass<UPreventFallingOffWorld>();
	if (IsValid(FallPrevention))
	{
		FallPrevention->DestroyComponent();
	}
}

void UActorPlacementAdjuster::BeginPlay()
{
	Super::BeginPlay();
	const ACollectibleBase* Collectible = Cast<ACollectibleBase>(GetOwner());
	// A collectible that flies out is not to be pulled to the ground at its start, so the
	// component is disabled before anything is measured.
	if (Collectible != nullptr && Collectible->bShouldFlyOut)
	{
		bDisableEntirely = true;
		return;
	}
	if (bDisableEntirely)
	{
		return;
	}
	// Has to come before the trace, which starts from InitialLocation.
	CollectInitialValues();
	if (IsValid(GetWorld()))
	{
		DoUpDownGroundFindTraceCast_Internal(true);
	}
	DoNextTickBeginPlayThings_Internal();
}

void UActorPlacementAdjuster::CollectInitialValues()
{
	AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner->GetRootComponent();
	// The -1 stands for no room, in which case the adjustment does not wait for one.
	RoomIndex = ARoomOverseer::GetActorRoomIndex(Owner, -1);
	InitialLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Root);
	// World-space bounds. A root that is no primitive gets a box of zero size at the location.
	InitialBounds = Primitive != nullptr ? Primitive->CalcBounds(Primitive->GetComponentTransform()).GetBox() : FBox(InitialLocation, InitialLocation);
	bOwnerWasLoaded = Owner->HasAnyFlags(RF_WasLoaded);
}

void UActorPlacementAdjuster::UpdateInitialValues()
{
	CollectInitialValues();
	DoUpDownGroundFindTraceCast_Internal(true);
}

bool UActorPlacementAdjuster::TraceGround(const FVector& Point, FHitResult& OutHit) const
{
	UWorld* World = GetWorld();
	const FVector Reach(0.f, 0.f, GroundSearchDistance);
	// The owner is never its own ground: a body that blocks the ground channel would otherwise
	// be found first from above and lift the owner onto itself.
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(GetOwner());
	// The ray runs downwards from above the point, so the highest blocking surface in reach wins,
	// even one above the point. With a GroundSearchDistance of 200, a point at Z 50 is traced from
	// 250 to -150.
	return IsValid(World) && World->LineTraceSingleByChannel(OutHit, Point + Reach, Point - Reach, GroundChannel, Params);
}

void UActorPlacementAdjuster::TakeGroundActor(AActor* Actor)
{
	GroundActor = Actor;
	// Once movable ground was seen, the owner keeps its physics decisions for movable ground.
	if (IsValid(Actor) && Actor->IsRootComponentMovable())
	{
		bGroundIsMovable = true;
	}
}

// Returns the hit either way, but stores the ground, its actor and the side flags only when asked
// to and when something blocked the ray. A miss leaves the earlier values in place.
FHitResult UActorPlacementAdjuster::DoUpDownGroundFindTraceCast_Internal(bool bStoreResult)
{
	FHitResult Hit;
	if (bDisableEntirely || !TraceGround(InitialLocation, Hit) || !Hit.bBlockingHit || !bStoreResult)
	{
		return Hit;
	}
	GroundLocation = Hit.ImpactPoint;
	TakeGroundActor(Hit.GetActor());
	// Exactly one of the two flags is true after a hit: a start at Z 90 over an impact at 100 is
	// below, and equal heights count as above. Both false means no ground was found yet.
	bIsBelowGround = InitialLocation.Z < Hit.ImpactPoint.Z;
	bIsAboveGround = InitialLocation.Z >= Hit.ImpactPoint.Z;
	return Hit;
}

void UActorPlacementAdjuster::DoNextTickBeginPlayThings_Internal()
{
	UWorld* World = GetWorld();
	// An owner already adjusted, for instance one restored from saved state, is not moved a second
	// time.
	if (bDisableEntirely || bLocationAdjusted || World == nullptr)
	{
		return;
	}
	// The weak pointer covers a component destroyed before the next tick comes.
	World->GetTimerManager().SetTimerForNextTick([WeakThis = TWeakObjectPtr<UActorPlacementAdjuster>(this)] {
		UActorPlacementAdjuster* Self = WeakThis.Get();
		if (Self == nullptr)
		{
			return;
		}
		const bool bHasMap = UBiomeManager::GetCurrentBiomeMap(Self) != nullptr;
		// Only an owner with a room in a level with a biome map waits for that room; any other is
		// adjusted right away.
		if (bHasMap && Self->RoomIndex != -1 && !UMasterOverseer::IsRoomReadyByRoomIndex(Self, Self->RoomIndex))
		{
			UMasterOverseer* Overseer = UMasterOverseer::Get(Self);
			if (IsValid(Overseer))
			{
				Overseer->OnRoomGameReady.AddUniqueDynamic(Self, &UActorPlacementAdjuster::OnRoomGameReady);
			}
			return;
		}
		Self->HandleInitialLocationAdjustment_Internal();
	});
}

void UActorPlacementAdjuster::OnRoomGameReady(ARoomOverseer* RoomOverseer, int32 InRoomIndex)
{
	// The overseer announces every room, so other rooms' events are ignored and the binding stays
	// until the owner's own room comes up.
	if (bDisableEntirely || InRoomIndex != RoomIndex)
	{
		return;
	}
	UMasterOverseer* Overseer = UMasterOverseer::Get(this);
	if (!IsValid(Overseer) || bLocationAdjusted)
	{
		return;
	}
	// The room may have changed since BeginPlay, so the ground is looked for again before it is
	// used.
	DoUpDownGroundFindTraceCast_Internal(true);
	HandleInitialLocationAdjustment_Internal();
	Overseer->OnRoomGameReady.RemoveDynamic(this, &UActorPlacementAdjuster::OnRoomGameReady);
}

// Takes a point on the ground and raises the owner by its half-height: ground at Z 100 and a
// half-height of 40 give Z 140. The flag is set before the broadcast, so listeners already see the
// owner as adjusted.
void UActorPlacementAdjuster::MoveAndAnnounce(const FVector& Ground)
{
	AdjustedLocation = FVector(Ground.X, Ground.Y, Ground.Z + HalfHeight());
	MoveToLocation(AdjustedLocation);
	bLocationAdjusted = true;
	OnLocationAdjustment.Broadcast(InitialLocation, AdjustedLocation);
}

void UActorPlacementAdjuster::HandleInitialLocationAdjustment_Internal()
{
	if (bDisableEntirely)
	{
		return;
	}
	// Lifting and dropping are separate switches. An owner whose direction is switched off stays
	// where it is, and no nearby ground is searched for it.
	if ((bIsBelowGround && bLiftToGround) || (bIsAboveGround && bDropToGround))
	{
		MoveAndAnnounce(GroundLocation);
	}
	if (!bIsBelowGround && !bIsAboveGround)
	{
		const FVector Nearby = TryGetNearbyGroundLocation();
		// The zero vector is the search's way of saying that no point fitted.
		if (!Nearby.IsZero())
		{
			MoveAndAnnounce(Nearby);
		}
	}
	// Runs in every case but acts only if bLocationAdjusted was set.
	DoPhysicsUpdate_Internal();
	if (bRepelGeometry)
	{
		SetComponentTickEnabled(true);
	}
}

FVector UActorPlacementAdjuster::TryGetNearbyGroundLocation()
{
	UWorld* World = GetWorld();
	const AActor* Owner = GetOwner();
	if (bDisableEntirely || World == nullptr || Owner == nullptr)
	{
		return FVector::ZeroVector;
	}
	const FRotator Rotation = Owner->GetRootComponent() != nullptr ? Owner->GetRootComponent()->GetComponentRotation() : FRotator::ZeroRotator;
	// Goes through the points in the pattern's order and takes the first that has ground and room
	// for the owner.
	for (const FVector& Point : UCorvainGameplayStatics::GetSunflowerLocationPatternAtLocation(InitialLocation, NearbyGroundPoints, NearbyGroundSpacing))
	{
		FHitResult Hit;
		if (!TraceGround(Point, Hit) || !Hit.bBlockingHit)
		{
			continue;
		}
		// The test stands higher than the final place, so that the ground itself does not count as
		// an obstacle. With ground at Z 100 and a half-height of 40 it tests at 160, while the
		// owner ends up at 140.
		const FVector Test(Hit.ImpactPoint.X, Hit.ImpactPoint.Y, Hit.ImpactPoint.Z + HalfHeight() + ClearanceAboveGround);
		if (World->EncroachingBlockingGeometry(Owner, Test, Rotation))
		{
			continue;
		}
		// Taken only for the accepted point, so rejected ground cannot set bGroundIsMovable.
		TakeGroundActor(Hit.GetActor());
		// This is the bare ground point; MoveAndAnnounce adds the half-height.
		return Hit.ImpactPoint;
	}
	return FVector::ZeroVector;
}

bool UActorPlacementAdjuster::IsInsideObviousGeometry()
{
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	if (Root == nullptr || GetWorld() == nullptr)
	{
		return false;
	}
	const FVector L = Root->GetComponentLocation();
	// Tests above the current place with the offset used for nearby ground, so that merely resting
	// on a floor is not taken for being stuck.
	return GetWorld()->EncroachingBlockingGeometry(Owner, FVector(L.X, L.Y, L.Z + HalfHeight() + ClearanceAboveGround), Root->GetComponentRotation());
}

// Looks for the nearest place to push the owner to. The engine proposes a shift out of the
// geometry; while that shift points down, the test is raised and repeated, so that the owner is
// not pushed through a floor.
FVector UActorPlacementAdjuster::FindClosestOpenSpace()
{
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	UWorld* World = GetWorld();
	if (Root == nullptr || World == nullptr)
	{
		return FVector::ZeroVector;
	}
	const FVector L = Root->GetComponentLocation();
	float Z = L.Z;
	FVector Adjustment = FVector::ZeroVector;
	World->EncroachingBlockingGeometry(Owner, FVector(L.X, L.Y, Z + HalfHeight() + ClearanceAboveGround), Root->GetComponentRotation(), &Adjustment);
	for (int32 Raise = 0; Adjustment.Z < 0.f && Raise < MaxOpenSpaceRaises; ++Raise)
	{
		Z += OpenSpaceRaiseStep;
		Adjustment = FVector::ZeroVector;
		World->EncroachingBlockingGeometry(Owner, FVector(L.X, L.Y, Z + HalfHeight() + ClearanceAboveGround), Root->GetComponentRotation(), &Adjustment);
	}
	// The raises stay in the result, but the test offset does not. From Z 100 with two raises and
	// a proposed shift of 8 along X, the owner goes to Z 110 and 8 further along X.
	return FVector(L.X + Adjustment.X, L.Y + Adjustment.Y, Z + Adjustment.Z);
}

bool UActorPlacementAdjuster::MoveToLocation(const FVector& Location)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return false;
	}
	const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Owner->GetRootComponent());
	const bool bSimulating = IsValid(Primitive) && Primitive->IsSimulatingPhysics();
	if (bSimulating)
	{
		// Simulation is paused for the move and resumed afterwards, so the body does not work
		// against the new location. An owner that was not simulating stays that way.
		SetOwnerSimulatedPhysics(false);
	}
	const bool bMoved = Owner->SetActorLocation(Location, false, nullptr, ETeleportType::ResetPhysics);
	if (bSimulating)
	{
		SetOwnerSimulatedPhysics(true);
	}
	return bMoved;
}

bool UActorPlacementAdjuster::SetOwnerSimulatedPhysics(bool bSimulate)
{
	UPrimitiveComponent* Primitive = GetOwner() != nullptr ? Cast<UPrimitiveComponent>(GetOwner()->GetRootComponent()) : nullptr;
	if (bDisableEntirely || !IsValid(Primitive))
	{
		return false;
	}
	Primitive->SetSimulatePhysics(bSimulate);
	// Remembered and serialized, so that a respawned owner can have its physics turned off again.
	bOwnerPhysicsDisabled = !bSimulate;
	return true;
}

void UActorPlacementAdjuster::DoPhysicsUpdate_Internal()
{
	if (!bLocationAdjusted)
	{
		return;
	}
	AActor* Ground = GroundActor.Get();
	// Physics stays on only when the ground was movable and its actor is gone, because an owner
	// frozen there would hang in the air.
	if (bDisablePhysicsOnLocationAdjustment && (IsValid(Ground) || !bGroundIsMovable))
	{
		SetOwnerSimulatedPhysics(false);
	}
	if (bAttachToGroundOnPhysicsDisabled && IsValidGround(Ground))
	{
		// World transforms are kept, so attaching does not move the owner; from then on it follows
		// the ground actor.
		GetOwner()->AttachToActor(Ground, FAttachmentTransformRules(EAttachmentRule::KeepWorld, EAttachmentRule::KeepWorld, EAttachmentRule::KeepWorld, false));
	}
}

bool UActorPlacementAdjuster::IsValidGround(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->ActorHasTag(NotValidGroundTag);
}

void UActorPlacementAdjuster::SetRadudSpawnInfo(int32 InRoomIndex, int32 ReferredRoomIndex, ULevelGenRoomLocator* OriginalLocator)
{
	if (bDisableEntirely)
	{
		return;
	}
	bIsRadudSpawn = true;
	// On movable ground the owner keeps simulating.
	if (bDisablePhysicsOnRadudSpawns && !bGroundIsMovable)
	{
		SetOwnerSimulatedPhysics(false);
	}
}

void UActorPlacementAdjuster::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The order matters: the cheap flags come first, the overlap test next, and the search and
	// move only for an owner that really is stuck.
	if (bDisableEntirely || !bRepelGeometry || !IsInsideObviousGeometry() || !MoveToLocation(FindClosestOpenSpace()))
	{
		return;
	}
	// Cleared so that the physics update below acts only if this new round moves the owner again.
	// The pushed-out place then becomes the new InitialLocation.
	bLocationAdjusted = false;
	UpdateInitialValues();
	HandleInitialLocationAdjustment_Internal();
}

void UActorPlacementAdjuster::HandleSerialize(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* State = Serializer.GetInterface();
	if (State == nullptr)
	{
		return;
	}
	// The calls pass no field names, so each value is known only by its position; keep this order
	// as it is.
	State->SerializeBool(bIsRadudSpawn);
	State->SerializeBool(bLocationAdjusted);
	State->SerializeVector(GroundLocation);
	State->SerializeBool(bGroundIsMovable);
	State->SerializeVector(InitialLocation);
	State->SerializeBool(bDisableEntirely);
	State->SerializeVector(AdjustedLocation);
	State->SerializeBool(bOwnerPhysicsDisabled);
	// bDisableEntirely may just have been restored, so it is tested after the fields and not
	// before.
	if (!State->IsRespawn() || bDisableEntirely)
	{
		return;
	}
	// Kept because the trace below may overwrite the flag, while the physics decision further down
	// needs the serialized value.
	const bool bWasGroundMovable = bGroundIsMovable;
	FHitResult Hit;
	// The ground actor is not serialized, so it is found again from the restored start location.
	TraceGround(InitialLocation, Hit);
	GroundActor = Hit.bBlockingHit ? Hit.GetActor() : nullptr;
	if (GroundActor.IsValid())
	{
		// This sets the flag either way, so unlike TakeGroundActor it can also clear it.
		bGroundIsMovable = GroundActor->IsRootComponentMovable();
	}
	// Turns physics off again only if it was off before, ground had been stored and that ground
	// did not move.
	if (bOwnerPhysicsDisabled && !GroundLocation.IsZero() && !bWasGroundMovable)
	{
		SetOwnerSimulatedPhysics(false);
	}
	DoPhysicsUpdate_Internal();
}
