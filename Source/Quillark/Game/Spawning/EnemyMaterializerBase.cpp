/*
 * Runs an enemy portal: it waits for its trigger, spawns one actor of SpawnActorClass, tells its
 * listeners and destroys itself shortly after. BeginPlay arms either a random countdown or a
 * subscription to the room's enemy count, and both end in TimedMaterialize. From there
 * MaterializeActor checks class and authority, and SpawnMaterializedActor spawns directly or
 * through the room overseer. Tick only drives the visuals and the delayed destruction; the spawn
 * itself comes from the timer or the count event. SetupMaterializerSpawnInfo has to run before
 * BeginPlay for its trigger method to be the one that is armed.
 */
#include "Game/Spawning/EnemyMaterializerBase.h"

#include "Components/PointLightComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Character.h"
#include "Kismet/KismetMathLibrary.h"
#include "KZWParticleComponent.h"
#include "Materials/MaterialInterface.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyMaterializer, Log, All);

namespace
{
// The spawned actor rises above the portal's floor only where the room overseer places it.
constexpr float OverseerSpawnLift = 30.f;
// Seconds after BeginPlay before a portal listens to its room's enemy count.
constexpr float CountSubscriptionDelay = 5.f;
// SetTimer needs a positive rate, as a rate of zero clears the timer instead. The timers here do
// not loop, so the first delay passed with it sets the real wait; only a negative delay falls back
// to this rate.
constexpr float TimerRate = 0.01f;
constexpr float ForcedAggroSeconds = 2.f;

// An actor can still pass IsValid while its destruction is under way, for example when the world
// is torn down, so that state is tested as well. Null gives false.
bool IsLive(const UObject* Object)
{
	const AActor* Actor = Cast<AActor>(Object);
	return IsValid(Object) && (Actor == nullptr || !Actor->IsActorBeingDestroyed());
}
}

AEnemyMaterializerBase::AEnemyMaterializerBase()
{
	PrimaryActorTick.bCanEverTick = true;
	bReplicates = true;
	RoomTrackerComponent_cpp = CreateDefaultSubobject<URoomTrackerComponent>(TEXT("RoomTrackerComponent"));
	RootSceneComponent_cpp = CreateDefaultSubobject<USceneComponent>(TEXT("SceneRoot"));
	RootComponent = RootSceneComponent_cpp;
	CenterLocationComponent_cpp = CreateDefaultSubobject<USceneComponent>(TEXT("PortalCenterLocation"));
	CenterLocationComponent_cpp->SetupAttachment(RootSceneComponent_cpp);
	RoomLockDownComponent_cpp = CreateDefaultSubobject<URoomLockdownControlComponent>(TEXT("RoomLockdownComponent"));
	// Read again at spawn time and handed on to the enemy, so changing it on a portal changes how
	// its enemy locks the room down.
	RoomLockDownComponent_cpp->bAutoLockdown = true;
	SkeletalMesh_cpp = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("SkeletalMeshComponent"));
	SkeletalMesh_cpp->SetupAttachment(RootSceneComponent_cpp);
	KZWParticleComponent_cpp = CreateDefaultSubobject<UKZWParticleComponent>(TEXT("KZWComponent"));
	KZWParticleComponent_cpp->SetupAttachment(RootSceneComponent_cpp);
	MaterializerLight_cpp = CreateDefaultSubobject<UPointLightComponent>(TEXT("MaterializerLight"));
	MaterializerLight_cpp->SetupAttachment(RootSceneComponent_cpp);
	MaterializerLight_cpp->SetCastShadows(false);
	PortalMesh_cpp = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("PortalMesh"));
	PortalMesh_cpp->SetupAttachment(RootSceneComponent_cpp);
	DespawnComponent = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("DespawnComponent"));
}

// Spawned actors come through here and actors loaded with a level through PostLoad, so both
// refresh the preview.
void AEnemyMaterializerBase::PostActorCreated()
{
	Super::PostActorCreated();
	if (SpawnActorClass != nullptr)
	{
		UpdatePreviewMesh();
	}
}

void AEnemyMaterializerBase::PostLoad()
{
	Super::PostLoad();
	if (SpawnActorClass != nullptr)
	{
		UpdatePreviewMesh();
	}
}

