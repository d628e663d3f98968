/*
 * Pools beam objects, updates the live ones once a frame and answers which damaging beam lies
 * nearest to a point or a capsule. SpawnBeam moves a beam from the free list, or a new object,
 * into the live list and, when it damages enemies, into a second list kept for the enemy distance
 * query. DestroyBeam reverses this, but during the tick it parks the beam as pending, and the tick
 * settles those beams after its walk. The lists point at the same objects, so a change to one must
 * keep the others in step.
 */
#include "Game/Bullets/BeamManager.h"

#include "AkComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Game/Player/PlayerCharacter.h"
#include "CorvainGameplayStatics.h"
#include "KZWManagerComponent.h"
#include "KZWParticleEventStream.h"
#include "Quillark.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNReachableManager.h"

namespace
{
	// The answer of the distance queries when no beam qualifies: the largest float.
	constexpr float BeamNoDistance = 3.4028235e38f;
}

ABeamManager::ABeamManager()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	// This group runs after physics and the camera update, so the listener and sources moved
	// earlier in the frame are read at their new places.
	PrimaryActorTick.TickGroup = TG_PostUpdateWork;
	// CreateBeamSound attaches its components to this root.
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

ABeamManager* ABeamManager::Get(const UObject* WorldContextObject)
{
	// Every beam manager registers as its components are initialised, so once the world plays the
	// registry's answer is the whole one, "none" included: most worlds have no beams, and walking
	// every actor to learn that cost more than the rest of a frame's beam work. Before play a
	// manager placed in the map may not have registered yet, and the actors are walked. One case
	// the registry cannot answer: an actor of a level streamed in during play that asked in its
	// own initialisation, before that level's manager had initialised, would hear none.
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const UZRNReachableManager* Registry = UZRNReachableManager::TryGetInstance(WorldContextObject);
	// Without a world, before play or without a registry, the slower lookup below answers instead.
	if (World != nullptr && World->HasBegunPlay() && Registry != nullptr)
	{
		return Cast<ABeamManager>(Registry->GetReachable(ABeamManager::StaticClass()));
	}
	return Cast<ABeamManager>(UZRNGameBlueprintLibrary::GetReachableActorByClass(WorldContextObject, ABeamManager::StaticClass(), false, FString()));
}

void ABeamManager::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// The class default object belongs to no playing world and must not register as its manager.
	if (UZRNReachableManager* Reachable = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Register(ABeamManager::StaticClass(), this);
	}
}

void ABeamManager::BeginPlay()
{
	Super::BeginPlay();
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Register(ABeamManager::StaticClass(), this);
	}
	if (UKZWManagerComponent* Particles = UKZWManagerComponent::TryGetInstance(this))
	{
		// The particle manager now ticks after this actor, so the beams' work on the particle
		// stream comes first in each frame.
		Particles->AddTickPrerequisiteActor(this);
	}
}

void ABeamManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Unregister(ABeamManager::StaticClass(), this);
	}
	Super::EndPlay(EndPlayReason);
}

UBeamInstance* ABeamManager::SpawnBeam(AActor* Source, const FBeamSpawnParameters& Params)
{
	if (Params.BeamType == EBeamType::UNKNOWN)
	{
		return nullptr;
	}
	UBeamInstance* Beam = nullptr;
	// Takes the front entry and lets the last one fill its place: [A, B, C] hands out A and leaves
	// [C, B]. Entries that are no longer valid are dropped and the next one is tried.
	while (!Beam && FreeBeams.Num() > 0)
	{
		Beam = FreeBeams[0];
		FreeBeams.RemoveAtSwap(0);
		Beam = IsValid(Beam) ? Beam : nullptr;
	}
	if (!Beam)
	{
		// The cap is tested only before making an object, since reusing a free beam adds none to
		// the pool.
		if (LiveBeams.Num() >= MaxLiveBeams)
		{
			return nullptr;
		}
		Beam = NewObject<UBeamInstance>(this);
	}
	// Appended at the end, so a beam spawned by a callback during the tick's walk is still reached
	// by that walk.
	LiveBeams.Add(Beam);
	// Replaces the whole description, so nothing from the beam's previous use is left in it when
	// SetSource runs.
	Beam->BeamParams = Params;
	Beam->SetSource(Source);
	if ((Params.DamageTarget & static_cast<uint8>(EDamageTarget::Enemy)) != 0)
	{
		EnemyDamagingBeams.Add(Beam);
	}
	return Beam;
}

