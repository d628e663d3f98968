/*
 * Spawns, flies, ages and retires pooled bullets. Init refills a record in place; UpdateLive then
 * hands each live record to UpdateFlight once per sub-step, which follows, steers, moves, tests
 * expiry and sweeps before it sends the particle and adds to the age. Age and Flags carry the
 * state between these steps: age 0 marks a bullet that has not flown yet, and the dying flag leads
 * a killed one to Release in a later frame. Init has to run first, since it sets the alive flag
 * that the updates test.
 */
#include "Game/Bullets/BulletInstance.h"

#include "Components/SceneComponent.h"

#include <cmath>
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "FluidImpulseRecorder.h"
#include "Game/Bullets/BulletFluidData.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletSpawnDataReceiver.h"
#include "Game/Bullets/SpawnerBulletInstance.h"
#include "KZWParticleEventStream.h"
#include "Pool/ZRNPoolManager.h"
#include "VegetationDisplacementManagerComponent.h"
#include "ZRNGameBlueprintLibrary.h"

namespace
{
	// Bullets older than this end even while locked on.
	constexpr float BulletLockedOnMaxAge = 30.f;
	const FName BulletArgPos(TEXT("pos"));
	const FName BulletArgVel(TEXT("vel"));
	const FName BulletArgRadius(TEXT("radius"));
	const FName BulletArgColor(TEXT("color"));
	const FName BulletArgInit(TEXT("init"));
	const FName BulletArgRandomSeed(TEXT("random_seed"));
	const FName BulletArgPhase(TEXT("phase"));
	const FName BulletArgPierceCount(TEXT("pierce_count"));
	const FName BulletEnemyMeshProfile(TEXT("EnemyMesh"));

	bool IsChannelIgnoredByEnemyMesh(uint8 Channel)
	{
		// Overlap counts as a response here just as Block does; only an ignored channel keeps a
		// bullet out of the manager's enemy mesh list.
		return UCorvainHelperLibrary::GetCollisionResponseToChannelFromProfile(BulletEnemyMeshProfile, Channel) == ECR_Ignore;
	}
}

FBulletInstance::FBulletID::FBulletID(const TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>& Shared)
	: FBulletID(Shared, Shared.IsValid() ? Shared->SpawnData.FiringEventId : 0)
{
}

FBulletInstance::FBulletID::FBulletID(const TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>& Shared, int32 InID)
	: ID(InID)
	, Instance(Shared)
	, Record(Shared.Get())
{
}

bool FBulletInstance::FBulletID::IsValid() const
{
	return Get() != nullptr;
}

FBulletInstance::FBulletInstance()
{
	// Init does not touch the light settings, so these values outlast a reuse of the record until
	// something else writes them.
	LightSettings.IntensityUnits = 1;
	LightSettings.IndirectLightingIntensity = 3.f;
	LightSettings.LightFalloffExponent = 8.f;
}

FVector FBulletInstance::SafeUnit(const FVector& Vector)
{
	// A vector whose squared length is below the tolerance gives the zero vector, so callers get
	// no direction rather than a division by zero.
	return Vector.GetSafeNormal(1e-8f);
}

FQuat FBulletInstance::OrientationOf(const FVector& Vector)
{
	const float Flat = FMath::Sqrt(Vector.X * Vector.X + Vector.Y * Vector.Y);
	const float Length = FMath::Sqrt(Flat * Flat + Vector.Z * Vector.Z);
	// A vertical vector has no flat part and takes yaw 0; a zero vector also takes pitch 0 and
	// ends as the identity. For (0, 1, 0), CosYaw is 0 and CosPitch 1, which gives (0, 0, 0.707,
	// 0.707), a yaw of 90 degrees.
	const float CosYaw = Flat > 0.f ? Vector.X / Flat : 1.f;
	const float CosPitch = Length > 0.f ? Flat / Length : 1.f;
	// Half angles from the cosines; the signs follow those of the sines, as an arc tangent's do.
	const float CY = FMath::Sqrt(FMath::Max(0.5f * (1.f + CosYaw), 0.f));
	const float SY = std::copysign(FMath::Sqrt(FMath::Max(0.5f * (1.f - CosYaw), 0.f)), Vector.Y);
	const float CP = FMath::Sqrt(FMath::Max(0.5f * (1.f + CosPitch), 0.f));
	const float SP = std::copysign(FMath::Sqrt(FMath::Max(0.5f * (1.f - CosPitch), 0.f)), Vector.Z);
	return FQuat(SP * SY, -SP * CY, CP * SY, CP * CY);
}