void AEnemyMaterializerBase::BeginPlay()
{
	Super::BeginPlay();
	AEnemyManager* Manager = AEnemyManager::Get(this);
	if (IsLive(Manager))
	{
		Manager->RegisterMaterializer(this);
	}
	// Set here for every portal, replacing any configured value. The half second starts to run
	// down in Tick only once bHasMaterialized is set.
	DestroyDelay = 0.5f;
	UEffectContainerBlueprintLibrary::SpawnEffectContainer(IdleEffectContainer_cpp, this, true);
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	switch (MaterializeMethod)
	{
	case EMaterializeTriggerMethod::Timer:
		// With nobody in the room yet, the countdown is not rolled; the portal waits for a
		// player's room change to start it.
		if (!bOnlySpawnIfPlayerIsInRoom || ARoomOverseer::IsAnyPlayerInsideRoomVolume(this, GetRoomIndex()))
		{
			StartMaterializeTimer();
		}
		else if (UProgressManager* Progress = UProgressManager::Get(this); IsValid(Progress))
		{
			Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &AEnemyMaterializerBase::OnPlayerRoomChanged);
		}
		break;
	case EMaterializeTriggerMethod::RoomClearedPercentage:
		// These portals always fire at two enemies left, whatever was configured.
		EnemiesLeftToMaterialize = 2;
		[[fallthrough]];
	case EMaterializeTriggerMethod::AbsoluteEnemiesLeft:
		// The handle is shared with the countdown, which is possible because a portal arms only
		// one of the two. Subscribing reads no current count, so it takes a change after this
		// delay to fire the portal.
		World->GetTimerManager().SetTimer(MaterializeTimerHandle, this, &AEnemyMaterializerBase::SubscribeToRoomEnemyCount, TimerRate, false,
			CountSubscriptionDelay);
		break;
	}
}

void AEnemyMaterializerBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	AEnemyManager* Manager = AEnemyManager::Get(this);
	if (IsLive(Manager))
	{
		Manager->UnregisterMaterializer(this);
	}
}

// TimeLeftUntilMaterialize mirrors the timer for the visuals and triggers nothing. It is clamped
// after UpdateVisuals, so the last call of a countdown can receive a value slightly below zero.
void AEnemyMaterializerBase::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (TimeLeftUntilMaterialize > 0.f && MaterializeMethod == EMaterializeTriggerMethod::Timer)
	{
		TimeLeftUntilMaterialize -= DeltaSeconds;
		UpdateVisuals(DeltaSeconds, MaterializeDelay, TimeLeftUntilMaterialize);
		TimeLeftUntilMaterialize = FMath::Max(TimeLeftUntilMaterialize, 0.f);
	}
	else if (MaterializeMethod == EMaterializeTriggerMethod::RoomClearedPercentage)
	{
		// No countdown exists in this mode, so the visuals get the same fixed pair every tick.
		// AbsoluteEnemiesLeft makes no such call.
		UpdateVisuals(DeltaSeconds, 9999.f, 0.f);
	}
	// The delay lets the portal outlive its spawn briefly. With ticks of 0.2 seconds, 0.5 goes to
	// 0.3, 0.1 and then below zero, so the third tick destroys it.
	if (bHasMaterialized && DestroyDelay > 0.f)
	{
		DestroyDelay -= DeltaSeconds;
		if (DestroyDelay <= 0.f)
		{
			Destroy();
		}
	}
}

// Clients run the same timers and subscriptions but stop here, so the spawn happens on the server
// alone.
bool AEnemyMaterializerBase::CanMaterialize() const
{
	return SpawnActorClass != nullptr && HasAuthority();
}

// Looked up afresh on every call; -1 means the portal lies in no known room.
int32 AEnemyMaterializerBase::GetRoomIndex() const
{
	return ARoomOverseer::GetActorRoomIndex(this, -1);
}

void AEnemyMaterializerBase::MaterializeActor(FOnMaterializeCompleteSignature OnComplete)
{
	if (CanMaterialize())
	{
		SpawnMaterializedActor(OnComplete);
	}
}

// Timers and the count event have no completion callback to give, so an unbound one is passed;
// FinishMaterialization tolerates that.
void AEnemyMaterializerBase::TimedMaterialize()
{
	MaterializeActor(FOnMaterializeCompleteSignature());
}

// Compares the share of enemies remaining, not the share cleared: with a threshold of 30, 31
// returns and leaves the timer as it was, while 30 materializes and then clears it.
void AEnemyMaterializerBase::RoomPercentageMaterialize()
{
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	if (Enemies == nullptr || Enemies->GetPercentageOfEnemiesRemainingInRoom(GetRoomIndex(), false) > MaterializeRoomClearedPercentage)
	{
		return;
	}
	TimedMaterialize();
	if (UWorld* World = GetWorld(); World != nullptr && World->GetTimerManager().TimerExists(MaterializeTimerHandle))
	{
		World->GetTimerManager().ClearTimer(MaterializeTimerHandle);
	}
	MaterializeTimerHandle.Invalidate();
}

