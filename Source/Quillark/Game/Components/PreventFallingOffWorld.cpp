/*
 * Records where the owner stood when play began and grounds it from that point, however far it has
 * moved since. The decision is taken on the first enabled tick, or earlier in SetRadudSpawnInfo,
 * and bInitialCheckDone keeps the tick from repeating it. A physics drop spans several ticks:
 * StartPhysicsLocationAdjustment begins it, and it ends in OnRootPhysicsHit on contact or in
 * DoPhysicsAdjustmentTimer when time runs out. The timer path counts the attempt and starts again
 * until the limit sends it to a line trace.
 */
#include "Game/Components/PreventFallingOffWorld.h"

#include "CollisionQueryParams.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
	constexpr float PhysicsDropSeconds = 2.f;
	constexpr float PhysicsDropHeight = 20.f;
	constexpr float RetryRaisePerAttempt = 25.f;
}

UPreventFallingOffWorld::UPreventFallingOffWorld()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickInterval = 0.25f;
}

void UPreventFallingOffWorld::BeginPlay()
{
	Super::BeginPlay();
	if (!bDisableComponent && GetOwner() != nullptr)
	{
		// The ground traces and drops start from this point, so it has to be taken before physics
		// moves the actor. Until then it is the zero vector, and grounding would work around the
		// world origin.
		SpawnLocation = GetOwner()->GetActorLocation();
	}
}

void UPreventFallingOffWorld::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	if (!bDisableComponent && GetWorld() != nullptr)
	{
		PhysicsAdjustmentTimer.Clear();
		if (bPhysicsAdjustmentActive)
		{
			StopPhysicsLocationAdjustment();
		}
	}
}

UPrimitiveComponent* UPreventFallingOffWorld::GetRootPrimitive() const
{
	return GetOwner() != nullptr ? Cast<UPrimitiveComponent>(GetOwner()->GetRootComponent()) : nullptr;
}

bool UPreventFallingOffWorld::IsOwnerInPersistentLevel() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && GetOwner() != nullptr && GetOwner()->GetLevel() == World->PersistentLevel;
}

void UPreventFallingOffWorld::DisableOwnerSimulatedPhysics(const FString& ReasonToDisablePhysics, bool bDisablePhysics)
{
	if (UPrimitiveComponent* Root = GetRootPrimitive())
	{
		Root->SetSimulatePhysics(!bDisablePhysics);
	}
}

void UPreventFallingOffWorld::AdjustAfterPhysicsOff()
{
	if (!bAdjustLocationToGround)
	{
		return;
	}
	if (LocationAdjustmentMethod == ELocationAdjustementMethod::LineTrace)
	{
		DoLineTraceLocationAdjustment();
	}
	else if (LocationAdjustmentMethod == ELocationAdjustementMethod::Physics)
	{
		StartPhysicsLocationAdjustment();
	}
}

void UPreventFallingOffWorld::SetRadudSpawnInfo(int32 RoomIndex, int32 SpawnIndex, ULevelGenRoomLocator* Locator)
{
	if (bDisableComponent)
	{
		return;
	}
	RadudRoomIndex = RoomIndex;
	// Set even when the option below is off, so the first tick still knows the actor came from the
	// generator and leaves out the run-time snap.
	bSpawnedThroughRadud = true;
	if (bDisableSimulatePhysicsOnRadudSpawns)
	{
		DisableOwnerSimulatedPhysics(TEXT("The actor was spawned through Radud"), true);
		AdjustAfterPhysicsOff();
		bInitialCheckDone = true;
	}
}

void UPreventFallingOffWorld::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (bDisableComponent)
	{
		SetComponentTickEnabled(false);
		return;
	}
	if (!bInitialCheckDone)
	{
		bInitialCheckDone = true;
		const UPrimitiveComponent* Root = GetRootPrimitive();
		const bool bSimulating = Root != nullptr && Root->IsSimulatingPhysics();
		const bool bPersistent = IsOwnerInPersistentLevel();
		// With this option off, a sublevel actor is left alone, since the branch below needs
		// bPersistent.
		if (bDisableSimulatePhysicsOnLevelPlacedActors && (!bPersistent || bSpawnedThroughRadud))
		{
			const ULevel* Level = GetOwner() != nullptr ? GetOwner()->GetLevel() : nullptr;
			DisableOwnerSimulatedPhysics(FString::Printf(TEXT("The actor was placed in the level %s"), *GetNameSafe(Level)), true);
			AdjustAfterPhysicsOff();
		}
		else if (bAdjustRuntimeSpawnedActorLocationToGround && bPersistent && bSimulating && !bSpawnedThroughRadud)
		{
			HandleRuntimeActorSpawn();
		}
	}
	if (PhysicsAdjustmentTimer.Tick(DeltaTime))
	{
		DoPhysicsAdjustmentTimer();
	}
}

// None stands for the configured method; the recursion goes one level deep because the inner call
// gets another value. Naming a method skips both settings, which lets an exhausted physics drop
// ask for a trace.
void UPreventFallingOffWorld::HandleHandplacedActorSpawn(ELocationAdjustementMethod Method)
{
	if (Method == ELocationAdjustementMethod::None)
	{
		if (bAdjustLocationToGround && LocationAdjustmentMethod != ELocationAdjustementMethod::None)
		{
			HandleHandplacedActorSpawn(LocationAdjustmentMethod);
		}
		return;
	}
	if (Method == ELocationAdjustementMethod::LineTrace)
	{
		DoLineTraceLocationAdjustment();
	}
	else
	{
		StartPhysicsLocationAdjustment();
	}
}