bool FBulletInstance::IsExplosive() const
{
	// An explosion flag alone is not enough: one of the two radii must be above 0. CheckExpiry
	// asks this to choose between shrinking out and ending at once.
	return (SpawnData.bExplodeOnExpire || SpawnData.bExplodeOnDeath) && (SpawnData.DamageRadius > 0.f || SpawnData.ExplosionDamageRadius > 0.f);
}

void FBulletInstance::Init(const FBulletSpawnData& Data, const FVector& Location, const FRotator& Rotation, const FVector& InDirection,
	const FBulletID& Handle, ABulletManager* InManager)
{
	AttachedBulletId = FBulletID();
	AttachObject.Reset();
	BulletActor.Reset();
	bTimeCorrectedStep = false;
	Position = Location;
	PreviousPosition = Location;
	Velocity = InDirection * Data.Speed;
	Acceleration = InDirection * Data.Acceleration;
	Direction = InDirection;
	PreviousDirection = InDirection;
	FramePosition = Location;
	SpawnLocation = Location;
	SpawnRotation = Rotation;
	OwnerStream = nullptr;
	PierceCount = 0;
	SpawnData = Data;
	// Without a range, expiry tests Age >= MaxLifeTime, so a lifetime of 0 or less would end the
	// bullet at its first check; it gets 60 seconds instead.
	if (SpawnData.MaxLifeTime <= 0.f)
	{
		SpawnData.MaxLifeTime = 60.f;
	}
	const uint32 Frame = static_cast<uint32>(GFrameCounter);
	LastRaycastFrame = Frame;
	AudioCullFrame = Frame;
	TravelSoundFrame = Frame;
	LightFrame = Frame;
	LastRaycastPosition = Location;
	LastFluidPosition = Location;
	TraceHandle.Invalidate();
	SecondaryTraceHandle.Invalidate();
	MeshIndex = INDEX_NONE;
	// Drawn once per record: 0 means not drawn yet, and later bullets in the same record keep the
	// seed.
	if (RandomSeed == 0)
	{
		RandomSeed = static_cast<uint32>(UCorvainHelperLibrary::GetFullRandomInt());
	}
	Age = 0.f;
	// Assigned as a whole, not merged, so that no bit of the previous bullet survives. A leftover
	// Flag_ParticleSpawned would keep UpdateParticle from spawning the new particle.
	Flags = Flag_Alive | Flag_InitVisual | Flag_SpawnedThisFrame | (SpawnData.bIsLockedOn ? Flag_LockedOn : 0);
	KillReason = static_cast<uint8>(EBulletKillReason::None);
	SecondFlags = SpawnData.TargetTrackingConeAngle > 0.f ? Second_ConeWait : 0;
	// Release gives back only a handle whose particle was spawned, so a reused record may still
	// hold an unused one; allocating again would lose it.
	if (!SpawnData.BulletPfx.IsNone() && ParticleHandle == 0)
	{
		if (FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(InManager))
		{
			ParticleHandle = Stream->AllocTracked(InManager);
		}
	}
	DamagedActors.Reset();
	UpdateHitActors.Reset();
	KilledCharacters.Reset();
	PendingChanges.Reset();
	KillLocation = FVector::ZeroVector;
	CurrentSizeMultiplier = 1.f;
	CurrentDamageMultiplier = 1.f;
	// A bullet without fluid data pushes none, whatever the record's previous bullet pushed.
	const UBulletFluidData* Fluid = SpawnData.FluidData ? SpawnData.FluidData->GetDefaultObject<UBulletFluidData>() : nullptr;
	FluidRadius = Fluid ? Fluid->Radius : 0.f;
	FluidStrength = Fluid ? Fluid->Strength : 0.f;
	FluidDelay = Fluid ? Fluid->Delay : 0.f;
	Manager = InManager;
	// Needs the manager, spawn data, position and direction set above, as it reads all four from
	// the record.
	SpawnBulletActor(Handle);
	if (SpawnData.AttachedToParentStrength > 0.f)
	{
		AttachObject = SpawnData.Source;
		AttachStrength = SpawnData.AttachedToParentStrength;
		if (AActor* Parent = SpawnData.Source.Get(); Parent && InManager)
		{
			InManager->FindOrAddTrackedActor(Parent);
		}
		if (SpawnData.AttachedToParentFadeTime > 0.f)
		{
			// Queued after PendingChanges was reset, or it would be wiped with the old bullet's
			// changes. The duration is the sum of both times: 2 seconds attached and 1 second of
			// fade queue one change of 3 seconds towards 0.
			QueueChange(EBulletChangeType::AttachStrength, FVector(AttachStrength, 0.f, 0.f), FVector::ZeroVector,
				SpawnData.AttachedToParentTime + SpawnData.AttachedToParentFadeTime);
		}
		else
		{
			AttachStrength = 0.f;
		}
	}
	else
	{
		AttachStrength = 0.f;
	}
	if (InManager && !IsChannelIgnoredByEnemyMesh(SpawnData.CollisionChannel))
	{
		InManager->EnemyMeshBullets.Add(this);
	}
	DistanceBucket = INDEX_NONE;
	DistanceBucketIndex = INDEX_NONE;
}

