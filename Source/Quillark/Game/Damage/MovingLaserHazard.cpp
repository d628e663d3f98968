/*
 * Moves a beam emitter back and forth between two points, with each peer running the motion itself
 * and the server broadcasting its values at each turn. Begin play turns the two points into world
 * space once, binds the trigger and, on the server, spawns the beam that rides on Scene.
 * SetHazardActive then switches the tick and the beam together, and the tick advances CurrentPoint
 * and writes it to Scene. A respawned laser gets its state from OnSerializeState instead, which
 * has to run before begin play so that the points are not converted twice.
 */
#include "Game/Damage/MovingLaserHazard.h"

#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/RoomVolumeHazardEnablerBehaviour.h"
#include "Game/Damage/BeamHazardBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/UnrealNetwork.h"

AMovingLaserHazard::AMovingLaserHazard()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;
	// Actor movement is not replicated: the root stays where it is and only Scene travels, which
	// each peer moves in its own tick.
	SetReplicateMovement(false);
	DefaultSceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	DefaultSceneRoot->SetMobility(EComponentMobility::Static);
	SetRootComponent(DefaultSceneRoot);
	DefaultRootComponent->SetupAttachment(DefaultSceneRoot);
	Scene = CreateDefaultSubobject<USceneComponent>(TEXT("Scene"));
	Scene->SetupAttachment(DefaultSceneRoot);
	Scene->SetMobility(EComponentMobility::Movable);
	Iris = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Iris"));
	Iris->SetupAttachment(Scene);
	Iris->SetCollisionProfileName(TEXT("Enemy"));
	Iris->SetMobility(EComponentMobility::Movable);
	Trigger = CreateDefaultSubobject<USphereComponent>(TEXT("Trigger"));
	// Attached to the static root and not to Scene, so the trigger area stays in place while the
	// emitter travels.
	Trigger->SetupAttachment(DefaultSceneRoot);
	Trigger->SetCollisionProfileName(TEXT("OverlapOnlyPlayer"));
	Trigger->SetCanEverAffectNavigation(false);
	Trigger->SetMobility(EComponentMobility::Static);
	Trigger->SetGenerateOverlapEvents(true);
	RoomVolumeActivateBehavior = CreateDefaultSubobject<URoomVolumeHazardEnablerBehaviour>(TEXT("RoomVolumeActivatorBehavior"));
}

void AMovingLaserHazard::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AMovingLaserHazard, StartPoint);
	DOREPLIFETIME(AMovingLaserHazard, EndPoint);
}

void AMovingLaserHazard::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// A respawned laser's state is read while its components begin play, before its own begin play.
	BindSerializeState();
}

void AMovingLaserHazard::BeginPlay()
{
	Super::BeginPlay();
	if (!bLaserInitialised)
	{
		InitialiseLaser();
	}
	// Already bound in PostInitializeComponents; the unique add keeps a second call from running
	// the handler twice.
	BindSerializeState();
	Trigger->OnComponentBeginOverlap.AddUniqueDynamic(this, &AMovingLaserHazard::OnBeginOverlapTrigger);
	Trigger->OnComponentEndOverlap.AddUniqueDynamic(this, &AMovingLaserHazard::OnEndOverlapTrigger);
	TArray<AActor*> Players;
	Trigger->GetOverlappingActors(Players, APlayerCharacter::StaticClass());
	// Players who already stand in the trigger may have overlapped before the handlers were bound,
	// so they are looked for once here.
	if (!Players.IsEmpty() && !bUseRoomVolumeToActivate && IsValid(Players[0]))
	{
		SetActorTickEnabled(true);
		SetHazardActive(true);
	}
	if (HasAuthority())
	{
		SpawnBeamHazard();
	}
	// The tick starts disabled, so this is what sets a laser going whose flag is on by default
	// with no player in the trigger.
	SetHazardActive(bHazardActive);
}