void AEnemyMaterializerBase::OnEnemyCountChanged(int32 RoomIndex, int32 NewEnemyCount)
{
	// Counts of other rooms are ignored. With EnemiesLeftToMaterialize at 2, counts of 4 and 3
	// return, and 2 or fewer fires, so a count that skips past 2 still works.
	if (RoomIndex != GetRoomIndex() || NewEnemyCount > EnemiesLeftToMaterialize)
	{
		return;
	}
	if (UMasterOverseer* Overseer = UMasterOverseer::Get(this))
	{
		// Unsubscribes before spawning, so a count change raised by the new enemy cannot enter
		// here again and spawn a second one.
		Overseer->OnRoomEnemyCountChanged.RemoveAll(this);
	}
	TimedMaterialize();
}

// A MaterializeDelay of zero stands for a countdown that has not been rolled yet.
void AEnemyMaterializerBase::OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	// Later room changes never restart a running countdown.
	if (NewRoomIndex == GetRoomIndex() && MaterializeDelay == 0.f)
	{
		StartMaterializeTimer();
	}
}

void AEnemyMaterializerBase::StartMaterializeTimer()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// R runs from 0 to 1 and picks a point between the two times: with a minimum of 2, a maximum
	// of 6 and R at 0.25, the delay is 3 seconds.
	const float R = static_cast<float>(FMath::Rand()) / 32767.f;
	MaterializeDelay = MaterializeMinTime + (MaterializeMaxTime - MaterializeMinTime) * R;
	World->GetTimerManager().SetTimer(MaterializeTimerHandle, this, &AEnemyMaterializerBase::TimedMaterialize, TimerRate, false, MaterializeDelay);
	// Starts the copy that Tick counts down for the visuals, with the same length as the timer.
	TimeLeftUntilMaterialize = MaterializeDelay;
}

void AEnemyMaterializerBase::SubscribeToRoomEnemyCount()
{
	if (UMasterOverseer* Overseer = UMasterOverseer::Get(this))
	{
		Overseer->OnRoomEnemyCountChanged.AddUniqueDynamic(this, &AEnemyMaterializerBase::OnEnemyCountChanged);
	}
}

// Without the flag the portal keeps the trigger settings it was configured with. BeginPlay chooses
// what to arm from MaterializeMethod once, so a method set later arms nothing.
void AEnemyMaterializerBase::SetupMaterializerSpawnInfo_Implementation(const FCategoryMaterializerSpawnInfo& SpawnInfo)
{
	if (!SpawnInfo.bUseMaterializerSpawnInfo)
	{
		return;
	}
	MaterializeMethod = SpawnInfo.MaterializeMethod;
	MaterializeMinTime = static_cast<float>(SpawnInfo.MinSpawnTime);
	MaterializeMaxTime = static_cast<float>(SpawnInfo.MaxSpawnTime);
	MaterializeRoomClearedPercentage = SpawnInfo.MaterializePercentage;
}

// Settles what both spawn paths need, then picks one by room: -1 spawns directly, any other index
// goes through the overseer. Callers check the spawn class beforehand through CanMaterialize.
void AEnemyMaterializerBase::SpawnMaterializedActor(const FOnMaterializeCompleteSignature& OnComplete)
{
	if (GetWorld() != nullptr && HasAuthority())
	{
		const FVector RootLocation = RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
		const FRotator Rotation = RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
		const int32 RoomIndex = GetRoomIndex();
		const bool bAutoLockdown = RoomLockDownComponent_cpp->bAutoLockdown;
		const bool bLockdownWhenPlayerSeen = RoomLockDownComponent_cpp->bLockdownWhenPlayerSeen;
		// A portal marked elite skips the roll; any other still has the global elite chance. The
		// outcome goes only to the spawned actor and is not written back to bIsEliteEnemy, which
		// the preview material follows.
		const bool bElite = bIsEliteEnemy || UKismetMathLibrary::RandomBoolWithWeight(UCorvainGameplayStatics::GetEliteEnemyProbability(this));
		AActor* Spawned = RoomIndex == -1
			? SpawnDirectly(RootLocation, Rotation, bElite, bAutoLockdown, bLockdownWhenPlayerSeen)
			: SpawnThroughRoomOverseer(RoomIndex, RootLocation + FVector(0.f, 0.f, OverseerSpawnLift), Rotation, bElite, bAutoLockdown,
				bLockdownWhenPlayerSeen);
		if (Spawned != nullptr)
		{
			FinishMaterialization(Spawned, OnComplete);
		}
		else
		{
			// The room loses this enemy: the portal still goes, as content expects.
			UE_LOG(LogEnemyMaterializer, Warning, TEXT("%s could not spawn its %s; the portal goes without it"), *GetName(),
				SpawnActorClass ? *SpawnActorClass->GetName() : TEXT("nothing"));
		}
	}
	// Set even when the spawn failed, because this flag is what lets Tick count down and remove
	// the portal.
	bHasMaterialized = true;
}