void FBulletInstance::SpawnBulletActor(const FBulletID& Handle)
{
	ABulletManager* Owner = Manager.Get();
	UClass* ActorClass = SpawnData.BulletActor.Get();
	if (!Owner || !IsValid(ActorClass))
	{
		return;
	}
	const FTransform Transform(Direction.ToOrientationQuat(), Position, FVector(1.f, 1.f, 1.f));
	AActor* Spawned = UZRNGameBlueprintLibrary::SpawnActorPooled(Owner, ActorClass, Transform, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, Owner, nullptr);
	BulletActor = Spawned;
	// Only actors whose class implements the receiver interface are told about their bullet; for
	// the others the transform is all they get.
	if (Spawned && Spawned->GetClass()->ImplementsInterface(UBulletSpawnDataReceiver::StaticClass()))
	{
		IBulletSpawnDataReceiver::Execute_SetBulletSpawnData(Spawned, SpawnData);
		FBulletID ActorHandle = Handle;
		// A handle is valid only while its id equals the record's firing event id, so the actor's
		// copy takes that id whatever the caller's handle carried.
		ActorHandle.ID = SpawnData.FiringEventId;
		IBulletSpawnDataReceiver::Execute_SetBulletInstance(Spawned, FSpawnerBulletInstance(ActorHandle));
	}
}

bool FBulletInstance::KeepsDamagedActors(EBulletKillReason Reason)
{
	return Reason == EBulletKillReason::Damage || Reason == EBulletKillReason::EnvironmentCollision || Reason == EBulletKillReason::OtherCollision;
}

// Works through CheckExpiry: clearing the range selects its lifetime test, which Age then meets at
// once. A locked-on bullet skips that test, so it flies on until the lock drops or it passes the
// age limit.
void FBulletInstance::MarkToExpire(bool bDisableExplode)
{
	SpawnData.MaxLifeTime = Age;
	SpawnData.MaxDistance = 0.f;
	if (bDisableExplode)
	{
		SpawnData.bExplodeOnExpire = false;
		SpawnData.bExplodeOnDeath = false;
	}
}

