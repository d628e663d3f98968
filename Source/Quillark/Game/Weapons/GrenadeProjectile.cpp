/*
 * Runs a bouncing grenade from throw to explosion. Each accepted hit slows it on every machine,
 * but only the authority counts bounces and decides when it explodes, by contact, by too many
 * bounces or by the end of its life span. All three ways meet in DoExplode, which plays the
 * effects, applies the damage once and destroys the actor. The two damage helpers read what they
 * need from the actor passed in, so they do not depend on a grenade.
 */
#include "Game/Weapons/GrenadeProjectile.h"

#include "AkGameplayStatics.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/RadiusIndicatorComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "KZWParticleBlueprintLibrary.h"
#include "Particles/ParticleSystemComponent.h"

namespace
{
	const FName PhotoModeActorTag(TEXT("PhotoModeActor"));
}

AGrenadeProjectile::AGrenadeProjectile()
{
	bReplicates = true;
	Collision = CreateDefaultSubobject<USphereComponent>(TEXT("Collision"));
	Collision->SetCollisionProfileName(TEXT("PhysicsActor"));
	Collision->SetSimulatePhysics(true);
	// Simulated bodies raise OnComponentHit only with this on; without it OnImpact would miss the
	// physics bounces.
	Collision->SetNotifyRigidBodyCollision(true);
	SetRootComponent(Collision);
	SkeletalMesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("SkeletalMesh"));
	SkeletalMesh->SetupAttachment(Collision);
	RadiusIndicator = CreateDefaultSubobject<URadiusIndicatorComponent>(TEXT("RadiusIndicator"));
	RadiusIndicator->SetupAttachment(Collision);
	TrailParticle = CreateDefaultSubobject<UParticleSystemComponent>(TEXT("TrailParticle"));
	TrailParticle->SetupAttachment(SkeletalMesh);
	// Enemies are the default contact targets; anything else is bounced off until the bounces run
	// out.
	ExplodeOnImpactClasses.Add(AEnemyBase::StaticClass());
	DamageTypeClass = UCorvainDamageType::StaticClass();
}

void AGrenadeProjectile::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Collision->OnComponentHit.AddUniqueDynamic(this, &ThisClass::OnImpact);
	// The indicator takes the radius as it is now, whereas the explosion computes it again when it
	// goes off.
	RadiusIndicator->SetRadius(GetExplosionRadius());
}

void AGrenadeProjectile::BeginPlay()
{
	Super::BeginPlay();
	NumBounces = 0;
	if (UProjectileMovementComponent* Movement = FindComponentByClass<UProjectileMovementComponent>())
	{
		// The movement component keeps full speed in a bounce, so that the scaling in OnImpact is
		// the only loss.
		Movement->Bounciness = 1.f;
		Movement->Friction = 0.f;
	}
	TrailParticle->BeginTrails(TrailFirstSocketName, TrailSecondSocketName, ETrailWidthMode_FromCentre, 1.f);
	if (IsValid(ThrowSoundEvent))
	{
		UAkGameplayStatics::PostEventAtLocation(ThrowSoundEvent, GetActorLocation(), FRotator::ZeroRotator, FString(), this);
	}
}

float AGrenadeProjectile::GetExplosionRadius() const
{
	// A negative delta can shrink the radius to 0 but not below: 300 with a delta of -400 gives 0.
	return FMath::Max(0.f, ExplosionRadius + ExplosionRadiusDelta);
}

float AGrenadeProjectile::GetPreferredRange() const
{
	return WeaponTweakables::GrenadePreferredRange.Get();
}

bool AGrenadeProjectile::IsValidTargetForContactExplosion_Implementation(AActor* TargetActor) const
{
	if (!IsValid(TargetActor))
	{
		return false;
	}
	// IsA accepts subclasses too; empty entries in the list are skipped.
	return ExplodeOnImpactClasses.ContainsByPredicate([TargetActor](const TSubclassOf<AActor>& Class) { return Class.Get() != nullptr && TargetActor->IsA(Class.Get()); });
}

