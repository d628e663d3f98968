// The damage shape's collision: targets gathered, tested and damaged, and blockers hit.
#include "Game/Damage/DamageShapeComponent.h"

#include "Components/CapsuleComponent.h"
#include "EngineUtils.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageShapeUpdate.h"
#include "Game/Damage/DamageSpline.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "PhysicsEngine/BodySetup.h"

namespace
{
	// A character as the pass tests it: its capsule, testable while it lives.
	TDamageShapeTarget<AActor> CapsuleOf(AActor* Actor)
	{
		// Every actor gets an entry. One that is dead, not a character or without a capsule
		// returns early with only Target set; bTestable turns true on the last path alone.
		TDamageShapeTarget<AActor> Target;
		Target.Target = Actor;
		const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Actor);
		const UCapsuleComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
		if (!IsValid(Actor) || Character == nullptr || !Character->GetHealthComponent()->IsAlive() || Capsule == nullptr)
		{
			return Target;
		}
		const FVector Scale = Capsule->GetComponentScale();
		Target.Location = Capsule->GetComponentLocation();
		// The capsule is round, so the smaller of the X and Y scales counts: a radius of 40 under
		// a scale of (2, 1.5, 1) gives 60.
		Target.Radius = Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y);
		Target.HalfHeight = Capsule->GetUnscaledCapsuleHalfHeight() * Scale.Z;
		Target.bTestable = true;
		return Target;
	}

	template <typename T>
	void AddLiveActors(const UWorld* World, TArray<TDamageShapeTarget<AActor>>& Out)
	{
		for (TActorIterator<T> It(World); It; ++It)
		{
			if (!It->IsPendingKill())
			{
				// Dead characters are added too, as untestable entries, because the pass records a
				// closest point for each player entry.
				Out.Add(CapsuleOf(*It));
			}
		}
	}
}

void UDamageShapeComponent::GatherTargets()
{
	// A worker may still be reading the lists that are refilled below, so it has to finish first.
	FinishRunningPass();
	FDamageShapeUpdate& Pass = *Update;
	Pass.PlayerTargets.Reset();
	Pass.EnemyTargets.Reset();
	Pass.BlockerTargets.Reset();
	const uint8 Mask = IsValid(Data) ? Data->DamageTarget : 0;
	if ((Mask & static_cast<uint8>(EDamageTarget::Player)) != 0)
	{
		AddLiveActors<APlayerCharacter>(GetWorld(), Pass.PlayerTargets);
	}
	else if ((Mask & static_cast<uint8>(EDamageTarget::Enemy)) != 0)
	{
		AddLiveActors<AEnemyBase>(GetWorld(), Pass.EnemyTargets);
		// Whom this shape already hurt is settled here, so the pass never reads the list.
		for (TDamageShapeTarget<AActor>& Enemy : Pass.EnemyTargets)
		{
			Enemy.bTestable = Enemy.bTestable && !CollidedActors.Contains(Enemy.Target);
		}
	}
	if (const ADamageShapeManager* Manager = ADamageShapeManager::Get(this))
	{
		for (UDamageShapeBlockerComponent* Blocker : Manager->DamageShapeBlockerList)
		{
			// One shared bit is enough here, unlike the choice above: with both bits set only
			// players are gathered, yet a blocker holding just the enemy bit is still tested.
			if (IsValid(Blocker) && (Blocker->DamageTarget & Mask) != 0)
			{
				const FVector Scale = Blocker->GetComponentScale();
				Pass.BlockerTargets.Add({Blocker, Blocker->GetComponentLocation(), Blocker->Radius * FMath::Min(Scale.X, Scale.Y), Blocker->CapsuleHalfHeight * Scale.Z, true});
			}
		}
	}
	// The pass gets copies of the transform, scale and slices, so the component may change its own
	// while a worker computes.
	Pass.Transform = GetComponentTransform();
	Pass.ShapeScale = ShapeScale;
	// Tells the worker whether to run the capsule tests after the mesh. With physics collisions
	// on, damage comes through OnBeginShapeOverlap instead.
	Pass.bCapsuleCollisions = IsValid(Data) && !Data->bEnablePhysicsCollisions;
	Pass.Slices.SetNum(CurSliceDataList.Num());
	for (int32 I = 0; I < CurSliceDataList.Num(); ++I)
	{
		Pass.Slices[I] = CurSliceDataList[I];
	}
	const TArray<FKBoxElem>& BodyBoxes = GetBodySetup()->AggGeom.BoxElems;
	if (Pass.Boxes.Num() != BodyBoxes.Num())
	{
		// ApplyUpdateResults swaps the two box arrays, so they normally stay equally long and the
		// pass only rewrites the placement in its own. When a blocked slice has popped a box from
		// the body, say 12 down to 11, the pass's array no longer fits and is copied afresh.
		Pass.Boxes = BodyBoxes;
	}
}