void FBulletInstance::Update(const FSubStep& Step, bool bFirstUpdate)
{
	UpdateFlight(Step, bFirstUpdate);
}

void FBulletInstance::UpdateLive(const TArray<TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>>& Bullets, const FSubStep& Step, bool bFirstSubStep)
{
	// Damage, kills and scripts may spawn bullets (appended behind) while this runs: by index,
	// through the pool record, which never moves.
	for (int32 Index = Bullets.Num() - 1; Index >= 0; --Index)
	{
		FBulletInstance* Bullet = Bullets[Index].Get();
		if (Bullet->IsAlive())
		{
			// A bullet added between two sub-steps still has age 0 and gets its first-update work
			// now, although the frame's first sub-step is over.
			Bullet->UpdateFlight(Step, bFirstSubStep || Bullet->Age == 0.f);
		}
	}
}

// The order matters: leftovers of the last update are cleared first, dying bullets branch off
// next, and only then do following, flight, fluid and visuals run. Flags that depend on age 0 are
// set before FinishUpdate raises the age.
FORCEINLINE void FBulletInstance::UpdateFlight(const FSubStep& Step, bool bFirstUpdate)
{
	// The step's fields are read where they are used: copied for every bullet up front, they would
	// cost a store and a load each.
	if (!IsAlive())
	{
		return;
	}
	if (bFirstUpdate)
	{
		Flags &= ~Flag_DamagedThisFrame;
	}
	// The lists are empty for most bullets: asked first, their line is only read, never written.
	if (KilledCharacters.Num() > 0)
	{
		KilledCharacters.Reset();
	}
	if (UpdateHitActors.Num() > 0)
	{
		UpdateHitActors.Reset();
	}
	SecondFlags &= ~Second_Bounced;
	if (IsDying())
	{
		// A bullet killed in a later frame has lost its spawn flag by now and is released here, at
		// the next frame's first update. One that still has the flag stays for another frame.
		if (bFirstUpdate && (Flags & Flag_SpawnedThisFrame) == 0)
		{
			Release(Step.Stream);
			return;
		}
		if (bFirstUpdate)
		{
			// Killed in its spawn frame: shown once before it is released.
			Flags = Age == 0.f ? (Flags | Flag_SpawnedThisFrame) : (Flags & ~Flag_SpawnedThisFrame);
			Flags &= ~Flag_VisualSent;
		}
		FinishUpdate(Step.DeltaTime, Step.bLast, Step.Stream);
		return;
	}
	if (AttachStrength > 0.f && Step.DeltaTime > 0.f)
	{
		FollowMainBullet(Step.DeltaTime);
	}
	if (bFirstUpdate)
	{
		// Stored before the parent's motion and the flight are applied, as UpdateLastSubStep uses
		// it as the start of the frame's vegetation capsule.
		FramePosition = Position;
		if (AttachStrength > 0.f && Step.Manager && AttachObject.IsValid())
		{
			FollowParent(*Step.Manager);
		}
	}
	// At age 0 the bullet does not move, so its first update shows it at its spawn point.
	if (Age > 0.f)
	{
		if (!AdvanceFlight(Step))
		{
			// The bullet was killed during flight; the rest of the step is skipped and its age
			// stays as it was.
			return;
		}
	}
	if (FluidDelay > 0.f)
	{
		FluidDelay -= Step.DeltaTime;
	}
	if (Step.bLast)
	{
		UpdateLastSubStep(Step);
	}
	if (bFirstUpdate)
	{
		Flags = Age == 0.f ? (Flags | Flag_SpawnedThisFrame) : (Flags & ~Flag_SpawnedThisFrame);
		// Has to precede FinishUpdate, because UpdateParticle returns early while the visual
		// counts as sent. This allows one set of particle arguments per frame.
		Flags &= ~Flag_VisualSent;
	}
	FinishUpdate(Step.DeltaTime, Step.bLast, Step.Stream);
}

