/*
 * Owns the bullet records and lends them out from a pool filled once in BeginPlay. A spawn takes a
 * record from the free queue or, when that is empty, ends a lower-priority bullet and reuses its
 * record; ReturnToPool queues ended ones again. The shared references in the queue and the active
 * list do not own memory, so the pool array must stay in place while they exist. Streams come from
 * a second fixed pool, handed out by raw pointer. EndPlay runs the active bullets to their end
 * before it empties the lists and, last of all, the bullet pool.
 */
#include "Game/Bullets/BulletManager.h"

#include "AkComponent.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Engine/World.h"
#include "FluidImpulseRecorder.h"
#include "Game/Characters/CorvainCharacter.h"
#include "UObject/GarbageCollection.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Bullets/BulletStaticMesh.h"
#include "KZWManagerComponent.h"
#include "KZWParticleEventStream.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "VegetationDisplacementManagerComponent.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNReachableManager.h"

ABulletManager::ABulletManager()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	// Intensity, radius: a first guess content tunes per preset; NO_LIGHT stays dark.
	const float Presets[][2] = {{0.f, 0.f}, {2000.f, 300.f}, {5000.f, 600.f}, {2000.f, 300.f}, {5000.f, 600.f}, {3500.f, 450.f}, {8000.f, 800.f}};
	for (const auto& Preset : Presets)
	{
		FBulletLightSettings& Settings = LightsPreset.AddDefaulted_GetRef();
		Settings.Intesity = Preset[0];
		Settings.AttenuationRadius = Preset[1];
	}
}

ABulletManager* ABulletManager::Get(const UObject* WorldContextObject)
{
	return Cast<ABulletManager>(UZRNGameBlueprintLibrary::GetReachableActorByClass(WorldContextObject, ABulletManager::StaticClass(), false, FString()));
}

void ABulletManager::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	// The bullets' actor lists are plain arrays: reporting them lets the collector clear an
	// actor that was destroyed instead of leaving a dangling pointer.
	ABulletManager* This = static_cast<ABulletManager*>(InThis);
	for (FBulletInstance& Bullet : This->BulletPool)
	{
		Collector.AddReferencedObjects(Bullet.DamagedActors, This);
		Collector.AddReferencedObjects(Bullet.KilledCharacters, This);
		Collector.AddReferencedObjects(Bullet.UpdateHitActors, This);
	}
	Collector.AddReferencedObjects(This->ExplosionDamagedActors, This);
	for (FBulletStream& Stream : This->StreamPool)
	{
		// A spawner the stream does not own is not reported, so this manager does not keep it
		// alive.
		if (Stream.bOwnsSpawner)
		{
			Collector.AddReferencedObject(Stream.Spawner, This);
		}
	}
}

void ABulletManager::BeginPlay()
{
	Super::BeginPlay();
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Register(ABulletManager::StaticClass(), this);
	}
	if (UKZWManagerComponent* Particles = UKZWManagerComponent::TryGetInstance(this))
	{
		// Particles are processed after the bullets wrote their arguments.
		Particles->AddTickPrerequisiteActor(this);
	}
	// The references made below point straight at the elements, so the array must never grow or
	// shrink while they are in use.
	BulletPool.Reserve(PoolSize);
	for (int32 Index = 0; Index < PoolSize; ++Index)
	{
		BulletPool.Emplace();
	}
	FreeBullets.Empty();
	ActiveBullets.Reserve(PoolSize);
	EnemyMeshBullets.Reserve(PoolSize);
	// The last record goes in first, so the first one handed out is the last of the pool.
	for (int32 Index = PoolSize - 1; Index >= 0; --Index)
	{
		// The deleter does nothing because the array owns the record. The shared reference is
		// there for its count, which lets weak handles find out that a record is gone.
		FreeBullets.Enqueue(FBulletRef(MakeShareable(&BulletPool[Index], [](FBulletInstance*) {})));
	}
	CreatePresentationPools();
	// The streams are sized before their addresses are taken below; resizing later would leave
	// those pointers dangling.
	StreamPool.SetNum(MaxStreams);
	ActiveStreams.Reserve(MaxStreams);
	FreeStreams.Reserve(MaxStreams);
	for (FBulletStream& Stream : StreamPool)
	{
		FreeStreams.Add(&Stream);
	}
	AudioManager = AAudioManager::Get(this);
}