// The mesh step on the calling thread. It fills only the pass's buffers; ApplyUpdateResults must
// follow before the component shows them.
void UDamageShapeComponent::UpdateMesh()
{
	FinishRunningPass();
	Update->UpdateMesh();
}

// Tests the slices as they stand now. The sweep is a local one because a worker may be filling the
// pass's own. The last argument asks for the nearest slice, so Point is useful on a miss as well.
bool UDamageShapeComponent::TestCapsule(const FVector& Location, float CapsuleRadius, float HalfHeight, FDamageShapeSplinePoint& Point) const
{
	FDamageShapeSweep Sweep;
	Sweep.Prepare(GetComponentTransform(), CurSliceDataList, FMath::Min(Update->NumSlices, CurSliceDataList.Num()));
	return Update->TestCapsule(Sweep, Location, CapsuleRadius, HalfHeight, Point, true);
}

// Tests and hurts one actor at once, outside the gathered lists. Point is left untouched when the
// actor cannot be tested.
void UDamageShapeComponent::TestTarget(AActor* Target, bool bOncePerTarget, FDamageShapeSplinePoint& Point)
{
	const TDamageShapeTarget<AActor> Capsule = CapsuleOf(Target);
	if (!Capsule.bTestable || !TestCapsule(Capsule.Location, Capsule.Radius, Capsule.HalfHeight, Point))
	{
		return;
	}
	if (bOncePerTarget)
	{
		if (CollidedActors.Contains(Target))
		{
			return;
		}
		// Entered before the damage is dealt, so game code set off by it that tests this target
		// again finds the entry and stops.
		CollidedActors.Add(Target);
	}
	DealDamageTo(Target);
}

// Runs the capsule tests on the calling thread. The pass appends to its pending lists, so the
// lengths noted first mark where this call's results begin: with 3 damaged actors left over and 2
// added, entries 3 and 4 are delivered and the list is cut back to 3.
void UDamageShapeComponent::CollideTargets()
{
	FinishRunningPass();
	FDamageShapeUpdate& Pass = *Update;
	const int32 FromPoint = Pass.PendingClosestPoints.Num();
	const int32 FromCollided = Pass.PendingCollidedActors.Num();
	const int32 FromDamaged = Pass.PendingDamagedActors.Num();
	const int32 FromBlocker = Pass.PendingBlockerHits.Num();
	Pass.CollideTargets();
	DeliverResults(FromPoint, FromCollided, FromDamaged, FromBlocker);
	// Entries a worker's pass left are kept for the asynchronous frame that applies them.
	Pass.PendingClosestPoints.SetNum(FMath::Min(FromPoint, Pass.PendingClosestPoints.Num()), false);
	// The smaller length is taken because delivery can empty the lists through SetData; asking for
	// 3 entries then would grow the list with blank ones.
	Pass.PendingCollidedActors.SetNum(FMath::Min(FromCollided, Pass.PendingCollidedActors.Num()), false);
	Pass.PendingDamagedActors.SetNum(FMath::Min(FromDamaged, Pass.PendingDamagedActors.Num()), false);
	Pass.PendingBlockerHits.SetNum(FMath::Min(FromBlocker, Pass.PendingBlockerHits.Num()), false);
}