// The private steps of a bullet's update are built into it: every live bullet runs them each
// sub-step, and their calls cost as much as a plain flight's arithmetic.
FORCEINLINE bool FBulletInstance::AdvanceFlight(const FSubStep& Step)
{
	const float DeltaTime = Step.DeltaTime;
	const EBulletTargetTrackingMode Mode = SpawnData.TargetTrackingMode;
	// The players' window includes its start and excludes its end: from 1 to 3 seconds, age 1
	// tracks and age 3 does not. TrackForever has a start but no end.
	const bool bWindowOpen = (Mode == EBulletTargetTrackingMode::TrackPlayers && SpawnData.TargetTrackingStartTime <= Age && Age < SpawnData.TargetTrackingEndTime)
		|| (Mode == EBulletTargetTrackingMode::TrackForever && Age >= SpawnData.TargetTrackingStartTime);
	if (bWindowOpen && SpawnData.TrackingTarget.IsValid())
	{
		UpdateTracking(DeltaTime, SpawnData.TrackingAxisMultiplier);
	}
	// Uses the age and position from before this step's move, so a modifier over distance lags the
	// new position by one step.
	ApplySizeAndDamageModifiers();
	// Most bullets have no timed change pending: the call would find nothing to play.
	if (PendingChanges.Num() > 0)
	{
		UpdatePendingChanges(DeltaTime);
	}
	Move(DeltaTime, SpawnData.Gravity);
	// Checked after the move, so the cap shapes the next step, not this one. The bullet's own
	// acceleration is dropped for good, while gravity keeps acting and is capped again each time.
	if (SpawnData.MaxSpeed > 0.f && Velocity.SizeSquared() > FMath::Square(SpawnData.MaxSpeed))
	{
		Acceleration = FVector::ZeroVector;
		Velocity = Velocity.GetSafeNormal() * SpawnData.MaxSpeed;
	}
	if (IsLockedOn())
	{
		const USceneComponent* Target = SpawnData.TrackingTarget.Get();
		// The lock ends when the target is gone or no longer ahead: a bullet at x 110 flying along
		// +x towards a target at x 100 gives -10. Tested before expiry, so range and lifetime
		// count again in this same step.
		if (!Target || ((Target->GetComponentLocation() - Position) | Direction) <= 0.f)
		{
			Flags &= ~Flag_LockedOn;
		}
	}
	if (!CheckExpiry(Step.World, Step.Stream))
	{
		return false;
	}
	if (!IsGhost() && IsSweepDue(Step))
	{
		Sweep(Step);
	}
	return true;
}

FORCEINLINE bool FBulletInstance::CheckExpiry(UWorld* World, FKZWParticleEventStream* Stream)
{
	bool bExpired = false;
	if (!IsLockedOn() && SpawnData.MaxDistance > 0.f)
	{
		// Measures the straight line from the spawn point, not the path flown; a bullet that
		// curves back may never reach its range. While a range is set, the lifetime is not tested
		// here.
		bExpired = FVector::DistSquared(SpawnLocation, Position) >= FMath::Square(SpawnData.MaxDistance);
	}
	else if (!IsLockedOn())
	{
		bExpired = Age >= SpawnData.MaxLifeTime;
	}
	bExpired = bExpired || Age > BulletLockedOnMaxAge;
	if (bExpired)
	{
		// Despite its prefix, bScaleOnExpireDuration is a time in seconds. A bullet that has one
		// and is not explosive keeps flying while it shrinks, and is killed only when that time
		// has passed.
		if (SpawnData.bScaleOnExpireDuration > 0.f && !IsExplosive())
		{
			if (!IsLockedOn() && SpawnData.MaxDistance > 0.f)
			{
				// Turns a range expiry into a lifetime expiry, fixing the moment the shrinking
				// starts. With the range reached at age 2 and a duration of 0.5, the kill comes at
				// age 2.5.
				SpawnData.MaxLifeTime = Age;
				SpawnData.MaxDistance = 0.f;
			}
			if (Age - SpawnData.MaxLifeTime >= SpawnData.bScaleOnExpireDuration)
			{
				Kill(EBulletKillReason::Expire, World, Stream, Position, Direction);
				return false;
			}
		}
		else
		{
			Kill(EBulletKillReason::Expire, World, Stream, Position, Direction);
			return false;
		}
	}
	if (SpawnData.bKillOnActorDestruct && !SpawnData.Source.IsValid())
	{
		Kill(EBulletKillReason::OwnerDead, World, Stream, Position, Direction);
		return false;
	}
	return true;
}