FBulletStream* ABulletManager::SpawnBulletStream(const FBulletStreamRequest& Request, const FVector& Location, const FRotator& Rotation,
	const FVector& Direction, const FBulletPatternModifier& Modifier)
{
	// Unlike bullets, streams never push each other out: when all are in use the caller gets null.
	if (FreeStreams.Num() == 0)
	{
		return nullptr;
	}
	FBulletStream* Stream = FreeStreams.Pop(false);
	Stream->Init(Request, Location, Rotation, Direction, Modifier, this);
	ActiveStreams.Add(Stream);
	return Stream;
}

void ABulletManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Unregister(ABulletManager::StaticClass(), this);
	}
	RefreshFrameServices();
	// The count is read again on each pass, so a bullet appended while another one ends is ended
	// too.
	for (int32 Index = 0; Index < ActiveBullets.Num(); ++Index)
	{
		// A kill may spawn or destroy actors, so the entry is held, not referenced.
		const FBulletRef Held = ActiveBullets[Index];
		ForceEnd(*Held);
	}
	ActiveBullets.Empty();
	FreeBullets.Empty();
	ActiveStreams.Empty();
	FreeStreams.Empty();
	StreamPool.Empty();
	QuadTable.Empty();
	LeaderCounts.Empty();
	DistanceBuckets.Empty();
	BulletsLights.Empty();
	FreeBulletsLight.Empty();
	for (UAkComponent* Sound : BulletsTravelSound)
	{
		// A component may already be destroyed or unregistered by the time play ends, so both are
		// checked.
		if (IsValid(Sound) && Sound->IsRegistered())
		{
			Sound->UnregisterComponent();
		}
	}
	BulletsTravelSound.Empty();
	FreeBulletsTravelSound.Empty();
	PendingFreeBulletsTravelSound.Empty();
	EnemyMeshBullets.Empty();
	RaycastQuota.Empty();
	AudioCullQuota.Empty();
	TravelSoundQuota.Empty();
	LightQuota.Empty();
	// Every shared reference is gone, so every handle of these records is now invalid.
	BulletPool.Empty();
	Super::EndPlay(EndPlayReason);
}

void ABulletManager::ForceEnd(FBulletInstance& Bullet)
{
	// A bullet that is already dying keeps its kill reason, direction and location, and goes
	// straight to the final updates.
	if (!Bullet.IsDying())
	{
		Bullet.KillReason = static_cast<uint8>(EBulletKillReason::Forced);
		Bullet.KillDirection = Bullet.Direction;
		Bullet.KillLocation = Bullet.Position;
		Bullet.Flags |= FBulletInstance::Flag_Dying;
		Bullet.DamagedActors.Reset();
		RemoveEnemyMeshBullet(&Bullet);
		RaycastQuota.Leave(Bullet.LastRaycastFrame);
	}
	const FBulletInstance::FSubStep Step = MakeSubStep(ReclaimStep, true, false);
	// Steps the bullet until it is no longer alive, all within this call. It relies on Update
	// finishing a dying bullet in a finite number of steps; a state that never ends would hang
	// here.
	while (Bullet.IsAlive())
	{
		Bullet.Update(Step, true);
	}
	ReleaseLight(Bullet);
	ReleaseTravelSound(Bullet);
	Bullet.MeshIndex = INDEX_NONE;
}

uint32 ABulletManager::GetCurrentFrame() const
{
	return static_cast<uint32>(GFrameCounter);
}

void ABulletManager::RefreshFrameServices()
{
	ParticleStream = FKZWParticleEventStream::GetGlobal(this);
	// Clearing the recorder makes the next GetFrameFluidRecorder call look it up afresh, while VDM
	// is kept for as long as it is valid.
	FrameFluidRecorder = nullptr;
	if (!IsValid(VDM))
	{
		VDM = UVegetationDisplacementManagerComponent::TryGetInstance(this);
	}
}

UFluidImpulseRecorder* ABulletManager::GetFrameFluidRecorder()
{
	// A failed lookup is not remembered, so each call searches again until a recorder is found.
	if (FrameFluidRecorder == nullptr)
	{
		FrameFluidRecorder = UFluidImpulseRecorder::Get(this);
	}
	return FrameFluidRecorder;
}

FBulletInstance::FBulletID ABulletManager::SpawnBullet(const FBulletSpawnData& Data, const FVector& Location, const FRotator& Rotation,
	const FVector& Direction)
{
	const FBulletRef Record = TakeRecord(Data);
	return Record.IsValid() ? StartBullet(Record, Data, Location, Rotation, Direction) : FBulletInstance::FBulletID();
}

