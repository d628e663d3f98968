/*
 * Each frame the gun decides whether its firing behaviour should run, from the firing request, the
 * clip's state and which machine is in charge. Tick first filters out guns that nobody holds, then
 * DriveFiringBehavior tells the behaviour to start or stop and asks for a reload when the clip is
 * short. The parts it works with are replicated, so other machines run the same decision on their
 * own copies.
 */
#include "Game/Weapons/ModularGun.h"

#include "AkComponent.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "Game/Weapons/GunBarrel.h"
#include "Game/Weapons/GunClip.h"
#include "Game/Weapons/GunTweakableRef.h"
#include "Net/UnrealNetwork.h"

AModularGun::AModularGun()
{
	InitModularGunDefaults();
}

AModularGun::AModularGun(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	InitModularGunDefaults();
}

// Shared by both constructors, so a gun gets the same defaults whichever one creates it.
void AModularGun::InitModularGunDefaults()
{
	MechanicalSounds = CreateDefaultSubobject<UAkComponent>(TEXT("MechanicalSounds"));
	MechanicalSounds->SetupAttachment(DefaultSceneRoot);
	BarrelSounds = CreateDefaultSubobject<UAkComponent>(TEXT("BarrelSounds"));
	BarrelSounds->SetupAttachment(DefaultSceneRoot);
	ShopPriceForMod = {0, 100, 120, 150, 180};
	ShopPriceForSlotPerMod = {50, 60, 70, 80, 100};
	UpgradeSlots.SetNum(1);
	CollectibleClass = nullptr;
	bOnlyFireOnButtonReleased = false;
}

void AModularGun::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AModularGun, FiringBehavior);
	DOREPLIFETIME(AModularGun, FiringRotModifiers);
	DOREPLIFETIME(AModularGun, Barrel);
	DOREPLIFETIME(AModularGun, OriginalBarrelType);
	DOREPLIFETIME(AModularGun, Clip);
}

void AModularGun::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// A pickup's arguments set the gun's properties (its slot count among them) before it
	// finishes spawning.
	for (const FSpawnArg& Arg : SpawnArgs)
	{
		// Runs after the constructor's defaults, so an argument can replace them, such as the
		// single upgrade slot.
		Arg.ApplyToObject(this);
	}
}

void AModularGun::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	ACorvainCharacter* Character = CachedOwnerCharacter;
	if (IsValid(Character) && GunTweakables::ApplyOwnerVelToBulletLoc.Get())
	{
		// The distance covered in this frame: 600 units a second over 0.02 s with a multiplier of
		// 1 gives 12 units.
		OwnerVelocityOffset = Character->GetRealizedVelocity() * DeltaSeconds * GunTweakables::ApplyOwnerVelToBulletLocMult.Get();
	}
	AActor* OwnerActor = GetOwner();
	// A gun still owned by its pickup must not fire. DriveFiringBehavior relies on this check, as
	// it uses the owner and the behaviour without testing them.
	if (!IsValid(OwnerActor) || OwnerActor->IsA<ACollectibleBase>() || !IsValid(FiringBehavior))
	{
		return;
	}
	DriveFiringBehavior();
}

void AModularGun::DriveFiringBehavior()
{
	ACorvainCharacter* Character = CachedOwnerCharacter;
	const bool bCharacterLive = IsValid(Character);
	// The machine controlling the character drives; without a live character the authority does.
	const bool bDrives = bCharacterLive ? Character->IsLocallyControlled() : GetOwner()->HasAuthority();
	const bool bClipLive = IsValid(Clip);
	// Only a following machine can see a discrepancy. It then keeps firing through a reload, even
	// without a request, as long as the ammo check below passes.
	const bool bDiscrepancy = !bDrives && bClipLive && Clip->HasAmmoDiscrepency();

	if (bClipLive && Clip->IsReloading() && !bDiscrepancy)
	{
		FiringBehavior->StopFiring();
		return;
	}
	// A gun without a clip has no ammo limit, and a behaviour that prevents reloading is driven
	// even on an empty clip.
	if (!bClipLive || Clip->HasEnoughAmmoToFire(1) || FiringBehavior->IsReloadingPrevented())
	{
		if (bFiringRequested || bDiscrepancy)
		{
			FiringBehavior->StartFiring();
		}
		else
		{
			FiringBehavior->StopFiring();
		}
		return;
	}
	// Followers do not ask for a reload themselves, but they stop firing as well.
	if (bDrives && Clip->CanStartReloading())
	{
		RequestStartReloading(false, 1.f);
	}
	FiringBehavior->StopFiring();
}

bool AModularGun::IsOwnerLockedOn() const
{
	const ACorvainCharacter* Character = CachedOwnerCharacter;
	const ULockOnComponent* LockOn = IsValid(Character) ? Character->FindComponentByClass<ULockOnComponent>() : nullptr;
	return IsValid(LockOn) && LockOn->IsLockedOnToTarget();
}
