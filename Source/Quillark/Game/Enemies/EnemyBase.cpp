/*
 * Builds an enemy's components in the constructor and carries it through initialisation, begin of
 * play, possession and end of play, then answers questions about its name, class, room and
 * requested rotations. Settings are layered in PostInitializeComponents: elite component, data
 * asset, then difficulty, guarded by a run counter. BeginPlay binds to health and damage events,
 * sizes what depends on the capsule and joins the enemy manager; EndPlay undoes the bindings and
 * registrations. Possession may come during initialisation or later, so a flag carries the weapon
 * part of the data asset over to PossessedBy.
 */
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/DifficultyManagerComponent.h"

#include "AkComponent.h"
#include "CorvainHelperLibrary.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "TimeDilationComponent.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/EnemySoftCollisionComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/PingableComponent.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/HitReactionEffectSpawnerComponent.h"
#include "Game/Enemies/SpawnVisualComponent.h"
#include "Game/Enemies/ThreatComponent.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "KZWParticleComponent.h"
#include "LevelSequenceActor.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Net/UnrealNetwork.h"
#include "UI/Map/MinimapObject.h"
#include "VegetationDisplacerComponent.h"
#include "ZRNMPDefs.h"

namespace EnemyBaseNames
{
	const FName EnemyProfile(TEXT("Enemy"));
	const FName HealthHeavyTag(TEXT("EnemyHealthHeavy"));
	const FName HealthLightTag(TEXT("EnemyHealthLight"));
	const FName TreatAsEnemyTag(TEXT("TreatAsEnemy"));
}

// FObjectInitializer::Get() returns the initializer of the object under construction, so this
// delegation works only while the engine is constructing a UObject.
AEnemyBase::AEnemyBase()
	: AEnemyBase(FObjectInitializer::Get())
{
}

// The enemy brings its own soft collision and the flying-capable movement: the character base then
// keeps them instead of its defaults.
AEnemyBase::AEnemyBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UEnemySoftCollisionComponent>(TEXT("SoftCollisionComponent"))
				.SetDefaultSubobjectClass<UCorvainFlyingMovementComponent>(ACharacter::CharacterMovementComponentName),
		false)
{
	CreateEnemyComponents();
	EliteComponentClass = UEliteEnemyComponent::StaticClass();
}

// Runs from the constructor, the only place where CreateDefaultSubobject may be called.
// Attachments use SetupAttachment for the same reason: nothing is registered yet.
void AEnemyBase::CreateEnemyComponents()
{
	// Placed and spawned enemies alike get a controller of AIControllerClass. The class set here
	// is a default that a derived class can replace.
	AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;
	AIControllerClass = AEnemyControllerBase::StaticClass();
	NetUpdateFrequency = ZRNMPDefs_GetNetUpdateFrequency(2);
	MinNetUpdateFrequency = ZRNMPDefs_GetMinNetUpdateFrequency(1);

	LockOnTargetComponent = CreateDefaultSubobject<ULockOnTargetComponent>(TEXT("LockOnTarget"));
	LockOnTargetComponent->SetupAttachment(RootComponent);
	DespawnableActorComponent = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("DespawnableActor"));
	WeaponManagerComponent = CreateDefaultSubobject<UWeaponManagerComponent>(TEXT("WeaponManagerComponent"));
	// The constructor form of the replication switch; SetIsReplicated is the one for components
	// that already exist at runtime.
	WeaponManagerComponent->SetIsReplicatedByDefault(true);
	HitReactionEffectSpawnerComponent = CreateDefaultSubobject<UHitReactionEffectSpawnerComponent>(TEXT("KZW_HitReactionMeshEmitter"));
	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	PingableComponent = CreateDefaultSubobject<UPingableComponent>(TEXT("Pingable"));
	PingableComponent->bIsEnemyPing = true;
	LootComponent = CreateDefaultSubobject<ULootComponent>(TEXT("LootComponent"));
	LootComponent->SetupAttachment(RootComponent);
	// The enemy spawns its death loot itself.
	LootComponent->bSpawnLootOnDeath = false;
	SpawnVisualComponent = CreateDefaultSubobject<USpawnVisualComponent>(TEXT("SpawnVisual"));
	TimeDilationComponent = CreateDefaultSubobject<UTimeDilationComponent>(TEXT("TimeDilationComponent"));
	DamageTargetListener = CreateDefaultSubobject<UDamageTargetListenerComponent>(TEXT("DamageTargetListener"));
	DamageMultiplierManagerComponent = CreateDefaultSubobject<UDamageMultiplierManagerComponent>(TEXT("DamageMultiplierManagerComponent"));

	// The false skips the overlap update, which has no use while the actor is still being
	// constructed.
	GetCapsuleComponent()->SetCollisionProfileName(EnemyBaseNames::EnemyProfile, false);
	// ACharacter's mesh is an optional subobject that a subclass may leave out, so it can be null
	// here.
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		CharacterMesh->SetCollisionProfileName(EnemyBaseNames::EnemyProfile, false);
	}

	VegetationDisplacer = CreateDefaultSubobject<UVegetationDisplacerComponent>(TEXT("VegetationDisplacer"));
	VegetationDisplacer->SetupAttachment(RootComponent);
	Sounds = CreateDefaultSubobject<UAkComponent>(TEXT("Sounds"));
	Sounds->SetOcclusionRefreshInterval(EnemyTweakables::AudioOcclusionRefreshInterval.Get());
	Sounds->SetupAttachment(RootComponent);
	ThreatComponent = CreateDefaultSubobject<UThreatComponent>(TEXT("ThreatComponent"));
	ThreatComponent->SetupAttachment(GetMesh());
	PredatorVisionPC = CreateDefaultSubobject<UKZWParticleComponent>(TEXT("PredatorVisionKZWParticleComponent"));
	PredatorVisionPC->SetupAttachment(GetMesh());
}

void AEnemyBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AEnemyBase, AimDir);
	DOREPLIFETIME(AEnemyBase, CurrentTarget);
	DOREPLIFETIME(AEnemyBase, FocusActor);
	DOREPLIFETIME(AEnemyBase, CurrentEnemyStatus);
	// Goes out only with the actor's first replication: a later SetElite on the server does not
	// reach clients that already have this enemy.
	DOREPLIFETIME_CONDITION(AEnemyBase, bElite, COND_InitialOnly);
}

void AEnemyBase::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// Super can end with the actor destroyed; such an enemy gets no settings, takes no ID and
	// leaves the counter where it was.
	if (IsPendingKillPending())
	{
		return;
	}
	// The counter limits this and the next two steps to the first run, because repeating them
	// would stack their changes. The elite component is made first, so it exists when the data
	// asset is applied.
	if (PostInitializeComponentsCount == 0 && bElite)
	{
		CreateEliteComponent();
	}
	if (PostInitializeComponentsCount == 0 && IsValid(SettingsDataAsset))
	{
		SettingsDataAsset->ApplyToEnemy(this, GetEnemyController());
	}
	// The run's difficulty works from the values the enemy's own data asset gave it.
	if (PostInitializeComponentsCount == 0)
	{
		if (UDifficultyManagerComponent* Difficulty = UDifficultyManagerComponent::GetDifficultyManager(this))
		{
			Difficulty->ModifyActorDifficulty(this);
		}
	}
	// A spawner gives its enemies their IDs; an enemy placed in the map takes the next one as it
	// is loaded, so the map's order numbers them alike on every run and on both peers.
	if (EnemyID == -1 && HasAnyFlags(RF_WasLoaded))
	{
		EnemyID = static_cast<int32>(AEnemyManager::GetNewEnemyID(this));
	}
	// Super may already have possessed the enemy, in which case ApplyToEnemy had a controller to
	// work with. Otherwise the flag stays set until PossessedBy applies the weapon data.
	bNeedToApplyDataAssetSettingsOnPossess = GetEnemyController() == nullptr;
	// This line is outside the counter's guard, so the unique form keeps a second run from binding
	// the handler twice.
	DespawnableActorComponent->OnSerializeState.AddUniqueDynamic(this, &ThisClass::OnSerializeState);
	++PostInitializeComponentsCount;
}