FORCEINLINE void FBulletInstance::UpdateLastSubStep(const FSubStep& Step)
{
	// The distance is taken from the last impulse, not the last frame, so a slow bullet adds up
	// its way over several frames until one push covers it all.
	if (FluidStrength > 0.f && FluidRadius > 0.f && FluidDelay <= 0.f
		&& FVector::DistSquared(Position, LastFluidPosition) >= Step.FluidMinimumDistanceSquared)
	{
		PushFluid(Step);
		LastFluidPosition = Position;
	}
	if (UVegetationDisplacementManagerComponent* Vegetation = Step.Vegetation)
	{
		Vegetation->AddEntityCapsule(FramePosition, Position, CurrentSizeMultiplier * SpawnData.CollisionRadius * SpawnData.CollisionsSizeModifier, 1.f, 0.5f);
	}
	// Most bullets have no actor: their reference was never set, so there is nothing to look up
	// and nothing to ask the object system about.
	if (BulletActor.IsExplicitlyNull())
	{
		return;
	}
	if (AActor* Actor = BulletActor.Get(); IsValid(Actor))
	{
		const USceneComponent* Root = Actor->GetRootComponent();
		const FVector Scale = Root ? Root->GetComponentScale() : FVector(1.f, 1.f, 1.f);
		// The root's scale is read back and passed on, because setting a transform replaces the
		// scale too.
		Actor->SetActorTransform(FTransform(FQuat::FindBetweenNormals(FVector::ForwardVector, SafeUnit(Direction)), Position, Scale));
	}
}

void FBulletInstance::PushFluid(const FSubStep& Step) const
{
	if (UFluidImpulseRecorder* Recorder = Step.FluidRecorder)
	{
		Recorder->Record(FFluidImpulse::Make(EFluidImpulseKind::DirectionalCylinder, LastFluidPosition, Position, FluidRadius, FluidStrength, -1));
	}
}

FORCEINLINE void FBulletInstance::FinishUpdate(float DeltaTime, bool bLastSubStep, FKZWParticleEventStream* Stream)
{
	// Usually only the last sub-step sends the visual; a bullet not shown yet does not wait for
	// it.
	if (bLastSubStep || (Flags & Flag_InitVisual) != 0)
	{
		UpdateParticle(Stream);
	}
	// Raised last, so everything before it in the step sees the age at the step's start.
	Age += DeltaTime;
}

void FBulletInstance::Release(FKZWParticleEventStream* Stream)
{
	// A handle that never spawned a particle is kept in the record for its next bullet.
	if ((Flags & Flag_ParticleSpawned) != 0 && Stream)
	{
		Stream->FreeTracked(ParticleHandle);
		// The handle is gone with the particle; the next spawn of this record allocates anew.
		ParticleHandle = 0;
	}
	Flags &= ~Flag_ParticleSpawned;
	ABulletManager* Owner = Manager.Get();
	if (Owner)
	{
		Owner->ReleaseLight(*this);
	}
	ReleaseTravelSound(true);
	if (AActor* Actor = BulletActor.Get(); IsValid(Actor))
	{
		if (UZRNPoolManager* Pool = GetPoolManager(Actor))
		{
			Pool->DestroyActor(Actor);
		}
		else
		{
			Actor->Destroy();
		}
	}
	BulletActor.Reset();
	Flags &= ~(Flag_Alive | Flag_Dying);
	AttachObject.Reset();
	AttachedBulletId = FBulletID();
	if (Owner)
	{
		// The quotas are left with the frame stamps the record holds, so these must not be reset
		// before this point.
		Owner->AudioCullQuota.Leave(AudioCullFrame);
		Owner->TravelSoundQuota.Leave(TravelSoundFrame);
		Owner->LightQuota.Leave(LightFrame);
	}
}

