/*
 * Sets up the characters, guns, bullets, enemy and hazards of the damage tests in their
 * constructors, so a test can spawn them without loading content. Guns name a bullet class, and
 * the damage of a hit comes from that class's spawn data. A recorder is bound to a health
 * component, a damage listener or both, and hears what they report as damage is dealt. The spline
 * hazard is the exception to constructor setup: its shape comes from a call to Draw after it is
 * spawned.
 */
#include "Damage/DamageTestTypes.h"

#include "Components/BoxComponent.h"
#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/FiringBehaviors/BurstFire.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"
#include "Game/Weapons/GunBarrel.h"
#include "Game/Weapons/MeleeAttack.h"
#include "Game/Weapons/ReloadingClip.h"

ADamageTestCharacter::ADamageTestCharacter()
{
	Multipliers = CreateDefaultSubobject<UDamageMultiplierManagerComponent>(TEXT("DamageMultiplierManagerComponent"));
	Listener = CreateDefaultSubobject<UDamageTargetListenerComponent>(TEXT("DamageTargetListener"));
}

UDamageTestBullet::UDamageTestBullet()
{
	FBulletDamage Entry;
	Entry.DamageType = UCorvainDamageType::StaticClass();
	Entry.Damage = 1.f;
	// Replaces the whole list, so the bullet carries this one entry and its damage is exactly 1.
	SpawnData.Damage = {Entry};
}

UDamageTestHeavyBullet::UDamageTestHeavyBullet()
{
	FBulletDamage Entry;
	Entry.DamageType = UCorvainDamageType::StaticClass();
	// Ten times the test enemy's maximum health of 100.
	Entry.Damage = 1000.f;
	SpawnData.Damage = {Entry};
}

ADamageTestHeavyRifle::ADamageTestHeavyRifle()
{
	// Runs after the base constructor, so it overrides whatever bullet was chosen there.
	Bullet = UDamageTestHeavyBullet::StaticClass();
}

ADamageTestRifle::ADamageTestRifle()
{
	CreateDefaultSubobject<URapidFire>(TEXT("Firing"))->FireRate = 8.f;
	CreateDefaultSubobject<UGunBarrel>(TEXT("Barrel"));
	Bullet = UDamageTestBullet::StaticClass();
}

ADamageTestBurstGun::ADamageTestBurstGun()
{
	CreateDefaultSubobject<UBurstFire>(TEXT("Firing"));
	CreateDefaultSubobject<UGunBarrel>(TEXT("Barrel"));
	Bullet = UDamageTestBullet::StaticClass();
}

ADamageTestClipRifle::ADamageTestClipRifle()
{
	Magazine = CreateDefaultSubobject<UReloadingClip>(TEXT("Magazine"));
}

void UDamageTestRecorder::Watch(UHealthComponent* Health, UDamageTargetListenerComponent* Listener)
{
	// Either argument may be null, so a test can watch one source alone. AddDynamic expects a
	// handler that is not bound yet, so a recorder should watch a given component once.
	if (Health != nullptr)
	{
		Health->OnDamageTaken.AddDynamic(this, &UDamageTestRecorder::OnDamageTaken);
		Health->OnDeath.AddDynamic(this, &UDamageTestRecorder::OnDeath);
		Health->OnDamageAbsorbed.AddDynamic(this, &UDamageTestRecorder::OnDamageAbsorbed);
		Health->OnHealed.AddDynamic(this, &UDamageTestRecorder::OnHealed);
		Health->OnRevive.AddDynamic(this, &UDamageTestRecorder::OnRevive);
	}
	if (Listener != nullptr)
	{
		Listener->OnTargetDamaged.AddDynamic(this, &UDamageTestRecorder::OnTargetDamaged);
		Listener->OnTargetDamagedClientSim.AddDynamic(this, &UDamageTestRecorder::OnTargetDamagedClientSim);
		Listener->OnTargetKilled.AddDynamic(this, &UDamageTestRecorder::OnTargetKilled);
	}
}

ADamageTestBlock::ADamageTestBlock()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	Box->Mobility = EComponentMobility::Static;
	SetRootComponent(Box);
}

ADamageTestEnemy::ADamageTestEnemy()
{
	// Lets a client predict damage to this enemy before the server's answer arrives.
	GetHealthComponent()->bAllowedToUseClientSim = true;
	GetHealthComponent()->MaxHealth = 100.f;
}

ADamageCoopGameMode::ADamageCoopGameMode()
{
	DefaultPawnClass = APlayerCharacter::StaticClass();
	// Holds the match back until StartMatch is called, which the co-op fixture does once its base
	// setup is done and before it waits for the pawns.
	bDelayedStart = true;
}

ADamageTestSword::ADamageTestSword()
{
	UMeleeAttack* Slash = CreateDefaultSubobject<UMeleeAttack>(TEXT("Slash"));
	FCorvainDamageDescriptor Damage;
	Damage.Damage = 10.f;
	Slash->Damages.Add(Damage);
	// Just the idle attack set is filled, with a single attack, so a swing from idle deals the 10
	// damage above.
	FMeleeAttackData& Attack = AttackSetIdle.AttackData.AddDefaulted_GetRef();
	Attack.Attack = Slash;
}

void ADamageTestSpline::Draw(const TArray<FVector>& Points, bool bClosed, float InRadius, int32 InNumSlices, float InTrailLength)
{
	Radius = InRadius;
	NumSlices = InNumSlices;
	TrailLength = InTrailLength;
	// The false puts off the spline's update, as SetSplinePoints performs one when the points
	// arrive.
	Spline->SetClosedLoop(bClosed, false);
	// Points are in world space, so where the actor stands does not shift them.
	Spline->SetSplinePoints(Points, ESplineCoordinateSpace::World);
	// Comes last because it builds from the radius, slices, trail length and points set above; a
	// change to any of them needs another build.
	BuildInternalData();
}

ADamageTestContactHazard::ADamageTestContactHazard()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetupAttachment(DefaultRootComponent);
	// Extents are half sizes, so the box is 200 units along each side.
	Box->InitBoxExtent(FVector(100.f, 100.f, 100.f));
	Box->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
	Box->SetGenerateOverlapEvents(true);
	Effects() = {UDamageTestHeldEffect::StaticClass()};
}

bool ADamageTestContactHazard::IsTicking() const
{
	// True while the contact timer exists, even if it is paused, so it tells whether the timer has
	// been cleared and not whether it has fired.
	return GetWorld()->GetTimerManager().TimerExists(ContactTimerHandle);
}
