/*
 * Turns amounts and descriptors into damage events and hands them to health components. The simple
 * entries meet in InternalApplySimpleCorvainDamage, which builds the event and a matching hit and
 * passes both to ApplyCorvainPointDamage; a descriptor with a radius is diverted from there to the
 * radial path. That path plays its effects, then collects actors from a physics overlap and from
 * the enemy manager, with one DamagedActors list keeping an actor found by both from being hit
 * twice.
 */
#include "Game/Damage/CorvainDamageUtil.h"

#include "AkGameplayStatics.h"
#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/DamageEvents.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "FluidBlueprintLibrary.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Social/ServerRelay.h"
#include "KZWParticleBlueprintLibrary.h"
#include "WorldCollision.h"

namespace
{
	const FName AreaDamageQueryTag(TEXT("AreaDamageCollision"));
	const FName RadiusParameter(TEXT("radius"));
	const FName LifetimeParameter(TEXT("lifetime"));
	const FName RandomSeedParameter(TEXT("random_seed"));
	// How long the effect of a radial hit lives.
	constexpr float RadialEffectLifetime = 0.27f;

	bool IsLiveActor(const AActor* Actor)
	{
		return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
	}

	bool IsCorvainDamageType(const FCorvainDamageEvent& DamageEvent)
	{
		// An unset class gives null here and the event is refused, as is a class outside the
		// UCorvainDamageType family.
		const UClass* Class = DamageEvent.Descriptor.DamageTypeClass.Get();
		return Class != nullptr && Class->IsChildOf(UCorvainDamageType::StaticClass());
	}

	FVector LocationOf(const AActor* Actor)
	{
		return Actor->GetRootComponent() != nullptr ? Actor->GetActorLocation() : FVector::ZeroVector;
	}

	// The engine's safe normal: a unit vector stays, a tiny one becomes zero.
	FVector SafeDirection(const FVector& Vector)
	{
		// Compared squared, so the 1e-8 limit below means a length under 0.0001. Two actors at the
		// same spot therefore give a zero direction instead of a division by zero; (3, 4, 0) has
		// the square 25 and gives (0.6, 0.8, 0).
		const float SquaredLength = Vector.SizeSquared();
		if (SquaredLength == 1.f)
		{
			return Vector;
		}
		return SquaredLength < 1e-8f ? FVector::ZeroVector : Vector / FMath::Sqrt(SquaredLength);
	}

	// A cache of the class a weak reference had; filled from the actor while it lives.
	void RefreshClass(TSoftClassPtr<AActor>& Class, const TWeakObjectPtr<AActor>& Actor)
	{
		// Get is null both for an empty reference and for a class that is not loaded, so either is
		// filled in; a class that already resolves is kept, and so is the old value when the actor
		// is gone.
		if (Class.Get() == nullptr && IsLiveActor(Actor.Get()))
		{
			Class = Actor->GetClass();
		}
	}
}

bool UCorvainDamageUtil::ApplySimpleCorvainDamage(AActor* DamageTarget, AActor* DamageSource, float DamageAmount)
{
	// The descriptor's constructor sets UCorvainDamageType as the type, which the type check in
	// ApplyCorvainPointDamage requires.
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = DamageAmount;
	Descriptor.ImpactType = EDamageImpactType::Medium;
	return InternalApplySimpleCorvainDamage(DamageTarget, DamageSource, nullptr, Descriptor, FVector::ZeroVector);
}

bool UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(AActor* DamageTarget, AActor* DamageSource, FCorvainDamageDescriptor DamageDescriptor)
{
	return InternalApplySimpleCorvainDamage(DamageTarget, DamageSource, nullptr, DamageDescriptor, FVector::ZeroVector);
}

bool UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(AActor* DamageTarget, UActorComponent* DamageSourceComponent, const FCorvainDamageDescriptor& DamageDescriptor)
{
	// A null dealer is refused later by the live check on Source, so it needs no return of its own
	// here.
	AActor* Dealer = IsValid(DamageSourceComponent) && !DamageSourceComponent->IsBeingDestroyed() ? DamageSourceComponent->GetOwner() : nullptr;
	return InternalApplySimpleCorvainDamage(DamageTarget, Dealer, DamageSourceComponent, DamageDescriptor, FVector::ZeroVector);
}

