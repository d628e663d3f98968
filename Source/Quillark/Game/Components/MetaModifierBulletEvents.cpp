// The modifier's hits in the world: bullet events fired from an actor an owner event concerns,
// and chain damage striking the nearest enemies of the owner's room.
#include "Algo/IntroSort.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageShapeActorInterface.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeExplosion.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Kismet/KismetMathLibrary.h"
#include "Math/RotationMatrix.h"

namespace
{
	const FName DestinationLocationParameter(TEXT("DestinationLocation"));

	// An actor part-way through its destruction can still pass IsValid, so both tests are needed.
	// Null fails the first.
	bool IsLiveBulletActor(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	// Falls back to the world origin when the actor or its root component is missing, so callers
	// always get a vector and must check the actor themselves if that matters.
	FVector BulletRootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = IsValid(Actor) ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	// The comparison is exact, without tolerance: only a vector that was left at zero counts as
	// not given, while a very short one still counts as given.
	bool IsNonZeroVector(const FVector& Vector)
	{
		return Vector.X != 0.f || Vector.Y != 0.f || Vector.Z != 0.f;
	}

	// The actor the revenge aim turns to: a live actor of the hit that is not the owner itself.
	const AActor* RevengeTarget(const FCorvainDamageEvent& DamageEvent, const AActor* Owner)
	{
		// The instigator is preferred over the damage source, and each is passed over if it is the
		// owner, so that damage the owner caused never aims back at the owner.
		const AActor* Instigator = DamageEvent.DamageInstigatorActor.Get();
		if (IsValid(Instigator) && Instigator != Owner)
		{
			return Instigator;
		}
		const AActor* Source = DamageEvent.DamageSource.Get();
		return IsValid(Source) && Source != Owner ? Source : nullptr;
	}
}

// Works out the chance for one attempt and records it in the event, so it must run once per
// attempt, before the draw. With Probability 0.1, ProbabilityIncrease 0.05 and a duration of 2
// seconds, an attempt at 10 s gets 0.1, one at 11 s gets 0.15, and one at 14 s is past the expiry
// of 13 s and starts again at 0.1. The outcome of the draw plays no part, and the result is not
// capped at 1.
float UMetaModifierComponent::AdvanceBulletEventProbability(FMetaModifierBulletEvent& Event, float Now)
{
	float Chance = Event.Probability;
	if (Event.ProbabilityIncrease > 0.f)
	{
		// Each attempt inside the window raises the chance one more step and extends the window.
		if (Event.ProbabilityBoostExpiry >= 0.f && Event.ProbabilityBoostExpiry >= Now)
		{
			Chance = Event.CurrentProbability + Event.ProbabilityIncrease;
		}
		// Written after the test above, which has to see the expiry left by the previous attempt.
		// A negative expiry counts as no open window.
		Event.ProbabilityBoostExpiry = Now + Event.ProbabilityIncreaseDuration;
	}
	// Stored even when no boost applied, since the next attempt inside the window builds on this
	// value.
	Event.CurrentProbability = Chance;
	return Chance;
}

FVector UMetaModifierComponent::BulletEventAim(const FMetaModifierBulletEvent& Event, const AActor& Actor, const FCorvainDamageEvent& DamageEvent) const
{
	const FVector OwnerLocation = BulletRootLocation(CachedOwnerCharacter);
	// The fallback aim of several cases below. It runs from the actor to the owner and is a zero
	// vector when the two are at the same place.
	const FVector TowardsOwner = (OwnerLocation - Actor.GetActorLocation()).GetSafeNormal();
	switch (Event.Direction)
	{
	case EMetaModifierBulletEventDirType::NegDamageDirection:
		return IsNonZeroVector(DamageEvent.DamageDirection) ? DamageEvent.DamageDirection : TowardsOwner;
	case EMetaModifierBulletEventDirType::Player:
		return TowardsOwner;
	case EMetaModifierBulletEventDirType::PlayerRevenge:
	{
		if (const AActor* Target = RevengeTarget(DamageEvent, CachedOwnerCharacter))
		{
			// This aim is measured from the owner to the target, not from the actor at which the
			// event fires.
			return (Target->GetActorLocation() - OwnerLocation).GetSafeNormal();
		}
		if (IsNonZeroVector(DamageEvent.DamageDirection))
		{
			return -DamageEvent.DamageDirection;
		}
		// With neither a target nor a damage direction, the shot goes where the owner's root
		// faces.
		const USceneComponent* Root = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetForwardVector() : FVector::ZeroVector;
	}
	default:
		return TowardsOwner;
	}
}

// Runs one attempt of a bullet event: chance, then instigator, then origin and aim, then the
// bullet through the server relay and the shape actor through the world. The two outputs are
// independent, so an event may set either or both.
void UMetaModifierComponent::FireBulletEvent(FMetaModifierBulletEvent& Event, AActor* Actor, const FCorvainDamageEvent& DamageEvent)
{
	UClass* Bullet = Event.Bullet.Get();
	const bool bBullet = Bullet != nullptr && Bullet->IsChildOf(UBulletType::StaticClass());
	UClass* ShapeActorClass = Event.DamageShapeActorClass.Get();
	const bool bShapeActor = ShapeActorClass != nullptr && ShapeActorClass->IsChildOf(AActor::StaticClass());
	UWorld* World = GetWorld();
	if ((!bBullet && !bShapeActor) || !IsValid(Actor) || World == nullptr)
	{
		// Leaves before the chance is advanced, so an event with nothing to spawn does not step
		// its probability.
		return;
	}
	const float Chance = AdvanceBulletEventProbability(Event, World->GetTimeSeconds());
	if (!UKismetMathLibrary::RandomBoolWithWeight(Chance))
	{
		return;
	}
	// Set only once the draw has succeeded, so failed attempts cost no activation. The end of the
	// outermost activation scope is what uses it up.
	bConsumeActivationPending = true;
	AController* InstigatorController = nullptr;
	AActor* InstigatorActor = Actor;
	if (Event.bOwnerAsInstigator)
	{
		InstigatorActor = CachedOwnerCharacter;
		InstigatorController = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetController() : nullptr;
	}
	else if (const APawn* Pawn = Cast<APawn>(Actor))
	{
		InstigatorController = Pawn->GetInstigatorController();
		// A pawn may itself act for another pawn. That instigator is credited if there is one,
		// otherwise the actor itself.
		InstigatorActor = Pawn->GetInstigator() != nullptr ? Pawn->GetInstigator() : Actor;
	}
	const FVector Aim = BulletEventAim(Event, *Actor, DamageEvent);
	// An impact point of exactly zero means that the hit gave none, and the shot then starts at
	// the actor's own location and rotation.
	const bool bAtImpact = IsNonZeroVector(DamageEvent.ImpactPoint);
	const FVector Origin = bAtImpact ? DamageEvent.ImpactPoint : Actor->GetActorLocation();
	const USceneComponent* ActorRoot = Actor->GetRootComponent();
	const FRotator Rotation = bAtImpact || ActorRoot == nullptr ? FRotator::ZeroRotator : ActorRoot->GetComponentRotation();
	// The relay is looked up only for a bullet, so an event with just a shape actor does not
	// depend on one being there.
	AServerRelay* Relay = bBullet ? AServerRelay::GetLocalServerRelay(this) : nullptr;
	if (IsValid(Relay))
	{
		UClass* ControllerClass = IsValid(InstigatorController) ? InstigatorController->GetClass() : nullptr;
		Relay->ServerSpawnBulletOrPattern(Actor, Actor->GetClass(), InstigatorController, ControllerClass, InstigatorActor,
			IsValid(InstigatorActor) ? InstigatorActor->GetClass() : nullptr, Event.Bullet, Event.BulletPattern, Origin, Rotation, Aim);
	}
	if (bShapeActor)
	{
		// The cast yields null when the instigator is not a pawn, and the shape actor is then
		// spawned without an instigator.
		SpawnBulletEventShapeActor(Event, *World, Origin, Aim, Cast<APawn>(InstigatorActor));
	}
}

void UMetaModifierComponent::SpawnBulletEventShapeActor(const FMetaModifierBulletEvent& Event, UWorld& World, const FVector& Origin, const FVector& Aim, APawn* Instigator)
{
	// Turns the actor's X axis along the aim, as X is the engine's forward axis.
	const FTransform Transform(FRotationMatrix::MakeFromX(Aim).ToQuat(), Origin, FVector::OneVector);
	FActorSpawnParameters Params;
	Params.Owner = GetOwner();
	Params.Instigator = Instigator;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Construction is held back until FinishSpawning below, which leaves room to hand over the
	// shape type first. A live actor spawned this way must reach that call.
	Params.bDeferConstruction = true;
	AActor* Spawned = World.SpawnActor(Event.DamageShapeActorClass.Get(), &Transform, Params);
	if (!IsLiveBulletActor(Spawned))
	{
		return;
	}
	// The shapes take their type before the actor's construction makes them.
	UClass* ShapeType = Event.DamageShapeTypeClass.Get();
	// The interface test has to come before the Execute_ call, which requires an object whose
	// class implements the interface.
	if (ShapeType != nullptr && ShapeType->IsChildOf(UDamageShapeType::StaticClass()) && Spawned->GetClass()->ImplementsInterface(UDamageShapeActorInterface::StaticClass()))
	{
		IDamageShapeActorInterface::Execute_SetDamageShapeTypeClass(Spawned, ShapeType);
	}
	Spawned->FinishSpawning(Transform);
}

// Strikes up to Chain.Count enemies in the owner's room within Chain.Radius, nearest first. The
// whole target list is settled before the first strike, so enemies that appear during the strikes
// are not added.
void UMetaModifierComponent::ApplyChainDamage(const FMetaModifierChainDamage& Chain, AEnemyBase* ExcludedEnemy)
{
	// An unset chain (most modifiers' on every melee kill) looks for no manager.
	if (!(Chain.Damage > 0.f) || !(Chain.Radius > 0.f) || Chain.Count < 1 || !IsValid(CachedOwnerCharacter))
	{
		return;
	}
	AEnemyManager* Manager = AEnemyManager::Get(this);
	if (Manager == nullptr)
	{
		return;
	}
	const FVector Origin = BulletRootLocation(CachedOwnerCharacter);
	const int32 Room = ARoomOverseer::GetActorRoomIndex(CachedOwnerCharacter, -1);
	// The query's scratch is taken over at once: a hit below can kill, and a kill can chain again.
	static thread_local TArray<AEnemyBase*> Nearby;
	Manager->GetNearbyEnemiesNew(Origin, Chain.Radius, Nearby, ExcludedEnemy, false);
	TArray<AEnemyBase*, TInlineAllocator<64>> Targets;
	for (AEnemyBase* Enemy : Nearby)
	{
		// The radius alone could reach through a wall, so an enemy must also report the owner's
		// room index.
		if (IsLiveBulletActor(Enemy) && Enemy->GetCurrentRoomIndex() == Room)
		{
			Targets.Add(Enemy);
		}
	}
	Nearby.Reset();
	// Squared distances give the same order as distances without the square roots. The order of
	// enemies at equal distance is not defined.
	Algo::IntroSort(Targets, [&Origin](const AEnemyBase* A, const AEnemyBase* B) {
		return FVector::DistSquared(Origin, A->GetActorLocation()) < FVector::DistSquared(Origin, B->GetActorLocation());
	});
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = Chain.Damage;
	UClass* TypeClass = Chain.DamageTypeClass.Get();
	// An unset class, or one that is not a damage type of the game, becomes explosion damage.
	Descriptor.DamageTypeClass = TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? TypeClass : UCorvainDamageTypeExplosion::StaticClass();
	// With a Count of 3 and two enemies found, two are struck. An enemy that dies before its turn
	// still uses up its place, and no further one is taken instead.
	const int32 Struck = FMath::Min(Chain.Count, Targets.Num());
	for (int32 Index = 0; Index < Struck; ++Index)
	{
		StrikeChainTarget(Chain, Origin, *Targets[Index], Descriptor);
	}
}

void UMetaModifierComponent::StrikeChainTarget(const FMetaModifierChainDamage& Chain, const FVector& Origin, AEnemyBase& Enemy, const FCorvainDamageDescriptor& Descriptor)
{
	// An earlier strike may have ended this one (a death blast).
	if (!IsLiveBulletActor(&Enemy))
	{
		return;
	}
	// Set here rather than in ApplyChainDamage, so that a chain which finds nobody to strike costs
	// no activation.
	bConsumeActivationPending = true;
	const FVector Destination = Enemy.GetActorLocation();
	const FVector Direction = (Destination - Origin).GetSafeNormal();
	const FTransform From(Direction.Rotation(), Origin, FVector::OneVector);
	AEffectContainer* Source = UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(Chain.SourceEffect.Get(), From, GetOwner(), true);
	if (IsLiveBulletActor(Source))
	{
		// The beam's end point is handed over before the effect is launched.
		Source->SetVectorParameter(DestinationLocationParameter, Destination);
		Source->LaunchEffect();
	}
	// The effect at the enemy faces back along the beam, towards the origin of the chain.
	const FTransform At((-Direction).Rotation(), Destination, FVector::OneVector);
	UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(Chain.DestinationEffect.Get(), At, &Enemy, false);
	// The hit is dealt once, where the modifier has authority; the other peer shows the beam.
	if (HasModifierAuthority())
	{
		UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(&Enemy, this, Descriptor);
	}
}