AActor* AEnemyMaterializerBase::SpawnDirectly(const FVector& RootLocation, const FRotator& Rotation, bool bElite, bool bAutoLockdown,
	bool bLockdownWhenPlayerSeen)
{
	FActorSpawnParameters Parameters;
	Parameters.Owner = this;
	Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	// Construction is deferred so that the elite state and lockdown component are in place before
	// FinishSpawning leads to the enemy's BeginPlay.
	Parameters.bDeferConstruction = true;
	const FTransform Lifted(Rotation, RootLocation + FVector(0.f, 0.f, OverseerSpawnLift));
	AActor* Spawned = GetWorld()->SpawnActor(SpawnActorClass, &Lifted, Parameters);
	if (Spawned == nullptr)
	{
		return nullptr;
	}
	// Actors that are not enemies are spawned as they are, with neither elite state nor lockdown.
	if (AEnemyBase* Enemy = Cast<AEnemyBase>(Spawned))
	{
		Enemy->SetElite(bElite);
		URoomLockdownControlComponent::AddWithSettings(Enemy, bAutoLockdown, bLockdownWhenPlayerSeen,
			RoomLockDownComponent_cpp->EnabledInBiomes);
	}
	// Finishes at the portal's own height: a root at 100 is first spawned at 130 and ends at 100.
	// The overseer path passes on the raised location instead.
	Spawned->FinishSpawning(FTransform(Rotation, RootLocation, FVector::OneVector));
	return Spawned;
}

AActor* AEnemyMaterializerBase::SpawnThroughRoomOverseer(int32 RoomIndex, const FVector& Location, const FRotator& Rotation, bool bElite,
	bool bAutoLockdown, bool bLockdownWhenPlayerSeen)
{
	const UProgressManager* Progress = UProgressManager::Get(this);
	// In a room already locked down the portal's own settings give way: the enemy takes part in
	// the lockdown at once instead of waiting to see a player.
	if (IsValid(Progress) && Progress->IsRoomLockeddown(RoomIndex))
	{
		bAutoLockdown = true;
		bLockdownWhenPlayerSeen = false;
	}
	FCategoryMaterializerSpawnInfo SpawnInfo;
	SpawnInfo.bUseMaterializerSpawnInfo = true;
	// Every portal carries its lockdown settings to the enemy it makes.
	SpawnInfo.bMaterializerHasLockdownComponent = true;
	SpawnInfo.bLockdownComponentIsAutoLockdown = bAutoLockdown;
	SpawnInfo.bLockdownComponentLocksdownWhenPlayerSeen = bLockdownWhenPlayerSeen;
	SpawnInfo.EnabledInBiomes = RoomLockDownComponent_cpp->EnabledInBiomes;
	// These fields describe the enemy being made, not this portal's trigger, so they hold fixed
	// values and the portal's own method and times are not copied.
	SpawnInfo.MaterializeMethod = EMaterializeTriggerMethod::Timer;
	SpawnInfo.MinSpawnTime = -1;
	SpawnInfo.MaxSpawnTime = -1;
	SpawnInfo.MaterializePercentage = 0.f;
	SpawnInfo.UnusedIndex = -1;
	SpawnInfo.UnusedCount = 0;
	// One identifier for every materialization through the overseer, with or without a manager.
	SpawnInfo.EnemyID = AEnemyManager::GetNewEnemyID(this);
	SpawnInfo.bElite = bElite;
	return ARoomOverseer::SpawnRoomActor(this, SpawnActorClass, Location, Rotation, SpawnInfo);
}