bool UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptorWithLocation(AActor* DamageTarget, AActor* DamageSource, FCorvainDamageDescriptor DamageDescriptor,
	FVector ImpactLocation)
{
	return InternalApplySimpleCorvainDamage(DamageTarget, DamageSource, nullptr, DamageDescriptor, ImpactLocation);
}

void UCorvainDamageUtil::ApplyOrTransmitSimpleDamage(APawn* DamageTarget, AActor* DamageSource, float DamageAmount)
{
	if (DamageTarget == nullptr)
	{
		return;
	}
	if (DamageTarget->IsLocallyControlled())
	{
		ApplySimpleCorvainDamage(DamageTarget, DamageSource, DamageAmount);
		return;
	}
	AServerRelay* Relay = AServerRelay::GetPlayerControllerServerRelay(UCorvainGameplayStatics::GetRemotePlayerController(DamageSource, 0));
	// Without a live relay the damage is dropped; it is not applied on this machine instead.
	if (!IsValid(Relay) || Relay->IsActorBeingDestroyed())
	{
		return;
	}
	Relay->ClientApplySimpleDamage(DamageTarget, DamageSource, DamageAmount);
}

bool UCorvainDamageUtil::InternalApplySimpleCorvainDamage(AActor* Target, AActor* Source, UActorComponent* SourceComponent, const FCorvainDamageDescriptor& Descriptor,
	const FVector& ImpactLocation)
{
	// Written as a negated comparison so that NaN is refused along with 0 and negative amounts.
	if (!(Descriptor.Damage > 0.f) || !IsLiveActor(Target) || !IsLiveActor(Source))
	{
		return false;
	}
	const UHealthComponent* Health = Target->FindComponentByClass<UHealthComponent>();
	AActor* InstigatorActor = Source->GetInstigator();
	// The fallback also guarantees an actor for the GetClass call on InstigatorActor further down.
	if (InstigatorActor == nullptr)
	{
		InstigatorActor = Source;
	}
	AController* InstigatorController = Source->GetInstigatorController();

	FCorvainDamageEvent Event;
	Event.Descriptor = Descriptor;
	// Must follow the descriptor copy, which would overwrite it. Taking the target's own mask
	// makes the hit match whatever kinds the target accepts; the caller's descriptor keeps its
	// mask. Without a health component the mask is 0, which does not matter because the engine
	// damage path does not read it.
	Event.Descriptor.DamageTarget = Health != nullptr ? Health->AcceptedDamageTarget : 0;
	Event.ImpactPoint = ImpactLocation;
	Event.DamageDirection = SafeDirection(LocationOf(Target) - LocationOf(Source));
	Event.DamageSource = Source;
	Event.DamageSourceClass = Source->GetClass();
	Event.DamageInstigator = InstigatorController;
	Event.DamageInstigatorActor = InstigatorActor;
	Event.DamageInstigatorActorClass = InstigatorActor->GetClass();
	Event.DamageSourceComponent = SourceComponent;

	FHitResult Hit;
	// A stand-alone hit that no trace produced. Its Component stays unset, so the vulnerability
	// test in ApplyCorvainPointDamage gets null for simple damage. The normals point from the
	// target back to the dealer.
	Hit.bBlockingHit = true;
	Hit.Time = 1.f;
	Hit.Distance = FVector::Dist(LocationOf(Target), LocationOf(Source));
	Hit.Location = ImpactLocation;
	Hit.ImpactPoint = ImpactLocation;
	Hit.TraceEnd = ImpactLocation;
	Hit.Normal = -Event.DamageDirection;
	Hit.ImpactNormal = -Event.DamageDirection;
	Hit.TraceStart = LocationOf(Source);
	Hit.Actor = Target;
	return ApplyCorvainPointDamage(Target, Event, Hit);
}