void AEnemyBase::BeginPlay()
{
	Super::BeginPlay();
	// SpawnTime starts at -1, so another value here means this same object has begun play before.
	// The test has to stay above the assignment that follows, which would make it true every time.
	if (!HasAuthority() && SpawnTime != -1.f && IsBoss())
	{
		bPendingDuplicateBossCheck = true;
	}
	SpawnTime = GetTimeSeconds();
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	const FVector CapsuleScale = Capsule->GetComponentScale();
	// Eye height is measured from the capsule's centre, at 85% of the scaled half height: a half
	// height of 100 at Z scale 1.5 gives 127.5.
	BaseEyeHeight = Capsule->GetUnscaledCapsuleHalfHeight() * CapsuleScale.Z * 0.85f;
	if (IsPendingKillPending() || IsActorBeingDestroyed())
	{
		return;
	}
	if (DisplayName.IsEmpty())
	{
		DisplayName = FText::FromString(GetClass()->GetName());
	}
	// Gathered before OnDeath is bound below, so a death reported through that binding finds the
	// list filled.
	GatherDeathBehaviors();
	BuildMaterialInstances();
	UHealthComponent* Health = GetHealthComponent();
	Health->OnDamageTaken.AddUniqueDynamic(this, &AEnemyBase::OnDamageTaken);
	Health->OnDeath.AddUniqueDynamic(this, &AEnemyBase::OnDeath);
	DamageTargetListener->OnTargetDamaged.AddUniqueDynamic(this, &AEnemyBase::OnTargetDamaged);
	// The smaller horizontal scale counts, as in the engine's own scaled capsule radius: radius 40
	// at scale (1.5, 1.2) gives 48.
	const float CapsuleRadius = Capsule->GetUnscaledCapsuleRadius() * FMath::Min(CapsuleScale.X, CapsuleScale.Y);
	VegetationDisplacer->SetDisplacementRadius(CapsuleRadius);
	StartElite();
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		// The engine subtracts this threshold from the capsule radius to get the area that may
		// rest on a ledge. With a radius of 48 the threshold is 46, so the enemy perches only when
		// the contact is within 2 units of its centre line.
		Movement->PerchRadiusThreshold = CapsuleRadius - 2.f;
	}
	SetAnchorPoint(GetActorLocation());
	HandleEnemySettingsUpdate();
	ApplyParticleColors();
	if (SpawnSfx)
	{
		Sounds->PostAkEvent(SpawnSfx);
	}
	BindPredatorVision();
	StartCoopEliteTracking();
	StartCoopBossFight();
	// AddToEnemyManager does not test the flag itself, so the check here prevents a second
	// registration.
	if (!bAddedToEnemyManager)
	{
		AddToEnemyManager();
	}
	ApplyControllerDesiredRotationHack();
}

// Flattens the materials of all mesh components into one list. Empty slots are skipped, so an
// index in the list is not a slot number: a mesh with three slots and an empty middle one adds two
// entries. A slot that already holds a dynamic instance returns that instance, so a rebuild does
// not layer new ones.
void AEnemyBase::BuildMaterialInstances()
{
	MaterialInstances.Reset();
	TArray<UMeshComponent*> Meshes;
	GetComponents(Meshes);
	for (UMeshComponent* Mesh : Meshes)
	{
		for (int32 Slot = 0; Slot < Mesh->GetNumMaterials(); ++Slot)
		{
			if (Mesh->GetMaterial(Slot) != nullptr)
			{
				MaterialInstances.Add(Mesh->CreateDynamicMaterialInstance(Slot));
			}
		}
	}
}

void AEnemyBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	UHealthComponent* Health = GetHealthComponent();
	Health->OnDamageTaken.RemoveDynamic(this, &AEnemyBase::OnDamageTaken);
	Health->OnDeath.RemoveDynamic(this, &AEnemyBase::OnDeath);
	DamageTargetListener->OnTargetDamaged.RemoveDynamic(this, &AEnemyBase::OnTargetDamaged);
	StopCoopEliteTracking();
	// A dead enemy may have left the manager already; the added flag makes that part a no-op,
	// while true also takes it out of the tick manager.
	RemoveFromEnemyManager(true);
	if (CurrentTarget)
	{
		if (AEnemyManager* Manager = AEnemyManager::Get(this))
		{
			// Reported before the field is cleared, since the call needs the old target to say
			// whom the enemy let go.
			Manager->OnEnemyTargetChanged(this, CurrentTarget, nullptr);
		}
		CurrentTarget = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}

void AEnemyBase::PossessedBy(AController* NewController)
{
	Super::PossessedBy(NewController);
	// Cached before the check below, because GetEnemyController reads this field. A controller of
	// another class casts to null and leaves the weapon data pending.
	CachedController = Cast<AEnemyControllerBase>(NewController);
	// The asset was applied when the components were initialised; only the weapon part needed the
	// controller. Applying all of it again would double what it adds (elite health, scale, loot).
	if (bNeedToApplyDataAssetSettingsOnPossess && IsValid(SettingsDataAsset) && GetEnemyController())
	{
		bNeedToApplyDataAssetSettingsOnPossess = false;
		SettingsDataAsset->ApplyWeaponData(this);
	}
	StartIdleLoopSound(false);
}

