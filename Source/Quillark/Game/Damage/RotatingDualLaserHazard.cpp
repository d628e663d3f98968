/*
 * Adds a second gun to the rotating laser and lets either a room volume or the trigger switch the
 * pair. Both mounts hang from RotationRoot, so the base class's rotation carries them together.
 * bUseRoomVolumeToActivate picks the switch at begin play, on overlaps and again after a respawn.
 */
#include "Game/Damage/RotatingDualLaserHazard.h"

#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/HazardWeaponComponent.h"
#include "Game/Components/RoomVolumeHazardEnablerBehaviour.h"
#include "Game/Player/PlayerCharacter.h"

ARotatingDualLaserHazard::ARotatingDualLaserHazard()
{
	Scene2 = CreateDefaultSubobject<USceneComponent>(TEXT("Scene2"));
	Scene2->SetupAttachment(RotationRoot);
	Scene2->SetMobility(EComponentMobility::Movable);
	Beam2 = CreateDefaultSubobject<UHazardWeaponComponent>(TEXT("Beam2"));
	RoomVolumeActivatorComponent = CreateDefaultSubobject<URoomVolumeHazardEnablerBehaviour>(TEXT("RoomVolumeActivator"));
}

void ARotatingDualLaserHazard::BeginPlay()
{
	// Super may switch the laser on for a player already in the trigger, so the switch-off below
	// has to follow it.
	Super::BeginPlay();
	if (HasAuthority())
	{
		if (!bUseRoomVolumeToActivate)
		{
			RoomVolumeActivatorComponent->DisableBehavior(true);
		}
		// Off even with a player in the trigger: they enter again, or the room switches it.
		SetHazardActive(false);
	}
	else
	{
		OnRep_bHazardActive();
	}
	Beam2->MountOnComponent(Scene2);
}

void ARotatingDualLaserHazard::OnBeginOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	if (!bUseRoomVolumeToActivate && HasAuthority() && IsValid(OtherActor) && OtherActor->IsA<APlayerCharacter>())
	{
		SetHazardActive(true);
	}
}

void ARotatingDualLaserHazard::OnEndOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	// In room mode, leaving the trigger must not turn off what the room turned on.
	if (!bUseRoomVolumeToActivate)
	{
		Super::OnEndOverlapTrigger(OverlappedComponent, OtherActor, OtherComp, OtherBodyIndex);
	}
}

void ARotatingDualLaserHazard::OnRep_bHazardActive()
{
	// The tick is on before the single laser's reaction looks at it: no rotation sound.
	SetActorTickEnabled(bHazardActive);
	// Only the second beam is handled here; Super does the same for the first.
	if (bHazardActive)
	{
		Beam2->StartFiring();
	}
	else
	{
		Beam2->StopFiring();
	}
	Super::OnRep_bHazardActive();
}

void ARotatingDualLaserHazard::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
	if (!HasAuthority() && IsValid(Beam2))
	{
		// Super attaches only the first gun again on a client's tick, so the second needs its own
		// call.
		Beam2->AttachToComponent(Scene2, NAME_None);
	}
}

void ARotatingDualLaserHazard::OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	Super::OnSerializeState(Serializer);
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target == nullptr)
	{
		return;
	}
	Target->SerializeBool(bUseRoomVolumeToActivate);
	if (Target->IsRespawn())
	{
		// The restored flag may differ from the one BeginPlay acted on, so the behaviour is set
		// again to match it.
		RoomVolumeActivatorComponent->DisableBehavior(!bUseRoomVolumeToActivate);
	}
}