void UDamageShapeComponent::DeliverResults(int32 FromPoint, int32 FromCollided, int32 FromDamaged, int32 FromBlocker)
{
	// Damage and signals may run any game code, even this shape's SetData: the lists are read by
	// index, their length checked each time.
	FDamageShapeUpdate& Pass = *Update;
	// Closest points and collided actors are stored before any damage is dealt, so code that the
	// damage runs already sees this pass's state.
	for (int32 I = FromPoint; I < Pass.PendingClosestPoints.Num(); ++I)
	{
		if (AActor* Player = Pass.PendingClosestPoints[I].Key.Get())
		{
			ClosestPointsToPlayers.Add(Player, Pass.PendingClosestPoints[I].Value);
		}
	}
	for (int32 I = FromCollided; I < Pass.PendingCollidedActors.Num(); ++I)
	{
		CollidedActors.Add(Pass.PendingCollidedActors[I]);
	}
	for (int32 I = FromDamaged; I < Pass.PendingDamagedActors.Num(); ++I)
	{
		// An earlier hit in this loop may have destroyed this target; its entry then resolves to
		// null and is passed over.
		if (AActor* Target = Pass.PendingDamagedActors[I].Get())
		{
			DealDamageTo(Target);
		}
	}
	for (int32 I = FromBlocker; I < Pass.PendingBlockerHits.Num(); ++I)
	{
		if (UDamageShapeBlockerComponent* Blocker = Pass.PendingBlockerHits[I].Get())
		{
			BroadcastBlockerHit(Blocker);
		}
	}
}

void UDamageShapeComponent::BroadcastBlockerHit(UDamageShapeBlockerComponent* Blocker)
{
	OnDamageShapeBlockerHit.Broadcast(this, Blocker);
	Blocker->OnDamageShapeHit.Broadcast(this, Blocker);
}

// Applies each entry of the type's damage list as a separate damage. Life and earlier hits are not
// checked here; callers that care do so beforehand.
void UDamageShapeComponent::DealDamageTo(AActor* Target)
{
	if (!IsValid(Data))
	{
		return;
	}
	for (const FDamageShapeDamage& Entry : Data->DamagesList)
	{
		// An entry whose class is unset, dying or no damage type is skipped, and the rest are
		// still dealt.
		UClass* Class = Entry.DamageType.Get();
		if (Class == nullptr || Class->IsPendingKill() || !Class->IsChildOf(UCorvainDamageType::StaticClass()))
		{
			continue;
		}
		const UCorvainDamageType* Type = GetDefault<UCorvainDamageType>(Class);
		FCorvainDamageDescriptor Descriptor;
		// The multiplier scales this value alone: 20 at 1.5 becomes 30, while the impulse,
		// duration and outer damage below pass through as the damage type's defaults give them.
		Descriptor.Damage = Type->Damage * Entry.DamageMultiplier;
		Descriptor.DamageDuration = Type->DamageDuration;
		Descriptor.MaxDoTStacks = 0;
		Descriptor.InstantlyTickAtStart = Type->InstantlyTickAtStart;
		Descriptor.DamageDelay = Type->DamageDelay;
		Descriptor.Impulse = Type->Impulse;
		Descriptor.DamageTypeClass = Entry.DamageType;
		// The target mask, like the explosion channel further down, comes from the shape's type
		// and not from the damage type.
		Descriptor.DamageTarget = Data->DamageTarget;
		Descriptor.ImpactType = Type->ImpactType;
		Descriptor.SourceType = EDamageSourceType::DamageShape;
		Descriptor.ForceLocationMultiplierProcessing = false;
		Descriptor.RadialData.DamageRadius = Type->DamageRadius;
		Descriptor.RadialData.OuterDamage = Type->OuterDamage;
		Descriptor.RadialData.Falloff = Type->Falloff;
		Descriptor.RadialData.CollisionChannel = Data->ExplosionCollisionChannel;
		Descriptor.ExplosionData.ParticleName = NAME_None;
		Descriptor.ExplosionData.AudioEvent = nullptr;
		Descriptor.ExplosionData.FluidForce = 10000.f;
		Descriptor.DamagePfx = Entry.DamagePfx;
		UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Target, this, Descriptor);
	}
}

void UDamageShapeComponent::OnBeginShapeOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	// This path does not consult CollidedActors, so an actor that leaves the boxes and enters
	// again is dealt the damage again.
	DealDamageTo(OtherActor);
}