bool UPreventFallingOffWorld::TraceGround(float Up, float Down, FVector& OutLocation) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr || GetOwner() == nullptr)
	{
		return false;
	}
	FCollisionQueryParams Params(NAME_None, false, GetOwner());
	FHitResult Hit;
	// The line is centred on the recorded spawn point, not the actor's current place. With 100 up,
	// 250 down and a spawn height of 500 it covers 600 down to 250.
	if (!World->LineTraceSingleByChannel(Hit, SpawnLocation + FVector(0.f, 0.f, Up), SpawnLocation - FVector(0.f, 0.f, Down), ECC_WorldStatic, Params) || !Hit.bBlockingHit)
	{
		return false;
	}
	OutLocation = Hit.Location;
	return true;
}

bool UPreventFallingOffWorld::DoLineTraceLocationAdjustment()
{
	FVector Ground;
	if (!TraceGround(100.f, 250.f, Ground))
	{
		return false;
	}
	GetOwner()->SetActorLocation(Ground, false, nullptr, ETeleportType::None);
	return true;
}

void UPreventFallingOffWorld::HandleRuntimeActorSpawn()
{
	FVector Ground;
	// 900 is 30 squared: at 20 cm from the hit the squared distance is 400 and the actor moves; at
	// 50 cm it is 2500 and it stays.
	if (TraceGround(100.f, 200.f, Ground) && FVector::DistSquared(Ground, GetOwner()->GetActorLocation()) < 900.f)
	{
		GetOwner()->SetActorLocation(Ground + FVector(0.f, 0.f, RuntimeSpawnedActorHeightAdjustmentAmount), false, nullptr, ETeleportType::TeleportPhysics);
	}
}

void UPreventFallingOffWorld::StartPhysicsLocationAdjustment()
{
	UPrimitiveComponent* Root = GetRootPrimitive();
	if (Root == nullptr)
	{
		return;
	}
	// A drop already running is left alone. The count rises in DoPhysicsAdjustmentTimer, so a drop
	// that hits something uses up no attempt.
	if (PhysicsAdjustmentAttempts < MaxPhysicsAdjustmentAttempts && !bPhysicsAdjustmentActive)
	{
		bPhysicsAdjustmentActive = true;
		GetOwner()->SetActorLocation(SpawnLocation + FVector(0.f, 0.f, PhysicsDropHeight), false, nullptr, ETeleportType::None);
		// Contacts of a simulating body are reported if the root has Simulation Generates Hit
		// Events on; otherwise a drop runs until its timer ends.
		Root->OnComponentHit.AddUniqueDynamic(this, &UPreventFallingOffWorld::OnRootPhysicsHit);
		DisableOwnerSimulatedPhysics(TEXT("Starting physics location adjustment"), false);
		PhysicsAdjustmentTimer.Set(PhysicsDropSeconds);
	}
	else if (PhysicsAdjustmentAttempts >= MaxPhysicsAdjustmentAttempts)
	{
		HandleHandplacedActorSpawn(ELocationAdjustementMethod::LineTrace);
	}
}

void UPreventFallingOffWorld::StopPhysicsLocationAdjustment()
{
	bPhysicsAdjustmentActive = false;
	if (UPrimitiveComponent* Root = GetRootPrimitive())
	{
		Root->OnComponentHit.RemoveDynamic(this, &UPreventFallingOffWorld::OnRootPhysicsHit);
	}
	PhysicsAdjustmentTimer.Clear();
}

void UPreventFallingOffWorld::OnRootPhysicsHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
	if (!IsValid(OtherActor) || !IsValid(GetOwner()))
	{
		return;
	}
	StopPhysicsLocationAdjustment();
	if (ActorHitOption == EOnActorHit::None)
	{
		return;
	}
	DisableOwnerSimulatedPhysics(TEXT("Actor hit something when its physics were enabled"), true);
	if (ActorHitOption == EOnActorHit::DisablePhysicsAndAttach)
	{
		// Physics is already off here, because a simulating body would move on its own instead of
		// following its parent.
		GetOwner()->AttachToActor(OtherActor, FAttachmentTransformRules(EAttachmentRule::KeepWorld, false));
	}
}

void UPreventFallingOffWorld::DoPhysicsAdjustmentTimer()
{
	if (!bPhysicsAdjustmentActive)
	{
		return;
	}
	// Has to come before the restart below, which begins no drop while bPhysicsAdjustmentActive is
	// set.
	StopPhysicsLocationAdjustment();
	DisableOwnerSimulatedPhysics(TEXT("The physics location adjustment hit nothing"), true);
	GetOwner()->SetActorLocation(SpawnLocation, false, nullptr, ETeleportType::ResetPhysics);
	GetOwner()->AddActorWorldOffset(FVector(0.f, 0.f, (PhysicsAdjustmentAttempts + 1) * RetryRaisePerAttempt), false, nullptr, ETeleportType::ResetPhysics);
	++PhysicsAdjustmentAttempts;
	StartPhysicsLocationAdjustment();
}