void AEnemyBase::UnPossessed()
{
	Super::UnPossessed();
	CachedController = nullptr;
	StartIdleLoopSound(true);
}

// Passing true stops the loop, false starts it. The passive or aggressive pair is picked from
// AggressionState at the moment of the call, not from the loop that was started earlier.
void AEnemyBase::StartIdleLoopSound(bool bStop)
{
	const bool bAggressive = AggressionState > EAggressionState::EAS_Alert;
	UAkAudioEvent* Start = bAggressive ? AggressiveIdleLoopSfx : PassiveIdleLoopSfx;
	UAkAudioEvent* Stop = bAggressive ? AggressiveIdleLoopSfxStop : PassiveIdleLoopSfxStop;
	// Starting requires both events, so a loop without a stop event is never begun; stopping needs
	// only the stop event.
	if (bStop ? Stop != nullptr : Start != nullptr && Stop != nullptr)
	{
		Sounds->PostAkEvent(bStop ? Stop : Start);
	}
}

void AEnemyBase::AddToEnemyManager()
{
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->AddEnemy(this);
		// Set only when a manager was found, so without one the enemy still counts as not added.
		bAddedToEnemyManager = true;
	}
}

void AEnemyBase::RemoveFromEnemyManager(bool bRemoveFromTickManager)
{
	AEnemyManager* Manager = AEnemyManager::Get(this);
	if (!Manager)
	{
		return;
	}
	if (bAddedToEnemyManager)
	{
		Manager->RemoveEnemy(this);
		bAddedToEnemyManager = false;
	}
	// Runs even for an enemy that was not added, so a reserved destination is dropped in either
	// case.
	Manager->RemoveDestinationLocation(this);
	if (bRemoveFromTickManager)
	{
		Manager->RemoveEnemyFromTickManager(this);
	}
}

void AEnemyBase::OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (!Target)
	{
		return;
	}
	// The ID goes through an unsigned copy that is read back after the call, so a serializer that
	// writes to its argument restores it. The unassigned -1 travels as 4294967295 and casts back
	// to -1. The order of the calls below is the order of the saved values.
	uint32 UnsignedID = static_cast<uint32>(EnemyID);
	Target->SerializeUInt(UnsignedID);
	EnemyID = static_cast<int32>(UnsignedID);
	Target->SerializeInt(GroupId);
	Target->SerializeBool(bIsPartOfEncounter);
	Target->SerializeBool(bElite);
	Target->SerializeName(AvengeForGhostName);
}

FName AEnemyBase::GetPersistentName() const
{
	return MakePersistentName(GetClass()->GetName());
}

FName AEnemyBase::MakePersistentName(const FString& ClassName)
{
	FString Name = ClassName;
	// "Grunt_TT_C" loses its last five characters and becomes "Grunt_C"; "CrystalGrunt_TT_C" is
	// kept whole. Both tests ignore case.
	if (Name.EndsWith(TEXT("_TT_C"), ESearchCase::IgnoreCase) && !Name.Contains(TEXT("Crystal"), ESearchCase::IgnoreCase))
	{
		Name = Name.LeftChop(5) + TEXT("_C");
	}
	return FName(*Name);
}

EPersistentThingType AEnemyBase::GetPersistentType() const
{
	return IsBoss() ? EPersistentThingType::EnemyBoss : EPersistentThingType::Enemy;
}

// The first match wins: boss, elite, heavy tag, light tag, then Medium. An elite with the heavy
// tag is therefore Elite, and an actor with both tags is Large. The tags also classify actors that
// are not enemies; an invalid actor is Medium.
EEnemyClassification AEnemyBase::GetEnemyClassification(const AActor* Actor)
{
	if (!IsValid(Actor))
	{
		return EEnemyClassification::Medium;
	}
	if (const AEnemyBase* Enemy = Cast<AEnemyBase>(Actor))
	{
		if (Enemy->IsBoss())
		{
			return EEnemyClassification::Boss;
		}
		if (Enemy->IsElite())
		{
			return EEnemyClassification::Elite;
		}
	}
	if (Actor->ActorHasTag(EnemyBaseNames::HealthHeavyTag))
	{
		return EEnemyClassification::Large;
	}
	return Actor->ActorHasTag(EnemyBaseNames::HealthLightTag) ? EEnemyClassification::Small : EEnemyClassification::Medium;
}

