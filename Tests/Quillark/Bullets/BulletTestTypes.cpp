/*
 * Supplies the constructors and static storage of the helper types the bullet tests spawn, and a
 * damage callback that destroys a beam and spawns its replacement within the same call.
 */
#include "BulletTestTypes.h"

#include "AkAudioEvent.h"
#include "Components/BoxComponent.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"

ABulletTestWall::ABulletTestWall()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	SetRootComponent(Box);
}

UAkAudioEvent* ABulletTestFreeTarget::Sound = nullptr;
// A starting value of -1 differs from the mask of 255 that the tests use, so an unasked question
// shows.
int32 ABulletTestFreeTarget::AskedDamageTarget = -1;

UBulletTestAreaDamageType::UBulletTestAreaDamageType()
{
	DamageRadius = 300.f;
}

ABulletTestReceiver::ABulletTestReceiver()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

void UBeamTestDestroyer::OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (bDestroyed || !Beam)
	{
		return;
	}
	// Set before the beam is destroyed, so a further damage callback returns early and no second
	// replacement is spawned.
	bDestroyed = true;
	Beam->Destroy();
	FBeamSpawnParameters Params;
	Params.BeamType = EBeamType::DirectBeam;
	Params.bDestroyWhenSourceDies = false;
	Replacement = Manager->SpawnBeam(nullptr, Params);
}