void AMovingLaserHazard::InitialiseLaser()
{
	if (HasAuthority())
	{
		RoomVolumeActivateBehavior->DisableBehavior(!bUseRoomVolumeToActivate);
		// Scale after rotation, as content has always placed its points.
		const FQuat Rotation = Scene->GetComponentQuat();
		// The order matters when the scale is uneven. With a yaw of 90 degrees and a scale of (2,
		// 1, 1), the point (100, 0, 0) turns to (0, 100, 0) and stays so when scaled; scaling
		// first would give (0, 200, 0).
		const FVector Scale = Scene->GetComponentScale();
		const FVector Origin = Scene->GetComponentLocation();
		StartPoint = Rotation.RotateVector(StartPoint) * Scale + Origin;
		EndPoint = Rotation.RotateVector(EndPoint) * Scale + Origin;
	}
	// Runs on clients too, with StartPoint as they hold it: only the server converts, and the two
	// points are replicated.
	CurrentPoint = StartPoint;
	MotionTime = 0.f;
	CurrentSpeed = 0.f;
	Scene->SetWorldLocation(StartPoint);
	bLaserInitialised = true;
}

void AMovingLaserHazard::BindSerializeState()
{
	if (DespawnableActor != nullptr)
	{
		DespawnableActor->OnSerializeState.AddUniqueDynamic(this, &AMovingLaserHazard::OnSerializeState);
	}
}

void AMovingLaserHazard::SpawnBeamHazard()
{
	UClass* Class = BeamType.Get();
	if (Class == nullptr || !Class->IsChildOf(ABeamHazardBase::StaticClass()))
	{
		return;
	}
	const FTransform Transform(Iris->GetComponentRotation(), CurrentPoint, FVector::OneVector);
	// Deferred, so that the beam has its active state and has lost its despawnable component
	// before FinishSpawning lets it begin play.
	ABeamHazardBase* Beam = GetWorld()->SpawnActorDeferred<ABeamHazardBase>(Class, Transform, this, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (!IsValid(Beam))
	{
		return;
	}
	ActualBeamHazard = Beam;
	AttachBeamToScene();
	Beam->SetHazardActive(bHazardActive);
	Beam->SetActorRotation(Iris->GetComponentRotation());
	// Saved and restored with the laser, never on its own.
	Beam->DestroyDespawnableComponent();
	Beam->FinishSpawning(Transform);
	// Attaches again only if the beam came out of FinishSpawning without a parent; otherwise it
	// would stay behind when Scene moves.
	if (Beam->GetAttachParentActor() == nullptr)
	{
		AttachBeamToScene();
	}
}

void AMovingLaserHazard::AttachBeamToScene() const
{
	ActualBeamHazard->AttachToComponent(Scene, FAttachmentTransformRules::SnapToTargetIncludingScale);
}

void AMovingLaserHazard::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	if (HasAuthority() && IsValid(ActualBeamHazard))
	{
		UCorvainGameplayStatics::DestroyPossiblyPooledActor(this, ActualBeamHazard);
	}
}

void AMovingLaserHazard::SetHazardActive(bool bActive)
{
	SetActorTickEnabled(bActive);
	// Null until SpawnBeamHazard has run, which the first call from begin play can precede; the
	// new beam is then given the flag as it is spawned.
	if (ActualBeamHazard != nullptr)
	{
		ActualBeamHazard->SetHazardActive(bActive);
	}
	Super::SetHazardActive(bActive);
}

bool AMovingLaserHazard::IsPlayerInTrigger() const
{
	TArray<AActor*> Players;
	Trigger->GetOverlappingActors(Players, APlayerCharacter::StaticClass());
	return !Players.IsEmpty();
}

void AMovingLaserHazard::OnBeginOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	if (bUseRoomVolumeToActivate || !IsValid(OtherActor) || !OtherActor->IsA<APlayerCharacter>())
	{
		return;
	}
	SetActorTickEnabled(true);
	SetHazardActive(true);
}

void AMovingLaserHazard::OnEndOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	// With two players inside, the first to leave changes nothing; the laser goes off when the
	// last one does.
	if (bUseRoomVolumeToActivate || !IsValid(OtherActor) || !OtherActor->IsA<APlayerCharacter>() || IsPlayerInTrigger())
	{
		return;
	}
	SetActorTickEnabled(false);
	SetHazardActive(false);
}