FBulletInstance::FBulletID ABulletManager::SpawnBullet(const FBulletSpawnData& Data, const FVector& Location, const FQuat& Rotation)
{
	const FBulletRef Record = TakeRecord(Data);
	// This overload has no separate direction: the bullet flies along the rotation's forward axis.
	return Record.IsValid() ? StartBullet(Record, Data, Location, Rotation.Rotator(), Rotation.GetForwardVector()) : FBulletInstance::FBulletID();
}

ABulletManager::FBulletRef ABulletManager::TakeRecord(const FBulletSpawnData& Data)
{
	FBulletRef Record;
	if (FreeBullets.Dequeue(Record))
	{
		// Only a record from the queue is added. A reclaimed victim never left ActiveBullets, so
		// adding it would list it twice; it also keeps its old place in the order.
		ActiveBullets.Add(Record);
		return Record;
	}
	Record = TakeVictim(Data);
	if (Record.IsValid())
	{
		ReclaimVictim(*Record);
	}
	return Record;
}

FBulletInstance::FBulletID ABulletManager::StartBullet(const FBulletRef& Record, const FBulletSpawnData& Data, const FVector& Location, const FRotator& Rotation,
	const FVector& Direction)
{
	FBulletInstance& Bullet = *Record;
	// Init receives a handle that carries the firing event, while the caller gets one made from
	// the record alone.
	const FBulletInstance::FBulletID Handle(Record, Data.FiringEventId);
	Bullet.Init(Data, Location, Rotation, Direction, Handle, this);
	Bullet.AudioFlags = 0;
	Bullet.DistanceBucket = INDEX_NONE;
	if (Data.StaticMesh)
	{
		// Mesh settings are read from the class's default object, so no instance is created.
		AssignBulletMesh(Bullet, Data.StaticMesh->GetDefaultObject<UBulletStaticMesh>());
	}
	const uint32 Frame = GetCurrentFrame();
	RaycastQuota.Register(Frame);
	AudioCullQuota.Register(Frame);
	TravelSoundQuota.Register(Frame);
	LightQuota.Register(Frame);
	return FBulletInstance::FBulletID(Record);
}

void ABulletManager::SpawnBulletFromData(ABulletManager* Manager, const FBulletSpawnData& Data, const FVector& Location, const FRotator& Rotation,
	const FVector& Direction, FBulletInstance::FBulletID& OutBullet)
{
	// A null or dying manager yields an empty handle rather than a failure.
	OutBullet = IsValid(Manager) ? Manager->SpawnBullet(Data, Location, Rotation, Direction) : FBulletInstance::FBulletID();
}

ABulletManager::FBulletRef ABulletManager::TakeVictim(const FBulletSpawnData& Data)
{
	// Only a bullet that is heard may push another out; the first lower one in spawn order goes.
	if (Data.Priority == 0 || !Data.TravelStartSfx || ActiveBullets.Num() == 0)
	{
		return FBulletRef();
	}
	for (const FBulletRef& Candidate : ActiveBullets)
	{
		// Equal priority is not enough. A spawn of priority 2 against active bullets of 2, 1 and 0
		// takes the 1, since the search stops at the first match and does not look for the lowest.
		if (Candidate->SpawnData.Priority < Data.Priority)
		{
			return Candidate;
		}
	}
	return FBulletRef();
}

void ABulletManager::ReclaimVictim(FBulletInstance& Victim)
{
	// Kill is handed ParticleStream below, and a spawn can come at a time when the cached one is
	// out of date.
	RefreshFrameServices();
	const FBulletInstance::FSubStep Step = MakeSubStep(ReclaimStep, true, false);
	Victim.Kill(EBulletKillReason::Forced, Step.World, ParticleStream, Victim.Position, Victim.Direction);
	// The old bullet has to be finished completely here, because StartBullet calls Init on this
	// same record right afterwards.
	while (Victim.IsAlive())
	{
		Victim.Update(Step, true);
	}
	ReleaseLight(Victim);
	ReleaseTravelSound(Victim);
	Victim.MeshIndex = INDEX_NONE;
}