// The caller's callback runs first, then the class's own event, then the broadcast, so all of them
// see the actor before forced aggro and the effect are applied. The actor must not be null.
void AEnemyMaterializerBase::FinishMaterialization(AActor* SpawnedActor, const FOnMaterializeCompleteSignature& OnComplete)
{
	OnComplete.ExecuteIfBound(SpawnedActor);
	OnActorMaterialized(SpawnedActor);
	OnActorMaterializedComplete.Broadcast(SpawnedActor);
	if (IsValid(DespawnComponent))
	{
		// From here on the portal's removal is left to the countdown in Tick. The pointer is
		// cleared so that nothing uses the destroyed component.
		DespawnComponent->DestroyComponent();
		DespawnComponent = nullptr;
	}
	AEnemyBase* Enemy = Cast<AEnemyBase>(SpawnedActor);
	AEnemyControllerBase* Controller = Enemy ? Enemy->GetEnemyController() : nullptr;
	// Controller stays null for an actor that is not an enemy or has none yet, and only the aggro
	// is skipped then.
	if (bForceAggroOnEnemyWhenSpawned && Controller != nullptr)
	{
		// The nearest player is measured from the spawned actor, which may stand away from the
		// portal.
		const FVector From = SpawnedActor->GetRootComponent() ? SpawnedActor->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
		Controller->GetEnemyPerceptionComponent()->ForceAggroForTarget(UCorvainHelperLibrary::GetNearestPlayer(this, From), ForcedAggroSeconds);
	}
	UEffectContainerBlueprintLibrary::SpawnEffectContainer(MaterializeEffectContainer_cpp, SpawnedActor, false);
}

// Reads the class default object, so the preview needs no spawned enemy. A class that is not a
// character leaves the portal's look untouched.
void AEnemyMaterializerBase::UpdatePreviewMesh()
{
	const ACharacter* Default = SpawnActorClass ? Cast<ACharacter>(SpawnActorClass->GetDefaultObject()) : nullptr;
	if (!IsValid(Default) || Default->GetMesh() == nullptr)
	{
		return;
	}
	USkeletalMesh* Mesh = Default->GetMesh()->GetSkeletalMeshAsset();
	if (Mesh == nullptr)
	{
		// The default character may carry no mesh of its own; a mesh already set on the portal is
		// then kept.
		Mesh = SkeletalMesh_cpp->GetSkeletalMeshAsset();
	}
	if (Mesh != nullptr)
	{
		SkeletalMesh_cpp->SetSkeletalMesh(Mesh);
	}
	else
	{
		// A portal whose content shows the enemy as a static mesh hides the skeletal preview.
		TArray<UStaticMeshComponent*> StaticMeshes;
		GetComponents<UStaticMeshComponent>(StaticMeshes);
		// The portal's own mesh is excluded, since it is present on every portal and says nothing
		// about the enemy.
		UStaticMeshComponent* const* Other = StaticMeshes.FindByPredicate([this](const UStaticMeshComponent* Candidate) { return Candidate != PortalMesh_cpp; });
		if (Other == nullptr || (*Other)->GetStaticMesh() == nullptr)
		{
			// With nothing to show as a preview, the materials stay as they are too.
			return;
		}
		SkeletalMesh_cpp->SetVisibility(false, true);
	}
	if (!IsValid(MaterializerMaterial))
	{
		return;
	}
	// An elite portal without a valid elite material falls back to the ordinary one, so only the
	// ordinary material is required.
	UMaterialInterface* Material = bIsEliteEnemy && IsValid(MaterializerEliteMaterial) ? MaterializerEliteMaterial : MaterializerMaterial;
	// Covers the first three material slots; a mesh with more keeps its own materials in the rest.
	for (int32 Slot = 0; Slot < 3; ++Slot)
	{
		SkeletalMesh_cpp->SetMaterial(Slot, Material);
	}
	PortalMesh_cpp->SetMaterial(0, Material);
}

void AEnemyMaterializerBase::ShowDebugStatus()
{
	ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState == nullptr)
	{
		return;
	}
	const FString Location = (RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector).ToCompactString();
	FString Line;
	switch (MaterializeMethod)
	{
	case EMaterializeTriggerMethod::Timer:
		// T means a countdown has been rolled, and it stays T after the time has run out; F is a
		// timer portal still waiting for a player.
		Line = FString::Printf(TEXT("Materialize Timer %s, time remaining %.2f, Loc %s"), MaterializeDelay != 0.f ? TEXT("T") : TEXT("F"),
			TimeLeftUntilMaterialize, *Location);
		break;
	case EMaterializeTriggerMethod::AbsoluteEnemiesLeft:
		Line = FString::Printf(TEXT("Materialize AbsoluteEnemiesLeft, Loc %s"), *Location);
		break;
	case EMaterializeTriggerMethod::RoomClearedPercentage:
		Line = FString::Printf(TEXT("Materialize RoomClearedPercentage, Loc %s"), *Location);
		break;
	}
	GameState->PushDebugString(Line, 0.2f);
}