void AMovingLaserHazard::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
	// Counts down only while the laser ticks, and the tick that uses up the delay still holds.
	// With 0.05 left and ticks of 0.03, two ticks hold (0.02, then -0.01) and the third moves.
	if (InitialMovementStartDelay > 0.f)
	{
		InitialMovementStartDelay -= DeltaTime;
		Scene->SetWorldLocation(StartPoint);
		return;
	}
	HandleMotion_Tick(DeltaTime);
}

void AMovingLaserHazard::HandleMotion_Tick(float DeltaTime)
{
	// Two coinciding ends would turn it, and multicast reliably, on every tick.
	if (StartPoint.Equals(EndPoint))
	{
		CurrentPoint = StartPoint;
		CurrentSpeed = 0.f;
		Scene->SetWorldLocation(CurrentPoint);
		return;
	}
	const FVector Target = bMovingUp ? EndPoint : StartPoint;
	const FVector ToTarget = Target - CurrentPoint;
	const float Distance = ToTarget.Size();
	// The smaller of the two speeds is taken, so a MinimumMovementSpeed set above the default
	// cannot speed the laser up near an end. Ends closer together than BreakingDistance, say 80
	// against 100, keep the low target for the whole trip.
	const float TargetSpeed = Distance < BreakingDistance ? FMath::Min(MinimumMovementSpeed, DefaultMovementSpeed) : DefaultMovementSpeed;
	// Closes a share of the gap to the target speed. With the default values and ticks of 0.1 s it
	// goes from 0 to 10, then to 19, so the first steps are 1 and 1.9 units.
	CurrentSpeed = FMath::FInterpTo(CurrentSpeed, TargetSpeed, DeltaTime, SpeedInterpolationSpeed);
	MotionTime += DeltaTime;
	const float Step = CurrentSpeed * DeltaTime;
	// A step that would reach or pass the end lands exactly on it, and what is left of the step is
	// dropped. Clients turn here by themselves as well; the multicast then overwrites any drift.
	if (Distance > Step)
	{
		CurrentPoint += ToTarget.GetSafeNormal(1e-8f) * Step;
	}
	else
	{
		CurrentPoint = Target;
		bMovingUp = !bMovingUp;
		CurrentSpeed = 0.f;
		if (HasAuthority())
		{
			Multi_UpdateCurrentPoint(CurrentPoint, CurrentSpeed, bMovingUp);
		}
	}
	Scene->SetWorldLocation(CurrentPoint);
}

// Sets only the state; Scene follows when the motion next writes CurrentPoint to it.
void AMovingLaserHazard::Multi_UpdateCurrentPoint_Implementation(const FVector& CurrentPointIn, float CurrentSpeedIn, bool bMovingUpIn)
{
	CurrentPoint = CurrentPointIn;
	CurrentSpeed = CurrentSpeedIn;
	bMovingUp = bMovingUpIn;
}

void AMovingLaserHazard::OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target == nullptr)
	{
		return;
	}
	Target->SerializeVector(StartPoint);
	Target->SerializeVector(EndPoint);
	Target->SerializeFloat(DefaultMovementSpeed);
	Target->SerializeFloat(MinimumMovementSpeed);
	Target->SerializeFloat(BreakingDistance);
	Target->SerializeFloat(SpeedInterpolationSpeed);
	Target->SerializeVector(CurrentPoint);
	Target->SerializeBool(bMovingUp);
	Target->SerializeFloat(MotionTime);
	Target->SerializeFloat(CurrentSpeed);
	Target->SerializeBool(bUseRoomVolumeToActivate);
	SerializeTrigger(*Target, *Trigger);
	if (Target->IsRespawn())
	{
		// InitialiseLaser normally does this, but begin play skips it once bLaserInitialised is
		// set below, so the restored choice of switch is applied here.
		RoomVolumeActivateBehavior->DisableBehavior(!bUseRoomVolumeToActivate);
		// The restored points are in world space already and the laser carries on from its place.
		bLaserInitialised = true;
		Scene->SetWorldLocation(CurrentPoint);
	}
}
