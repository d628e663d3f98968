/*
 * Builds the fixed pieces the gadget tests rely on: a beam type, a blocking wall, a pylon and a
 * firing beam gun, with their settings made in constructors so that spawned objects start ready
 * for use.
 */
#include "GadgetTestTypes.h"

#include "Components/BoxComponent.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"
#include "Game/Weapons/ReloadingClip.h"
#include "Game/Damage/CorvainDamageType.h"

UTestBeamType::UTestBeamType()
{
	Data.BeamType = EBeamType::DirectBeam;
	Data.MaxDistance = 500.f;
	FBulletDamage Entry;
	Entry.DamageType = UCorvainDamageType::StaticClass();
	Entry.Damage = 10.f;
	Data.Damage.Add(Entry);
}

AGadgetTestWall::AGadgetTestWall()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	// The extent is measured from the centre, so the wall is 100 thick and 1000 wide and high.
	Box->InitBoxExtent(FVector(50.f, 500.f, 500.f));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	SetRootComponent(Box);
}

ATestPylon::ATestPylon()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

// One list for the whole process: grenades of the server's and the client's world both add to it,
// and a test must reset it first.
TArray<bool> ATestGrenade::Explosions;

ABeamTestGun::ABeamTestGun()
{
	URapidFire* Firing = CreateDefaultSubobject<URapidFire>(TEXT("Firing"));
	Firing->FireRate = 10.f;
	UReloadingClip* Ammo = CreateDefaultSubobject<UReloadingClip>(TEXT("Clip"));
	Ammo->MaxBullets = 1000;
	// Starts full, so the gun can fire at once without a reload.
	Ammo->CurrentBullets = 1000.f;
	BeamBarrel = CreateDefaultSubobject<UBeamBarrel>(TEXT("BeamBarrel"));
	BeamBarrel->BeamSettings.BeamType = EBeamType::DirectBeam;
	BeamBarrel->BeamSettings.MaxDistance = 3000.f;
	BeamBarrel->BeamSettings.DamageTarget = 255;
	FBulletDamage Entry;
	Entry.DamageType = UCorvainDamageType::StaticClass();
	Entry.Damage = 10.f;
	BeamBarrel->BeamSettings.Damage.Add(Entry);
}