bool AEnemyBase::IsCountedAsEnemy(const AActor* Actor)
{
	return IsValid(Actor) && (Actor->IsA<AEnemyBase>() || Actor->ActorHasTag(EnemyBaseNames::TreatAsEnemyTag));
}

FEnemyMultiplayerScalingSettings AEnemyBase::GetMultiplayerScalingSettings() const
{
	return IsValid(SettingsDataAsset) ? SettingsDataAsset->GetMultiplayerScalingSettings() : FEnemyMultiplayerScalingSettings();
}

// Only records the factors; health and damage are not changed here.
void AEnemyBase::SetMultiplayerScaling(bool bScaled, float HealthFactor, float DamageFactor)
{
	bMultiplayerScaled = bScaled;
	AppliedHealthScaling = HealthFactor;
	AppliedDamageScaling = DamageFactor;
}

// The controller updates before the content event, which runs even without a controller.
void AEnemyBase::HandleEnemySettingsUpdate()
{
	if (AEnemyControllerBase* Controller = GetEnemyController())
	{
		Controller->UpdateEnemySettings();
	}
	UpdateEnemySettings();
}

AEnemyControllerBase* AEnemyBase::GetEnemyController() const
{
	// A controller that is being destroyed is reported as null. PossessedBy runs on the authority,
	// so client copies get null as well.
	return IsValid(CachedController) ? CachedController : nullptr;
}

UCorvainFlyingMovementComponent* AEnemyBase::GetFlyingMovementComponent() const
{
	return Cast<UCorvainFlyingMovementComponent>(GetCharacterMovement());
}

float AEnemyBase::GetTimeSeconds() const
{
	const UWorld* World = GetWorld();
	// Objects outside a world, such as the class default object, read 0.
	return World ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
}

int32 AEnemyBase::GetCurrentRoomIndex() const
{
	return ARoomOverseer::GetActorRoomIndex(this, -1);
}

bool AEnemyBase::IsPartOfActiveCinematic() const
{
	const AActor* Parent = GetAttachParentActor();
	return IsValid(Parent) && Parent->IsA<ALevelSequenceActor>();
}

void AEnemyBase::SetWolfpackState(EEnemyWolfpackState State, float Time)
{
	WolfpackState = State;
	WolfpackStateTimer = Time;
}

bool AEnemyBase::IsBeamTargetingLineDisabled()
{
	return EnemyConsoleVariables::CVarHideBeamTargeting.GetValueOnGameThread();
}

bool AEnemyBase::IsEnemyAudioThreatDebugVarEnabled()
{
	return EnemyConsoleVariables::CVarShowAudioThreat.GetValueOnGameThread();
}

bool AEnemyBase::GetRequestedRotationForSource(EEnemyRotationSource Source, FRotator& OutRotator, bool& OutAffectedByRequest) const
{
	FSourceRotationPair Pair;
	if (!GetSourceRotation(Source, Pair))
	{
		return false;
	}
	OutRotator = Pair.Rotation;
	OutAffectedByRequest = Pair.bIsAffectedByRequest;
	return true;
}

// Returns the first entry for Source. On a miss the output is left untouched, and
// GetRequestedRotationForSource passes that on to its own outputs.
bool AEnemyBase::GetSourceRotation(EEnemyRotationSource Source, FSourceRotationPair& OutSourceRotation) const
{
	const FSourceRotationPair* Found = CurrentEnemyStatus.RequestedRotations.FindByPredicate([Source](const FSourceRotationPair& Pair) { return Pair.Source == Source; });
	if (Found == nullptr)
	{
		return false;
	}
	OutSourceRotation = *Found;
	return true;
}

bool AEnemyBase::IsInLockdownRoom() const
{
	const UProgressManager* Progress = UCorvainHelperLibrary::GetProgressManager(this);
	// The enemy's room is looked up only once some room is known to be locked down.
	return Progress != nullptr && Progress->IsAnyRoomLockeddown() && Progress->IsRoomLockeddown(ARoomOverseer::GetActorRoomIndex(this, -1));
}

void AEnemyBase::MulticastGainLOS_Implementation(FVector PlayerPos, AActor* TargetPlayer)
{
	OnGainLOS(PlayerPos, TargetPlayer);
}

void AEnemyBase::MulticastLostLOS_Implementation()
{
	OnLostLOS();
}