void AGrenadeProjectile::OnImpact(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
	// The photo mode's own actors are not there for the grenade.
	if (IsValid(OtherActor) && OtherActor->ActorHasTag(PhotoModeActorTag))
	{
		return;
	}
	const float Now = static_cast<float>(GetWorld()->GetTimeSeconds());
	// Limits the sound when hits follow closely; the bounce itself is still handled.
	if (IsValid(BounceSoundEvent) && Now - LastImpactSoundTime > WeaponTweakables::GrenadeMinImpactSoundInterval.Get())
	{
		LastImpactSoundTime = Now;
		UAkGameplayStatics::PostEventAtLocation(BounceSoundEvent, GetActorLocation(), FRotator::ZeroRotator, FString(), this);
	}
	if (UProjectileMovementComponent* Movement = FindComponentByClass<UProjectileMovementComponent>())
	{
		// With a Bounciness of 0.5, a speed of 800 becomes 400. The movement component has
		// priority, and the physics body is slowed only when there is none, so the loss is not
		// applied twice.
		Movement->Velocity *= Bounciness;
	}
	else if (HitComponent != nullptr && HitComponent->IsSimulatingPhysics())
	{
		HitComponent->SetPhysicsLinearVelocity(HitComponent->GetPhysicsLinearVelocity() * Bounciness);
	}
	HitNormal = Hit.ImpactNormal;
	if (!HasAuthority())
	{
		return;
	}
	// The test comes before the count: with MaxBounces at 2 the first two hits bounce and the
	// third explodes, and with 0 the first hit does.
	if (IsValidTargetForContactExplosion(OtherActor) || NumBounces >= MaxBounces)
	{
		DoExplode();
		return;
	}
	++NumBounces;
}

// The base version, which would destroy the actor without an explosion, is left out on purpose of
// the fuse; DoExplode does the destroying. Clients do nothing here.
void AGrenadeProjectile::LifeSpanExpired()
{
	// The life span is the fuse.
	if (HasAuthority())
	{
		DoExplode();
	}
}

void AGrenadeProjectile::DoExplode_Implementation()
{
	if (bExploded)
	{
		return;
	}
	// Set before any damage is dealt, so a second call, whether from a hit, the fuse or the damage
	// itself, returns at once.
	bExploded = true;
	if (!ExplosionParticleName.IsNone())
	{
		// Effect and sound are placed at a location rather than attached, so they do not hang on
		// the actor destroyed below.
		const FKZWParticleOneshot Oneshot = UKZWParticleBlueprintLibrary::SpawnOneshotAtLocation(this, ExplosionParticleName, GetActorLocation());
		Oneshot.SetFloatParameter(TEXT("radius"), GetExplosionRadius());
		Oneshot.SetFloatParameter(TEXT("lifetime"), 1.f);
		Oneshot.SetIntParameter(TEXT("random_seed"), FMath::Rand());
	}
	if (IsValid(ExplodeSoundEvent))
	{
		UAkGameplayStatics::PostEventAtLocation(ExplodeSoundEvent, GetActorLocation(), FRotator::ZeroRotator, FString(), this);
	}
	// The player's multiplier is taken now, not at the throw. Destroy comes last because the
	// damage event reads location, owner and instigator from this actor.
	ApplyExplosionDamage(this, GetExplosionDamage(this, Damage), GetExplosionRadius(), DamageTypeClass, DamageTarget);
	Destroy();
}

float AGrenadeProjectile::GetExplosionDamage(const AActor* Explosive, float BaseDamage)
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Explosive->GetInstigator());
	// Without a player as instigator the base damage stands; with a multiplier of 1.5, 50 becomes
	// 75.
	if (!IsValid(Player))
	{
		return BaseDamage;
	}
	return BaseDamage * Player->GetDamageMultiplier(Cast<APlayerWeapon>(Explosive->GetOwner()));
}

void AGrenadeProjectile::ApplyExplosionDamage(AActor* Explosive, float Damage, float Radius, TSubclassOf<UCorvainDamageType> DamageTypeClass, uint8 DamageTarget)
{
	FCorvainDamageEvent Event;
	Event.Descriptor.Damage = Damage;
	Event.Descriptor.Impulse = 1000.f;
	Event.Descriptor.DamageTypeClass = DamageTypeClass;
	Event.Descriptor.DamageTarget = DamageTarget;
	Event.Descriptor.RadialData.DamageRadius = Radius;
	// Edge and centre get the same value, so a damage of 100 is passed as 100 for both.
	Event.Descriptor.RadialData.OuterDamage = Damage;
	Event.Descriptor.RadialData.Falloff = 1.f;
	Event.Descriptor.RadialData.CollisionChannel = ECC_WorldDynamic;
	Event.ImpactPoint = Explosive->GetActorLocation();
	Event.DamageSource = Explosive;
	// The owner's class, such as the weapon's, is recorded as the source class; without a valid
	// owner the field keeps its default.
	if (AActor* Owner = Explosive->GetOwner(); IsValid(Owner))
	{
		Event.DamageSourceClass = Owner->GetClass();
	}
	APawn* Instigator = Explosive->GetInstigator();
	// An explosive without an instigator still does damage, credited to no controller.
	Event.DamageInstigator = Instigator != nullptr ? Instigator->GetController() : nullptr;
	Event.DamageInstigatorActor = Instigator;
	if (Instigator != nullptr)
	{
		Event.DamageInstigatorActorClass = Instigator->GetClass();
	}
	UCorvainDamageUtil::ApplyCorvainRadialDamage(Explosive, Event);
}