FORCEINLINE void FBulletInstance::Move(float DeltaTime, const FVector& Gravity)
{
	PreviousPosition = Position;
	const FVector Accel = Acceleration + Gravity;
	// Scales the velocity term to a changed step length: 0.02 seconds after 0.01 gives 2. Without
	// an earlier step there is nothing to compare with, and the factor stays 1.
	const float K = bTimeCorrectedStep && PreviousDeltaTime > 0.f ? DeltaTime / PreviousDeltaTime : 1.f;
	// The acceleration term is a dt squared, not half of it: the tuned bullets rely on it.
	Position = Position + Accel * DeltaTime * DeltaTime + Velocity * DeltaTime * K;
	// Follows the position, which therefore uses the old velocity. From 0 with speed 100,
	// acceleration 10 and a step of 0.1, the bullet reaches 10.1 and its speed becomes 101.
	Velocity = Velocity + Accel * DeltaTime;
	PreviousDeltaTime = DeltaTime;
	const FVector Moved = Position - PreviousPosition;
	const float MovedSquared = Moved.SizeSquared();
	// Moves shorter than about 0.32 units keep the old direction, so a nearly resting bullet does
	// not jitter; the bound also keeps the unchecked normalisation away from zero length.
	if (MovedSquared == 1.f || MovedSquared >= 0.1f)
	{
		PreviousDirection = Direction;
		Direction = MovedSquared == 1.f ? Moved : Moved.GetUnsafeNormal();
	}
}

void FBulletInstance::UpdateSizeAndDamageModifiers()
{
	ApplySizeAndDamageModifiers();
}

FORCEINLINE void FBulletInstance::ApplySizeAndDamageModifiers()
{
	float Size = 1.f;
	float Damage = 1.f;
	// Most bullets have no modifier: their factors are the neutral ones, kept without the loop.
	if (SpawnData.SizeDamageModifier.Num() == 0)
	{
		CurrentSizeMultiplier = Size;
		CurrentDamageMultiplier = Damage * SpawnData.DamageMultiplier;
		return;
	}
	for (const FBulletSizeDamageModifier& Modifier : SpawnData.SizeDamageModifier)
	{
		const float Measure = Modifier.bOverDistance ? FVector::Dist(SpawnLocation, Position) : Age;
		// Speed enters squared: at age 3 a speed of 2 gives 12, which is compared with
		// StartInterpolationAt. Below that start the initial factors hold.
		const float X = Measure * Modifier.Speed * Modifier.Speed;
		float SizeMul = Modifier.InitialSizeMul;
		float DamageMul = Modifier.InitialDamageMul;
		if (X >= Modifier.StartInterpolationAt)
		{
			const float U = X - Modifier.StartInterpolationAt;
			if (Modifier.bLoopingSinWave)
			{
				// In wave mode the final factors are amplitudes, not end values: 1 with 0.5 swings
				// between 0.5 and 1.5.
				SizeMul = Modifier.InitialSizeMul + FMath::Sin(U) * Modifier.FinalSizeMul;
				DamageMul = Modifier.InitialDamageMul + FMath::Sin(U) * Modifier.FinalDamageMul;
			}
			else if (Modifier.InterpolationLength > 0.f)
			{
				// Clamped, so the final factors hold after the end. With a start of 2, a length of
				// 4 and X at 5, T is 0.75, and a size going from 1 to 2 stands at 1.75.
				const float T = FMath::Min(U / Modifier.InterpolationLength, 1.f);
				SizeMul = FMath::Lerp(Modifier.InitialSizeMul, Modifier.FinalSizeMul, T);
				DamageMul = FMath::Lerp(Modifier.InitialDamageMul, Modifier.FinalDamageMul, T);
			}
			else
			{
				SizeMul = Modifier.FinalSizeMul;
				DamageMul = Modifier.FinalDamageMul;
			}
		}
		// Modifiers multiply each other, so their order does not matter and a single factor of 0
		// makes the whole product 0.
		Size *= SizeMul;
		Damage *= DamageMul;
	}
	CurrentSizeMultiplier = Size;
	CurrentDamageMultiplier = Damage * SpawnData.DamageMultiplier;
}