void ABulletManager::ReturnToPool(int32 ActiveIndex)
{
	// A copy, not a reference: RemoveAt destroys the array's own entry, and the record is still
	// needed after that.
	const FBulletRef Held = ActiveBullets[ActiveIndex];
	ReleaseLight(*Held);
	ReleaseTravelSound(*Held);
	Held->MeshIndex = INDEX_NONE;
	// Later entries shift down by one, which keeps the order TakeVictim searches in. A loop that
	// returns bullets while walking the list must not skip the entry that moved into this index.
	ActiveBullets.RemoveAt(ActiveIndex);
	FreeBullets.Enqueue(Held);
	Held->AudioFlags = 0;
	Held->DistanceBucket = INDEX_NONE;
}

void ABulletManager::RemoveEnemyMeshBullet(FBulletInstance* Bullet)
{
	EnemyMeshBullets.Remove(Bullet);
}

void ABulletManager::ExpireWhere(bool bDisableExplode, TFunctionRef<bool(const FBulletInstance&)> Predicate)
{
	for (int32 Index = 0; Index < ActiveBullets.Num(); ++Index)
	{
		FBulletInstance& Bullet = *ActiveBullets[Index];
		if (Bullet.IsAlive() && Predicate(Bullet))
		{
			// The bullet is only marked; it stays in ActiveBullets, so the list does not change
			// through this function itself.
			Bullet.MarkToExpire(bDisableExplode);
		}
	}
}

void ABulletManager::ExpireBullet(FSpawnerBulletInstance BulletInstance, bool bDisableExplode)
{
	// The handle may outlive its bullet, so both a missing record and one that is no longer alive
	// are ignored.
	FBulletInstance* Bullet = BulletInstance.Bullet.Get();
	if (Bullet && Bullet->IsAlive())
	{
		Bullet->MarkToExpire(bDisableExplode);
	}
}

void ABulletManager::ExpireAllBulletsWithDamageMask(int32 DamageTarget, bool bDisableExplode)
{
	// Only the low eight bits count: 0x101 selects the same bullets as 0x01, and 0x100 selects
	// none.
	const uint8 Mask = static_cast<uint8>(DamageTarget & 0xFF);
	ExpireWhere(bDisableExplode, [Mask](const FBulletInstance& Bullet) { return (Bullet.SpawnData.DamageTarget & Mask) != 0; });
}

void ABulletManager::ExpireAllBulletsWithInstigator(AActor* InInstigator, bool bDisableExplode)
{
	// Passing null matches the bullets whose instigator resolves to null.
	ExpireWhere(bDisableExplode, [InInstigator](const FBulletInstance& Bullet) { return Bullet.SpawnData.InstigatorActor.Get() == InInstigator; });
}

void ABulletManager::ExpireAllBulletsWithOwner(AActor* InOwner, bool bDisableExplode)
{
	ExpireWhere(bDisableExplode, [InOwner](const FBulletInstance& Bullet) { return Bullet.SpawnData.Source.Get() == InOwner; });
}

bool ABulletManager::GetBulletParams(FSpawnerBulletInstance BulletInstance, FBulletSpawnData& Params)
{
	const FBulletInstance* Bullet = BulletInstance.Bullet.Get();
	if (!Bullet || !Bullet->IsAlive())
	{
		return false;
	}
	// Copies the live data, including what changed in flight, such as homing that UpdateTracking
	// has disabled. On failure Params is left as it was.
	Params = Bullet->SpawnData;
	return true;
}

void ABulletManager::OverrideLightsQuotasForThisFrame(int32 Quota)
{
	LightsQuotaOverride = Quota;
}

// The bullet's own table wins over the shared ones. The result may be null, and it points into a
// map, so it must not be kept once that map changes or the bullet's record is reused.
const FBulletDataPerMaterial* ABulletManager::GetPerMaterialData(const FBulletInstance& Bullet, const UPhysicalMaterial* PhysMaterial) const
{
	const uint8 Surface = static_cast<uint8>(UPhysicalMaterial::DetermineSurfaceType(PhysMaterial));
	if (const FBulletDataPerMaterial* Own = Bullet.SpawnData.PerMaterialData.Find(Surface))
	{
		return Own;
	}
	const ACorvainCharacter* Instigator = Cast<ACorvainCharacter>(Bullet.SpawnData.InstigatorActor.Get());
	// An instigator that is gone or is not an ACorvainCharacter falls to the enemy table.
	const TMap<uint8, FBulletDataPerMaterial>& Table = Instigator && Instigator->IsPlayer() ? PlayerBulletDataPerMaterial : EnemyBulletDataPerMaterial;
	return Table.Find(Surface);
}