bool UCorvainDamageUtil::ApplyCorvainPointDamage(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, const FHitResult& HitResult)
{
	// Tested before the actor is looked at: for a radial hit DamagedActor serves only as the world
	// context, and HitResult is not used.
	if (DamageEvent.Descriptor.RadialData.DamageRadius > 0.f)
	{
		TArray<AActor*> DamagedActors;
		return ApplyCorvainRadialDamageFillDamagedActors(DamagedActor, DamageEvent, DamagedActors);
	}
	if (!IsLiveActor(DamagedActor) || !DamagedActor->bCanBeDamaged || !IsCorvainDamageType(DamageEvent))
	{
		return false;
	}
	UHealthComponent* Health = DamagedActor->FindComponentByClass<UHealthComponent>();
	if (Health == nullptr)
	{
		// The engine path for actors without a health component. Its outcome is not reported: the
		// answer is false whatever TakeDamage did.
		const FPointDamageEvent PointDamage(DamageEvent.Descriptor.Damage, HitResult, DamageEvent.DamageDirection, DamageEvent.Descriptor.DamageTypeClass.Get());
		DamagedActor->TakeDamage(DamageEvent.Descriptor.Damage, PointDamage, DamageEvent.DamageInstigator.Get(), DamageEvent.DamageSource.Get());
		return false;
	}
	if (!Health->IsVulnerableComponent(HitResult.Component.Get()))
	{
		return false;
	}
	FCorvainDamageEvent& Refreshed = const_cast<FCorvainDamageEvent&>(DamageEvent);
	// The classes are filled in on the caller's own event, not on a copy, so they stay known for
	// later uses of it. This comes before TakeDamage so that the receiver sees them too.
	RefreshClass(Refreshed.DamageSourceClass, DamageEvent.DamageSource);
	RefreshClass(Refreshed.DamageInstigatorActorClass, DamageEvent.DamageInstigatorActor);
	return Health->TakeDamage(DamageEvent);
}

bool UCorvainDamageUtil::ApplyCorvainRadialDamage(UObject* WorldContextObject, const FCorvainDamageEvent& DamageEvent)
{
	TArray<AActor*> DamagedActors;
	return ApplyCorvainRadialDamageFillDamagedActors(WorldContextObject, DamageEvent, DamagedActors);
}

// The three effects are independent: an empty particle name, a null sound or a fluid force of 0
// leaves out just that one.
void UCorvainDamageUtil::PlayRadialEffects(UObject* WorldContextObject, const FCorvainDamageEvent& DamageEvent)
{
	const FCorvainExplosionDamageDescriptor& Explosion = DamageEvent.Descriptor.ExplosionData;
	const float Radius = DamageEvent.Descriptor.RadialData.DamageRadius;
	if (!Explosion.ParticleName.IsNone())
	{
		const FKZWParticleOneshot Oneshot = UKZWParticleBlueprintLibrary::SpawnOneshotAtLocation(WorldContextObject, Explosion.ParticleName, DamageEvent.ImpactPoint);
		Oneshot.SetFloatParameter(RadiusParameter, Radius);
		Oneshot.SetFloatParameter(LifetimeParameter, RadialEffectLifetime);
		Oneshot.SetIntParameter(RandomSeedParameter, FMath::Rand());
	}
	if (Explosion.AudioEvent != nullptr)
	{
		UAkGameplayStatics::PostEventAtLocation(Explosion.AudioEvent, DamageEvent.ImpactPoint, FRotator(-90.f, 0.f, 0.f), FString(), WorldContextObject);
	}
	if (Explosion.FluidForce > 0.f)
	{
		UFluidBlueprintLibrary::AddRadialImpulse(WorldContextObject, DamageEvent.ImpactPoint, Radius, Explosion.FluidForce, -1);
	}
}