void ABeamManager::DestroyBeam(UBeamInstance* Beam)
{
	if (!IsValid(Beam))
	{
		return;
	}
	if (FreeBeams.Contains(Beam) || PendingFreeBeams.Contains(Beam))
	{
		// Freed twice, it would sit twice in the free list and go to two owners.
		UE_LOG(LogQuillark, Warning, TEXT("Beam %s is already free; destroying it again does nothing"), *Beam->GetName());
		return;
	}
	// Tests the same bit as SpawnBeam. The bit must not be cleared while the beam is live, or its
	// entry would stay in the enemy list.
	if ((Beam->BeamParams.DamageTarget & static_cast<uint8>(EDamageTarget::Enemy)) != 0)
	{
		EnemyDamagingBeams.Remove(Beam);
	}
	Beam->Freed();
	if (bInTick)
	{
		// Still in the live list the tick walks: it joins the free list once it has left that.
		PendingFreeBeams.AddUnique(Beam);
		return;
	}
	FreeBeams.Add(Beam);
	LiveBeams.RemoveSwap(Beam);
}

void ABeamManager::ForEachActiveBeam(TFunctionRef<bool(UBeamInstance*)> Fn)
{
	// The count is read again on each pass, so beams that Fn spawns are visited too.
	for (int32 Index = 0; Index < LiveBeams.Num(); ++Index)
	{
		UBeamInstance* Beam = LiveBeams[Index];
		if (Beam && Beam->IsActive() && !Fn(Beam))
		{
			return;
		}
	}
}

void ABeamManager::Tick(float DeltaSeconds)
{
	bInTick = true;
	UpdateLiveBeams(DeltaSeconds);
	// Must follow the walk, which relies on destroyed beams keeping their slots until it ends.
	SettlePendingBeams();
	// The flag is still set here, so a beam destroyed from the base tick stays pending until the
	// next frame settles it.
	Super::Tick(DeltaSeconds);
	bInTick = false;
}

void ABeamManager::UpdateLiveBeams(float DeltaSeconds)
{
	UWorld* World = GetWorld();
	FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(this);
	// Stays at the world origin when there is no local player.
	FVector Listener = FVector::ZeroVector;
	if (APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0))
	{
		FRotator CameraRotation;
		Player->GetCameraTransform(Listener, CameraRotation);
	}
	// Damage and death callbacks may spawn or destroy beams: by index, re-reading each slot.
	for (int32 Index = 0; Index < LiveBeams.Num();)
	{
		UBeamInstance* Beam = LiveBeams[Index];
		if (!IsValid(Beam))
		{
			// The last beam moves into this slot, so the index stays put and that beam is handled
			// next.
			LiveBeams.RemoveAtSwap(Index);
			continue;
		}
		// Destroyed earlier in this tick or since the last settling: it keeps its slot but must
		// not be updated any more.
		if (PendingFreeBeams.Contains(Beam))
		{
			++Index;
			continue;
		}
		if (Beam->BeamParams.bDestroyWhenSourceDies && !Beam->BeamParams.Source.IsValid())
		{
			Beam->Destroy(Stream);
			// Removed directly rather than through the pending list. Should the beam also be
			// pending, SettlePendingBeams finds nothing left to remove and just pools it.
			LiveBeams.RemoveAtSwap(Index);
			continue;
		}
		Beam->SetListenerLocation(Listener);
		Beam->Update(World, Stream, DeltaSeconds);
		++Index;
	}
}

void ABeamManager::SettlePendingBeams()
{
	for (UBeamInstance* Beam : PendingFreeBeams)
	{
		LiveBeams.RemoveSwap(Beam);
		// An object destroyed meanwhile leaves the live list but is not pooled.
		if (IsValid(Beam))
		{
			FreeBeams.Add(Beam);
		}
	}
	PendingFreeBeams.Reset();
}

UAkComponent* ABeamManager::CreateBeamSound()
{
	UAkComponent* Sound = NewObject<UAkComponent>(this);
	// Absolute location, rotation and scale detach the sound from the manager's own transform, so
	// attaching it below does not make it follow.
	Sound->SetUsingAbsoluteLocation(true);
	Sound->SetUsingAbsoluteRotation(true);
	Sound->SetUsingAbsoluteScale(true);
	Sound->SetOcclusionRefreshInterval(1.f);
	Sound->RegisterComponent();
	Sound->AttachToComponent(GetRootComponent(), FAttachmentTransformRules::KeepWorldTransform);
	return Sound;
}

