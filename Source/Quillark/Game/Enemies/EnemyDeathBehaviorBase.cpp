/*
 * Carries an enemy's body from the killing hit to the corpse's removal. IsRunnable only answers
 * and stores nothing; SetupForEnemy then keeps the enemy and the hit, switches the tick on and
 * calls EnterBehavior, whose native version arranges the destruction. The later steps work through
 * the stored EnemyCharacter, so they do nothing to a body until SetupForEnemy has run.
 */
#include "Game/Enemies/EnemyDeathBehaviorBase.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainNames.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyDeathBehaviorCondition.h"

UEnemyDeathBehaviorBase::UEnemyDeathBehaviorBase()
{
	InitDeathBehaviorDefaults();
}

UEnemyDeathBehaviorBase::UEnemyDeathBehaviorBase(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	InitDeathBehaviorDefaults();
}

void UEnemyDeathBehaviorBase::InitDeathBehaviorDefaults()
{
	// The tick has to be allowed here for SetupForEnemy to switch it on later.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

bool UEnemyDeathBehaviorBase::IsEnemyValid() const
{
	return IsValid(EnemyCharacter) && !EnemyCharacter->IsActorBeingDestroyed();
}

bool UEnemyDeathBehaviorBase::IsRunnable(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent)
{
	if (!CanRunBehavior(DamageEvent, Enemy))
	{
		return false;
	}
	for (UEnemyDeathBehaviorCondition* Condition : Conditions)
	{
		// An empty slot is skipped, not counted as a refusal.
		if (IsValid(Condition) && !Condition->CanRunDeathBehavior(this, DamageEvent, Enemy))
		{
			return false;
		}
	}
	return true;
}

bool UEnemyDeathBehaviorBase::CanRunBehavior_Implementation(const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const
{
	return IsValid(Enemy) && !Enemy->IsActorBeingDestroyed();
}

void UEnemyDeathBehaviorBase::SetupForEnemy(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent)
{
	// Stored first, because IsEnemyValid and the destruction in EnterBehavior read it.
	EnemyCharacter = Enemy;
	DeathDamageEvent = DamageEvent;
	SetComponentTickEnabled(true);
	if (DisableCollisions && IsEnemyValid())
	{
		if (USkeletalMeshComponent* CharacterMesh = EnemyCharacter->GetMesh())
		{
			CharacterMesh->SetCollisionProfileName(CorvainEnemiesNames::Ragdoll, true);
		}
		if (UCapsuleComponent* Capsule = EnemyCharacter->GetCapsuleComponent())
		{
			Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		}
	}
	EnterBehavior();
}

void UEnemyDeathBehaviorBase::EnterBehavior_Implementation()
{
	if (bSetupDestructionOnEnter)
	{
		SetupDestruction();
	}
}

void UEnemyDeathBehaviorBase::SetupDestruction()
{
	if (!IsEnemyValid())
	{
		return;
	}
	// SetLifeSpan with 0 would clear the timer and leave the corpse standing, so 0 or less
	// destroys directly.
	if (PostDeathLifeSpan > 0.f)
	{
		EnemyCharacter->SetLifeSpan(PostDeathLifeSpan);
	}
	else
	{
		EnemyCharacter->Destroy();
	}
}

void UEnemyDeathBehaviorBase::BeginPlay()
{
	Super::BeginPlay();
	SetComponentTickEnabled(false);
}

void UEnemyDeathBehaviorBase::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// RunningTime stops counting once the enemy is gone or being destroyed.
	if (!IsEnemyValid())
	{
		return;
	}
	RunningTime += DeltaTime;
	TickBehavior(DeltaTime);
}