bool UCorvainDamageUtil::ApplyCorvainRadialDamageFillDamagedActors(UObject* WorldContextObject, const FCorvainDamageEvent& DamageEvent, TArray<AActor*>& DamagedActors)
{
	UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr || !IsCorvainDamageType(DamageEvent))
	{
		return false;
	}
	// Played before the search for victims, so a hit that reaches nobody still shows its effects.
	PlayRadialEffects(WorldContextObject, DamageEvent);
	const FCorvainRadialDamageDescriptor& Radial = DamageEvent.Descriptor.RadialData;
	bool bAny = false;
	TArray<FOverlapResult> Overlaps;
	// The result can name one actor several times, once for each overlapped component;
	// ApplyCorvainRadialDamage_SingleActor sorts that out through DamagedActors.
	World->OverlapMultiByChannel(Overlaps, DamageEvent.ImpactPoint, FQuat::Identity, Radial.CollisionChannel.GetValue(),
		FCollisionShape::MakeSphere(Radial.DamageRadius), FCollisionQueryParams(AreaDamageQueryTag, false));
	for (const FOverlapResult& Overlap : Overlaps)
	{
		if (IsValid(Overlap.GetActor()))
		{
			ApplyCorvainRadialDamage_SingleActor(Overlap.GetActor(), Overlap.GetComponent(), DamageEvent, DamagedActors, bAny);
		}
	}
	// The manager is asked only when the mask holds the Enemy bit: 3 (Player and Enemy) & 2 is 2
	// and asks it, 5 (Player and Environment) & 2 is 0 and does not.
	AEnemyManager* Enemies = (DamageEvent.Descriptor.DamageTarget & static_cast<uint8>(EDamageTarget::Enemy)) != 0 ? AEnemyManager::Get(WorldContextObject) : nullptr;
	if (IsLiveActor(Enemies))
	{
		TArray<AEnemyBase*> Touched;
		Enemies->GetEnemiesWhoseCapsuleOverlapsSphere(DamageEvent.ImpactPoint, Radial.DamageRadius, Touched);
		for (AEnemyBase* Enemy : Touched)
		{
			// Enemies the overlap already handled are in DamagedActors and fall out here; this
			// pass adds those whose capsule touches the sphere but which the overlap missed.
			ApplyCorvainRadialDamage_SingleActor(Enemy, Enemy->GetCapsuleComponent(), DamageEvent, DamagedActors, bAny);
			// The shield is an actor of its own with its own entry in DamagedActors, so one blast
			// can damage both it and its bearer.
			if (AActor* Shield = Enemy->GetShieldActor())
			{
				ApplyCorvainRadialDamage_SingleActor(Shield, Shield->FindComponentByClass<UPrimitiveComponent>(), DamageEvent, DamagedActors, bAny);
			}
		}
	}
	return bAny;
}

void UCorvainDamageUtil::ApplyCorvainRadialDamage_SingleActor(AActor* Actor, UPrimitiveComponent* Component, const FCorvainDamageEvent& DamageEvent,
	TArray<AActor*>& DamagedActors, bool& bAny)
{
	if (!IsLiveActor(Actor) || !Actor->bCanBeDamaged || DamagedActors.Contains(Actor))
	{
		return;
	}
	UHealthComponent* Health = Actor->FindComponentByClass<UHealthComponent>();
	// Returns before the actor is listed, so a later overlap with a vulnerable component of the
	// same actor can still damage it.
	if (Health != nullptr && !Health->IsVulnerableComponent(Component))
	{
		return;
	}
	// Listed before the damage is dealt, and it stays listed even when the health component then
	// refuses the hit.
	DamagedActors.Add(Actor);
	// The copy keeps the event id but carries this actor's component. The bone is cleared because
	// an overlap names none, and the caller's event stays as it was for the next actor.
	FCorvainDamageEvent Copy = DamageEvent;
	Copy.BoneName = NAME_None;
	Copy.Component = Component;
	if (Health != nullptr)
	{
		bAny |= Health->TakeDamage(Copy);
		return;
	}
	const FCorvainRadialDamageDescriptor& Radial = DamageEvent.Descriptor.RadialData;
	FRadialDamageEvent RadialDamage;
	// The inner radius is 0, so damage falls off from the centre outwards, down to OuterDamage at
	// DamageRadius.
	RadialDamage.Params = FRadialDamageParams(DamageEvent.Descriptor.Damage, Radial.OuterDamage, 0.f, Radial.DamageRadius, Radial.Falloff);
	RadialDamage.Origin = DamageEvent.ImpactPoint;
	Actor->TakeDamage(DamageEvent.Descriptor.Damage, RadialDamage, DamageEvent.DamageInstigator.Get(), DamageEvent.DamageSource.Get());
}

uint8 UCorvainDamageUtil::MakeCorvainDamageTarget(int32 Target)
{
	// Higher bits are cut off: 257 gives 1, and -1 gives 255.
	return static_cast<uint8>(Target & 0xFF);
}

bool UCorvainDamageUtil::MaskCorvainDamageTarget(int32 Mask, int32 Target)
{
	// One shared bit is enough: 3 & 6 is 2, so true; 1 & 6 is 0, so false.
	return (Mask & Target) != 0;
}