bool ABeamManager::GetClosestDamagingBeamPointToLocation(FVector& OutPoint, const FVector& Location, uint8 DamageTargetMask) const
{
	OutPoint = FVector::ZeroVector;
	float Best = BeamNoDistance;
	bool bFound = false;
	for (int32 Index = LiveBeams.Num() - 1; Index >= 0; --Index)
	{
		const UBeamInstance* Beam = LiveBeams[Index];
		// One shared bit between the beam's targets and the mask is enough.
		if (!Beam || (Beam->BeamParams.DamageTarget & DamageTargetMask) == 0)
		{
			continue;
		}
		// The point is clamped to the beam's ends: for a beam from (0,0,0) to (100,0,0) and a
		// location of (130,40,0) it is (100,0,0), at a squared distance of 900 + 1600 = 2500.
		const FVector Point = FMath::ClosestPointOnSegment(Location, Beam->BeamParams.Origin, Beam->BeamEndLocation);
		const float DistanceSquared = FVector::DistSquared(Point, Location);
		if (!bFound || DistanceSquared < Best)
		{
			Best = DistanceSquared;
			OutPoint = Point;
			bFound = true;
		}
	}
	return bFound;
}

bool ABeamManager::GetClosestDamagingBeamPointToCapsule(FVector& OutBeamPoint, FVector& OutCapsulePoint, float& OutRadius, const UCapsuleComponent* Capsule,
	uint8 DamageTargetMask) const
{
	// On failure the radius is 0 and the two points are left as the caller passed them.
	OutRadius = 0.f;
	if (!IsValid(Capsule))
	{
		return false;
	}
	const FVector Scale = Capsule->GetComponentScale();
	// Half the length of the capsule's inner axis, without the round caps: half height 88 and
	// radius 34 at scale 1 give 54. A sphere-like capsule gives 0, and Top and Bottom then
	// coincide.
	const float HalfAxis = FMath::Max(Capsule->GetScaledCapsuleHalfHeight() - FMath::Min(Scale.X, Scale.Y) * Capsule->GetUnscaledCapsuleRadius(), 0.f);
	const FVector Center = Capsule->GetComponentLocation();
	const FVector Top = Center + FVector(0.f, 0.f, HalfAxis);
	const FVector Bottom = Center - FVector(0.f, 0.f, HalfAxis);
	float Best = BeamNoDistance;
	bool bFound = false;
	for (int32 Index = LiveBeams.Num() - 1; Index >= 0; --Index)
	{
		const UBeamInstance* Beam = LiveBeams[Index];
		if (!Beam || (Beam->BeamParams.DamageTarget & DamageTargetMask) == 0)
		{
			continue;
		}
		FVector BeamPoint;
		FVector AxisPoint;
		// Measures against the beam's full reach, not the current end the location query uses.
		// Either segment may have zero length.
		FMath::SegmentDistToSegmentSafe(Beam->BeamParams.Origin, Beam->BeamMaxEndLocation, Bottom, Top, BeamPoint, AxisPoint);
		// Measured between centre lines, so neither thickness affects which beam wins; the caller
		// gets the winner's radius to account for it.
		const float DistanceSquared = FVector::DistSquared(BeamPoint, AxisPoint);
		if (!bFound || DistanceSquared < Best)
		{
			Best = DistanceSquared;
			OutBeamPoint = BeamPoint;
			OutCapsulePoint = AxisPoint;
			OutRadius = Beam->BeamParams.CollisionRadius;
			bFound = true;
		}
	}
	return bFound;
}

float ABeamManager::GetDistanceSqrToClosestActiveEnemyDamagingBeam(const FVector& Location)
{
	float Best = BeamNoDistance;
	for (int32 Index = 0; Index < EnemyDamagingBeams.Num();)
	{
		const UBeamInstance* Beam = EnemyDamagingBeams[Index];
		if (!IsValid(Beam))
		{
			// Drops dead entries as it goes, which is why this query is not const. The next entry
			// slides into this index.
			EnemyDamagingBeams.RemoveAt(Index);
			continue;
		}
		if (Beam->IsActive())
		{
			// PointDistToSegment gives a plain distance, squared here to match the name: beams 3
			// and 5 units away answer 9.
			Best = FMath::Min(Best, FMath::Square(FMath::PointDistToSegment(Location, Beam->BeamParams.Origin, Beam->BeamEndLocation)));
		}
		++Index;
	}
	return Best;
}
