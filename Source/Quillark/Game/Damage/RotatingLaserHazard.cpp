/*
 * Runs a beam that turns while a player is in its trigger. Overlaps are acted on with authority
 * and go through SetHazardActive, while OnRep_bHazardActive turns the state into firing, sound and
 * ticking. The actor's tick is enabled only while the hazard is active, so its enabled flag also
 * serves as a record of the previous state. The authority advances CurrentRotation, which is
 * replicated, and clients ease their own RotationRoot towards it.
 */
#include "Game/Damage/RotatingLaserHazard.h"

#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "Components/SphereComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HazardWeaponComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/UnrealNetwork.h"

ARotatingLaserHazard::ARotatingLaserHazard()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;
	DefaultSceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	// The root is static because Unreal does not let the static Trigger attach to a movable
	// parent. Only RotationRoot and what hangs from it turn.
	DefaultSceneRoot->SetMobility(EComponentMobility::Static);
	SetRootComponent(DefaultSceneRoot);
	DefaultRootComponent->SetupAttachment(DefaultSceneRoot);
	RotationRoot = CreateDefaultSubobject<USceneComponent>(TEXT("RotationRoot"));
	RotationRoot->SetupAttachment(DefaultSceneRoot);
	RotationRoot->SetMobility(EComponentMobility::Movable);
	Scene = CreateDefaultSubobject<USceneComponent>(TEXT("Scene"));
	Scene->SetupAttachment(RotationRoot);
	Scene->SetMobility(EComponentMobility::Movable);
	Trigger = CreateDefaultSubobject<USphereComponent>(TEXT("Trigger"));
	Trigger->SetupAttachment(DefaultSceneRoot);
	Trigger->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
	Trigger->SetCanEverAffectNavigation(false);
	Trigger->SetMobility(EComponentMobility::Static);
	Trigger->SetGenerateOverlapEvents(true);
	Beam = CreateDefaultSubobject<UHazardWeaponComponent>(TEXT("Beam"));
	RotationSpeed = RotationSpeedNormal;
}

void ARotatingLaserHazard::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ARotatingLaserHazard, CurrentRotation);
}

void ARotatingLaserHazard::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (HasAuthority() && DespawnableActor != nullptr)
	{
		// The bound function is virtual, so a derived class's override receives the same event
		// without binding again.
		DespawnableActor->OnSerializeState.AddUniqueDynamic(this, &ARotatingLaserHazard::OnSerializeState);
	}
}

void ARotatingLaserHazard::BeginPlay()
{
	Super::BeginPlay();
	// Spawned where the laser stands, the gun would keep that place as an offset if attached as it is.
	Beam->MountOnComponent(Scene);
	Trigger->OnComponentBeginOverlap.AddUniqueDynamic(this, &ARotatingLaserHazard::OnBeginOverlapTrigger);
	Trigger->OnComponentEndOverlap.AddUniqueDynamic(this, &ARotatingLaserHazard::OnEndOverlapTrigger);
	TArray<AActor*> Players;
	Trigger->GetOverlappingActors(Players, APlayerCharacter::StaticClass());
	// An overlap that began before the binding above is not reported again, so it is passed on by
	// hand. One player is enough, as the hazard is a single on/off switch, and the virtual call
	// lets a derived class refuse it.
	if (!Players.IsEmpty())
	{
		OnBeginOverlapTrigger(Trigger, Players[0], nullptr, 0, false, FHitResult());
	}
}

bool ARotatingLaserHazard::IsPlayerInTrigger() const
{
	TArray<AActor*> Players;
	Trigger->GetOverlappingActors(Players, APlayerCharacter::StaticClass());
	return !Players.IsEmpty();
}

void ARotatingLaserHazard::OnBeginOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	if (HasAuthority() && IsValid(OtherActor) && OtherActor->IsA<APlayerCharacter>())
	{
		SetHazardActive(true);
	}
}

void ARotatingLaserHazard::OnEndOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	// With two players inside, the first to leave changes nothing, because the trigger still
	// reports the other.
	if (!HasAuthority() || !IsValid(OtherActor) || !OtherActor->IsA<APlayerCharacter>() || IsPlayerInTrigger())
	{
		return;
	}
	// Posted before the switch-off, since OnRep_bHazardActive clears the tick flag tested here.
	if (RotationStopSoundEvent != nullptr && IsActorTickEnabled() && IsValid(AkComponent))
	{
		AkComponent->PostAkEvent(RotationStopSoundEvent);
	}
	SetHazardActive(false);
}

void ARotatingLaserHazard::OnRep_bHazardActive()
{
	if (bHazardActive)
	{
		// A tick that is still off means the hazard was off until now, so a repeated call while
		// active does not start the sound twice. This is why the tick is switched at the end of
		// the function.
		if (RotationSoundEvent != nullptr && !IsActorTickEnabled())
		{
			if (!IsValid(AkComponent))
			{
				bool bCreated = false;
				AkComponent = UAkGameplayStatics::GetAkComponent(GetRootComponent(), bCreated);
			}
			if (IsValid(AkComponent))
			{
				AkComponent->PostAkEvent(RotationSoundEvent);
			}
		}
		Beam->StartFiring();
	}
	else
	{
		Beam->StopFiring();
	}
	SetActorTickEnabled(bHazardActive);
}

void ARotatingLaserHazard::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
	if (HasAuthority())
	{
		CurrentRotation.Yaw += DeltaTime * RotationSpeed;
		// Keeps the yaw within half a turn either way: 179 degrees plus a step of 3 becomes -178
		// instead of growing without end.
		CurrentRotation.Normalize();
		RotationRoot->SetRelativeRotation(CurrentRotation);
	}
	else
	{
		// RInterpTo takes the shorter way round, so the jump from 179 to -178 is a turn of 3
		// degrees and not a sweep back through 0.
		RotationRoot->SetRelativeRotation(FMath::RInterpTo(RotationRoot->GetRelativeRotation(), CurrentRotation, DeltaTime, ClientInterpolationSpeed));
		Beam->AttachToComponent(Scene, NAME_None);
	}
	if (IsValid(AkComponent) && AkComponent->IsRegisteredWithSoundEngine())
	{
		// Sent on each tick, so the sound follows a change of RotationSpeed while the laser turns.
		AkComponent->SetRTPCValue(nullptr, RotationSpeed, 0, TEXT("Velocity"));
	}
}

void ARotatingLaserHazard::OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	if (IDespawnableActorSerializer* Target = Serializer.GetInterface())
	{
		Target->SerializeFloat(RotationSpeed);
		SerializeTrigger(*Target, *Trigger);
	}
}
