#include "Game/Enemies/EnemyBase.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "UI/Map/MinimapObject.h"

namespace
{
// Seconds a touched character is knocked back for.
constexpr float TouchKnockbackTime = 0.25f;
}

void AEnemyBase::NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation, FVector HitNormal,
	FVector NormalImpulse, const FHitResult& Hit)
{
	Super::NotifyHit(MyComp, Other, OtherComp, bSelfMoved, HitLocation, HitNormal, NormalImpulse, Hit);
	if (AEnemyControllerBase* EnemyController = GetEnemyController(); IsValid(EnemyController) && !EnemyController->IsActorBeingDestroyed())
	{
		EnemyController->HandleEnemyHitActor(Other, Hit);
	}
	if (TouchDamageSettings.AllowDamageOverrideTimer <= 0.f
		&& (!TouchDamageSettings.bAllowTouchDamage || GetVelocity().Size2D() < TouchDamageSettings.VelocityThreshold))
	{
		return;
	}
	ACorvainCharacter* Touched = Cast<ACorvainCharacter>(Other);
	if (!IsValid(Touched) || Touched->IsActorBeingDestroyed())
	{
		return;
	}
	// A player's hit is decided by its health component on the machine that controls the player,
	// so any machine may report the touch; enemies are hurt by the authority's touches only.
	const bool bPlayer = TouchDamageSettings.bDamagePlayer && Touched->IsA<APlayerCharacter>();
	if (!bPlayer && !(HasAuthority() && TouchDamageSettings.bDamageEnemies && Touched->IsA<AEnemyBase>()))
	{
		return;
	}
	ApplyTouchDamage(*Touched, HitLocation, HitNormal, Hit);
}

void AEnemyBase::ApplyTouchDamage(ACorvainCharacter& Other, const FVector& HitLocation, const FVector& HitNormal, const FHitResult& Hit)
{
	FCorvainDamageEvent Event;
	Event.Descriptor.Damage = PlayerCollisionDamage;
	Event.Descriptor.DamageDuration = 0.f;
	Event.Descriptor.Impulse = 0.f;
	Event.Descriptor.DamageTypeClass = UCorvainDamageType::StaticClass();
	uint8 Targets = 0;
	Targets |= TouchDamageSettings.bDamagePlayer ? static_cast<uint8>(EDamageTarget::Player) : 0;
	Targets |= TouchDamageSettings.bDamageEnemies ? static_cast<uint8>(EDamageTarget::Enemy) : 0;
	Event.Descriptor.DamageTarget = Targets;
	Event.ImpactPoint = HitLocation;
	Event.DamageDirection = -HitNormal;
	Event.DamageSource = this;
	Event.DamageSourceClass = GetClass();
	Event.DamageInstigator = GetController();
	Event.DamageInstigatorActor = this;
	Event.DamageInstigatorActorClass = GetClass();
	UCorvainDamageUtil::ApplyCorvainPointDamage(&Other, Event, Hit);

	const float Speed = FMath::Max(GetVelocity().Size() * ImpactVelocityTransferPercentage, MinImpactVelocityMagnitude);
	const FVector Launch(-HitNormal.X * Speed, -HitNormal.Y * Speed, -HitNormal.Z * Speed + ImpactVelocityHeightAdd);
	Other.RequestKnockback(TouchKnockbackTime, Launch, false);
	if (UAnimationMessagingComponent* Messaging = GetAnimationMessagingComponent())
	{
		Messaging->SendCharacterAnimationEvent(ECharacterAnimationEvent::HitPlayer);
	}
}

void AEnemyBase::OnDeath_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// A dead enemy's guns stop, bullets already in flight go on.
	if (IsValid(WeaponManagerComponent))
	{
		WeaponManagerComponent->StopFiringAllWeapons();
	}
	UWorld* World = GetWorld();
	if (World != nullptr)
	{
		if (AController* EnemyController = GetController(); IsValid(EnemyController) && bUnpossessOnDeath)
		{
			EnemyController->UnPossess();
		}
		// The body no longer blocks shots or players while it lingers.
		if (UCapsuleComponent* Capsule = GetCapsuleComponent())
		{
			Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		}
		// Nor draws the aim: no aim assist, lock-on or focus-aim snap picks a body.
		TArray<ULockOnTargetComponent*> LockOnTargets;
		GetComponents(LockOnTargets);
		for (ULockOnTargetComponent* Target : LockOnTargets)
		{
			Target->DestroyComponent();
		}
	}
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->OnEnemyDeath.Broadcast(this);
		// The tick manager keeps the enemy until its end of play, as a death behaviour needs it.
		RemoveFromEnemyManager(false);
	}
	if (MinimapObject)
	{
		MinimapObject->ObjectType = EMinimapObjectType::None;
	}
	if (World == nullptr)
	{
		return;
	}
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		CharacterMesh->SetSimulatePhysics(true);
	}
	SetLifeSpan(DeathLifeSpan);
}

void AEnemyBase::ClearCurrentTargetAfterDeath()
{
	SetCurrentTarget(nullptr);
}
