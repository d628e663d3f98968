/*
 * Three native triggers lead to DoExplode: a physical hit, an overlap of the detector sphere and a
 * one-shot timer, each acting on the authority alone. The constructor sets the defaults,
 * PostInitializeComponents binds the collision events and sizes the indicators, and BeginPlay
 * starts the timer. Hits and overlaps pass the same class test first, and bExploded lets only the
 * first trigger through. Effects are optional: a missing class does not hold back the damage.
 */
#include "Game/Weapons/Mine.h"

#include "AkAudioEvent.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/RadiusIndicatorComponent.h"
#include "Game/Weapons/GrenadeProjectile.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "TimerManager.h"

namespace
{
	// Returns null for an unset class or one that is no effect container, so a caller that uses
	// the effect must check it. With bDeferLaunch the caller sets the parameters and then calls
	// LaunchEffect itself.
	AEffectContainer* SpawnMineEffect(UClass* EffectClass, AActor* Mine, bool bDeferLaunch)
	{
		return EffectClass != nullptr && EffectClass->IsChildOf(AEffectContainer::StaticClass())
			? UEffectContainerBlueprintLibrary::SpawnEffectContainer(EffectClass, Mine, bDeferLaunch)
			: nullptr;
	}
}

AMine::AMine()
{
	bReplicates = true;
	Collision = CreateDefaultSubobject<UBoxComponent>(TEXT("Collision"));
	Collision->InitBoxExtent(FVector(50.f, 50.f, 10.f));
	Collision->SetSimulatePhysics(true);
	Collision->SetCollisionProfileName(TEXT("PhysicsActor"));
	// Without hit notifications the simulated box would not raise OnComponentHit, and OnImpact
	// would not run.
	Collision->SetNotifyRigidBodyCollision(true);
	Collision->SetHiddenInGame(true);
	SetRootComponent(Collision);
	TargetDetector = CreateDefaultSubobject<USphereComponent>(TEXT("TargetDetector"));
	TargetDetector->InitSphereRadius(250.f);
	TargetDetector->SetRelativeLocation(FVector(0.f, 0.f, 20.f));
	// Keeps the reach independent of the box's scale: on a box scaled by 2 the sphere still
	// reaches 250 units, not 500.
	TargetDetector->SetUsingAbsoluteScale(true);
	TargetDetector->SetupAttachment(Collision);
	TargetDetector->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
	TargetDetector->SetHiddenInGame(true);
	SkeletalMesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("SkeletalMesh"));
	SkeletalMesh->SetUsingAbsoluteScale(true);
	SkeletalMesh->SetupAttachment(Collision);
	ExplosionRadiusIndicator = CreateDefaultSubobject<URadiusIndicatorComponent>(TEXT("ExplosionRadiusIndicator"));
	ExplosionRadiusIndicator->SetupAttachment(Collision);
	ExplosionRadiusIndicator->SetBlinkInterval(0.57f);
	ExplosionRadiusIndicator->SetInnerColor(FLinearColor(1.f, 0.f, 0.f, 0.2f));
	ExplosionRadiusIndicator->SetEdgeColor(FLinearColor(1.f, 0.f, 0.f, 0.8f));
	TriggerRadiusIndicator = CreateDefaultSubobject<URadiusIndicatorComponent>(TEXT("TriggerRadiusIndicator"));
	TriggerRadiusIndicator->SetupAttachment(Collision);
	TriggerRadiusIndicator->SetBlinkInterval(0.f);
	TriggerRadiusIndicator->SetInnerColor(FLinearColor(1.f, 1.f, 0.f, 0.4f));
	TriggerRadiusIndicator->SetEdgeColor(FLinearColor(1.f, 1.f, 0.f, 0.8f));
	ExplodeOnDetectClasses.Add(AEnemyBase::StaticClass());
	DamageTypeClass = UCorvainDamageType::StaticClass();
	bCanBeDamaged = false;
}

void AMine::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Collision->OnComponentHit.AddUniqueDynamic(this, &ThisClass::OnImpact);
	if (ExplodeOnDetectClasses.IsEmpty())
	{
		TriggerRadiusIndicator->SetBlinkInterval(0.f);
		TriggerRadiusIndicator->SetVisibility(false, true);
	}
	else
	{
		TargetDetector->OnComponentBeginOverlap.AddUniqueDynamic(this, &ThisClass::OnTargetDetectorOverlap);
		// Read here rather than in the constructor, so that a radius or scale set in a subclass's
		// defaults shows in the ring.
		TriggerRadiusIndicator->SetRadius(TargetDetector->GetScaledSphereRadius());
	}
	ExplosionRadiusIndicator->SetRadius(ExplosionRadius);
}

void AMine::BeginPlay()
{
	Super::BeginPlay();
	SpawnMineEffect(SpawnEffect.Get(), this, false);
	if (ExplosionTimer > 0.f && HasAuthority())
	{
		// Bound to the event, not its native body, so content that overrides DoExplode runs on the
		// timer too.
		GetWorld()->GetTimerManager().SetTimer(ExplosionTimerHandle, this, &AMine::DoExplode, ExplosionTimer, false);
	}
}

bool AMine::IsValidTargetForExplosion_Implementation(AActor* TargetActor) const
{
	// Unlike a grenade's contact, a target that is going away still counts.
	if (TargetActor == nullptr)
	{
		return false;
	}
	// One matching class is enough and subclasses count; unset entries are skipped. With the
	// default list any AEnemyBase matches, while a wall does not.
	return ExplodeOnDetectClasses.ContainsByPredicate([TargetActor](const TSubclassOf<AActor>& Class) { return Class.Get() != nullptr && TargetActor->IsA(Class.Get()); });
}

void AMine::OnImpact(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit)
{
	const float Now = static_cast<float>(GetWorld()->GetTimeSeconds());
	// A rolling or settling box can hit many times a second, so effects are spaced by the
	// interval. LastImpactSoundTime starts far in the past, which lets the first hit through.
	if (IsValid(BounceSoundEvent) && Now - LastImpactSoundTime > WeaponTweakables::MineMinImpactSoundInterval.Get())
	{
		LastImpactSoundTime = Now;
		SpawnMineEffect(BounceEffect.Get(), this, false);
	}
	if (HasAuthority() && IsValidTargetForExplosion(OtherActor))
	{
		DoExplode();
	}
}

void AMine::OnTargetDetectorOverlap_Implementation(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
	int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	// With the default sizes a target sets the mine off about 250 units away, well inside the
	// 500-unit blast.
	if (HasAuthority() && IsValidTargetForExplosion(OtherActor))
	{
		DoExplode();
	}
}

void AMine::DoExplode_Implementation()
{
	if (bExploded)
	{
		return;
	}
	// Set before the effect and the damage, so a second trigger arriving while they run returns
	// above.
	bExploded = true;
	// Launch is deferred because the radius must be set before the effect starts.
	if (AEffectContainer* Effect = SpawnMineEffect(ExplosionEffect.Get(), this, true); IsValid(Effect))
	{
		Effect->SetInstigator(GetInstigator());
		Effect->SetFloatParameter(TEXT("radius"), ExplosionRadius);
		Effect->LaunchEffect();
	}
	AGrenadeProjectile::ApplyExplosionDamage(this, AGrenadeProjectile::GetExplosionDamage(this, Damage), ExplosionRadius, DamageTypeClass, DamageTarget);
	Destroy();
}