FORCEINLINE void FBulletInstance::UpdateParticle(FKZWParticleEventStream* Stream)
{
	if (SpawnData.BulletPfx.IsNone() || ParticleHandle == 0 || !Stream || IsGhost())
	{
		return;
	}
	if ((Flags & Flag_ParticleSpawned) == 0)
	{
		Stream->SpawnTracked(SpawnData.BulletPfx, ParticleHandle);
		Flags |= Flag_ParticleSpawned;
	}
	if ((Flags & Flag_VisualSent) != 0)
	{
		return;
	}
	float Scale = SpawnData.bScaleOnCreationDuration > 0.f ? FMath::Min(Age / SpawnData.bScaleOnCreationDuration, 1.f) : 1.f;
	// Past its lifetime the bullet is in its shrinking phase: a lifetime of 2, a duration of 0.5
	// and age 2.25 halve the scale. Without a duration the scale drops to 0.
	if (Age > SpawnData.MaxLifeTime)
	{
		const float Shrink = SpawnData.bScaleOnExpireDuration > 0.f ? FMath::Min((Age - SpawnData.MaxLifeTime) / SpawnData.bScaleOnExpireDuration, 1.f) : 1.f;
		Scale *= 1.f - Shrink;
	}
	const FLinearColor& Color = SpawnData.Color;
	Stream->SetSpawnTrackedArg(ParticleHandle, BulletArgPos, Position);
	Stream->SetSpawnTrackedArg(ParticleHandle, BulletArgVel, Velocity);
	Stream->SetSpawnTrackedArg(ParticleHandle, BulletArgRadius, CurrentSizeMultiplier * SpawnData.CollisionRadius * Scale);
	Stream->SetSpawnTrackedArg(ParticleHandle, BulletArgColor, FVector4(Color.R, Color.G, Color.B, Color.A));
	Stream->SetSpawnTrackedArg(ParticleHandle, BulletArgInit, (Flags & Flag_InitVisual) != 0 ? 1.f : 0.f);
	Stream->SetSpawnTrackedArg(ParticleHandle, BulletArgRandomSeed, static_cast<int32>(RandomSeed));
	Stream->SetSpawnTrackedArg(ParticleHandle, BulletArgPhase, SpawnData.BulletPfxPhaseLength > 0.f ? FMath::Min(Age / SpawnData.BulletPfxPhaseLength, 1.f) : 1.f);
	Stream->SetSpawnTrackedArg(ParticleHandle, BulletArgPierceCount, PierceCount);
	// Cleared only after the init argument was sent, so that argument is 1 in the first set and 0
	// in later ones.
	Flags &= ~Flag_InitVisual;
	Flags |= Flag_VisualSent;
}

FTransform FBulletInstance::GetMeshTransform() const
{
	FQuat Rotation = OrientationOf(Direction);
	const FRotator Spin = SpawnData.StaticMeshRotationSpeed * Age;
	if (FMath::Square(Spin.Pitch) + FMath::Square(Spin.Yaw) + FMath::Square(Spin.Roll) >= 0.0001f)
	{
		// Multiplied on the right, the spin turns the mesh about its own axes before it is aligned
		// with the flight direction.
		Rotation = Rotation * Spin.Quaternion();
	}
	return FTransform(Rotation, Position, SpawnData.MeshScale * CurrentSizeMultiplier);
}
