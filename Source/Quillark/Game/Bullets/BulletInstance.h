#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Game/Bullets/BulletQuota.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Bullets/BulletTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"
#include "WorldCollision.h"

class ABulletManager;
class FKZWParticleEventStream;
class UAkAudioEvent;
class UAkComponent;
class UFluidImpulseRecorder;
class UPhysicalMaterial;
class UPointLightComponent;
class USceneComponent;
class UVegetationDisplacementManagerComponent;
class UWorld;
struct FBulletPatternEvent;
struct FBulletAudioListener;
struct FBulletAudioSettings;
struct FBulletStream;

/*
 * One pooled bullet. The bullet manager owns every record for its lifetime and never moves it;
 * a record goes free, live, dying, dead and free again and is reused in place (its random seed
 * and particle handle survive reuse). Outside the bullet code a live bullet is named only by a
 * handle, FBulletID: the firing event id plus a thread-safe weak reference to the record, valid
 * while the record still carries that id. Records are written on the game thread only.
 */
struct QUILLARK_API FBulletInstance
{
	// A handle that stays safe to hold after the record was reused for another bullet.
	struct QUILLARK_API FBulletID
	{
		int32 ID = 0;
		TWeakPtr<FBulletInstance, ESPMode::ThreadSafe> Instance;
		// The record Instance refers to. The pool owns the records (their shared references free
		// nothing), so while Instance has not expired the record is there: reading it through this
		// pointer spares the pin that every check of every tracked bullet would take.
		FBulletInstance* Record = nullptr;

		FBulletID() = default;
		// ID is the record's firing event id now; 0 and no reference for an empty pointer.
		explicit FBulletID(const TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>& Shared);
		// A handle of the given firing event on Shared's record.
		FBulletID(const TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>& Shared, int32 InID);

		// The record can still be pinned and carries this handle's firing event; says nothing of
		// whether the bullet is alive.
		bool IsValid() const;
		// The record while the handle is valid, else null; callers test IsAlive themselves.
		// Inline: passes over many tracked bullets ask it for each.
		inline FBulletInstance* Get() const;
	};

	// Bits of Flags.
	enum EFlags : uint8
	{
		Flag_Alive = 1,
		Flag_Dying = 2,
		Flag_DamagedThisFrame = 4,
		Flag_ParticleSpawned = 8,
		Flag_InitVisual = 16,
		Flag_VisualSent = 32,
		Flag_SpawnedThisFrame = 64,
		Flag_LockedOn = 128,
	};

	// Bits of SecondFlags.
	enum ESecondFlags : uint8
	{
		Second_Ghost = 8,
		Second_Bounced = 16,
		Second_ConeWait = 32,
	};

	// Bits of AudioFlags: the travel sound's state and the culling's marks.
	enum EAudioFlags : uint16
	{
		Audio_InsideSphere = 1 << 0,
		Audio_InsideSphereLastFrame = 1 << 1,
		Audio_InsideInnerCapsule = 1 << 2,
		Audio_Listed = 1 << 3,
		Audio_Leader = 1 << 4,
		Audio_LeaderLastFrame = 1 << 5,
		Audio_DeadZone = 1 << 6,
		Audio_Suppressed = 1 << 7,
		Audio_HighVelocity = 1 << 8,
		Audio_Playing = 1 << 9,
		Audio_FadingOut = 1 << 10,
		Audio_FadingIn = 1 << 11,
		Audio_PassByPlayed = 1 << 12,
		Audio_InTransition = 1 << 13,
	};

	static constexpr int32 MaxPendingChanges = 4;

	// What every bullet's update in one sub-step shares. The manager resolves it once a sub-step,
	// so that no bullet looks up its manager, the frame's services or the sweep settings itself.
	struct FSubStep
	{
		ABulletManager* Manager = nullptr;
		UWorld* World = nullptr;
		FKZWParticleEventStream* Stream = nullptr;
		UVegetationDisplacementManagerComponent* Vegetation = nullptr;
		float DeltaTime = 0.f;
		bool bLast = false;
		bool bFixedStep = false;
		// The manager's sweep budget; null when "LimitRaycasts" is off or without a manager.
		const FBulletQuota* RaycastQuota = nullptr;
		// "AsyncRaycasts" outside fixed-step mode: sweeps are read back in the next frame.
		bool bAsyncSweeps = false;
		// The frame's fluid recorder, null without one; and the square of "FluidMinimumDistance",
		// the way a bullet moves between two of its impulses.
		UFluidImpulseRecorder* FluidRecorder = nullptr;
		float FluidMinimumDistanceSquared = 0.f;
	};

	FBulletInstance();

	// The record is laid out for the passes over every live bullet (the updates of each sub-step,
	// the culling, sounds and lights, the meshes). A bullet's update reads four lines of the record
	// and the line of its spawn data's per-frame fields: the timed changes' count, the flight, the
	// flags, the sweep's and the fluid's state and the per-update lists lie together from the
	// record's fourth line, and the spawn data starts 48 bytes into the line they end in (its
	// instigator, radius and damage factor share that line, its per-frame fields fill the line from
	// its 144th byte). The timed changes' room, read only while changes are pending, lies before
	// them, behind a few fields that only particles, sounds, lights and kills read, which put the
	// changes' count at the start of a line. The flags, the mesh, the age and the culling's and the
	// lights' frames share one line, so the passes over every bullet besides the updates read one
	// line each.
	alignas(64) float ListenerDistanceSquared = 0.f;
	uint32 RandomSeed = 0;
	int32 PierceCount = 0;
	uint32 ParticleHandle = 0;
	uint32 TravelSoundFrame = 0;
	TWeakObjectPtr<UPointLightComponent> Light;
	FVector KillLocation = FVector::ZeroVector;
	TArray<FBulletChange, TInlineAllocator<MaxPendingChanges>> PendingChanges;
	FVector Position = FVector::ZeroVector;
	FVector Velocity = FVector::ZeroVector;
	// Own acceleration, without gravity.
	FVector Acceleration = FVector::ZeroVector;
	float PreviousDeltaTime = 0.f;
	FVector Direction = FVector::ZeroVector;
	FVector PreviousPosition = FVector::ZeroVector;
	uint32 AudioCullFrame = 0;
	uint32 LightFrame = 0;
	uint8 Flags = 0;
	uint8 SecondFlags = 0;
	uint16 AudioFlags = 0;
	// Octant of the listener frame the culling last filed the bullet under; 255 for none.
	uint8 QuadCode = 255;
	uint8 KillReason = 0;
	// Scales a step by its length against the last one; set in a new record, cleared at spawn.
	bool bTimeCorrectedStep = true;
	int32 MeshIndex = INDEX_NONE;
	float Age = 0.f;
	float CurrentSizeMultiplier = 1.f;
	float CurrentDamageMultiplier = 1.f;
	uint32 LastRaycastFrame = 0;
	FVector PreviousDirection = FVector::ZeroVector;
	FVector FramePosition = FVector::ZeroVector;
	FVector SpawnLocation = FVector::ZeroVector;
	FVector LastRaycastPosition = FVector::ZeroVector;
	FVector LastFluidPosition = FVector::ZeroVector;
	float FluidRadius = 0.f;
	float FluidStrength = 0.f;
	float FluidDelay = 0.f;
	float AttachStrength = 0.f;
	FTraceHandle TraceHandle;
	TArray<AActor*> KilledCharacters;
	TArray<AActor*> UpdateHitActors;
	TWeakObjectPtr<AActor> BulletActor;
	FBulletSpawnData SpawnData;
	TArray<AActor*> DamagedActors;
	// Read with the first only when a sweep's answer comes back.
	FTraceHandle SecondaryTraceHandle;
	FBulletLightSettings LightSettings;
	FVector KillDirection = FVector::ZeroVector;
	TWeakObjectPtr<UAkComponent> TravelSound;
	TWeakObjectPtr<ABulletManager> Manager;
	FRotator SpawnRotation = FRotator::ZeroRotator;
	FBulletStream* OwnerStream = nullptr;
	// What the bullet follows with AttachStrength: another bullet (id 0 for none) or an object.
	FBulletID AttachedBulletId;
	TWeakObjectPtr<AActor> AttachObject;
	FVector LastBounceNormal = FVector::ZeroVector;
	// Audio state (the culling and the travel sound).
	float FadeInTimeLeftMs = 0.f;
	float FadeOutTimeLeftMs = 0.f;
	float LastSentSpeed = -1.f;
	int32 LastSentPerTypeCount = 0;
	FString VelocityRTPCName;
	// Light state: its distance bucket and place there; -1 for none.
	int32 DistanceBucket = INDEX_NONE;
	int32 DistanceBucketIndex = INDEX_NONE;

	bool IsAlive() const { return (Flags & Flag_Alive) != 0; }
	bool IsDying() const { return (Flags & Flag_Dying) != 0; }
	bool IsGhost() const { return (SecondFlags & Second_Ghost) != 0; }
	bool IsLockedOn() const { return (Flags & Flag_LockedOn) != 0; }
	float GetSpeed() const { return Velocity.Size(); }
	// The visual radius at full size.
	float GetScaledRadius() const { return CurrentSizeMultiplier * SpawnData.CollisionRadius; }

	// Spawn and flight (BulletInstance.cpp).
	void Init(const FBulletSpawnData& Data, const FVector& Location, const FRotator& Rotation, const FVector& InDirection, const FBulletID& Handle,
		ABulletManager* InManager);
	// One sub-step of flight; bFirstUpdate for the frame's first, or the spawn frame's.
	void Update(const FSubStep& Step, bool bFirstUpdate);
	// One sub-step of every live bullet of Bullets, the newest first; bFirstSubStep for the frame's
	// first. One call for them all: the update is built into the walk.
	static void UpdateLive(const TArray<TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>>& Bullets, const FSubStep& Step, bool bFirstSubStep);
	void UpdateSizeAndDamageModifiers();
	// Whether the sub-step's sweep budget still serves this bullet.
	bool CanRaycast(const FSubStep& Step) const { return !Step.RaycastQuota || Step.RaycastQuota->HasAllowance(LastRaycastFrame); }
	// Orientation along Direction with the spin of its age, at Position, scaled by its size.
	FTransform GetMeshTransform() const;
	// Ends a dead bullet's visual, light, sound and actor; the manager takes the record back.
	void Release(FKZWParticleEventStream* Stream);
	// Expires at the next update: by lifetime from now on, shrinking out unless it explodes.
	void MarkToExpire(bool bDisableExplode);
	bool IsExplosive() const;

	// Hits, kills and explosions (BulletInstanceHits.cpp).
	void Kill(EBulletKillReason Reason, UWorld* World, FKZWParticleEventStream* Stream, const FVector& InKillLocation, const FVector& InKillDirection);
	void Explode(UWorld* World, FKZWParticleEventStream* Stream);
	void Fizzle(UWorld* World, UClass* EffectClass, FName ParticleName, FKZWParticleEventStream* Stream);
	void Bounce(const FVector& HitNormal);
	void CollectKilledCharacters();

	// Change requests, timed changes and pattern events (BulletInstanceChanges.cpp). A request
	// with a duration above 0 queues a timed change (dropped when MaxPendingChanges are pending);
	// any other applies at once.
	void UpdatePendingChanges(float DeltaTime);
	FVector ConvertDirection(const FVector& Vector, EBulletDirectionType Space) const;
	// The owning stream's direction, or the bullet's own without a stream.
	FVector GetPatternDirection() const;
	void ChangeGravity(const FVector& Vector, EBulletDirectionType Space, float Time);
	void ChangeVelocity(const FVector& Vector, EBulletDirectionType Space, float Time);
	void ChangeAcceleration(const FVector& Vector, EBulletDirectionType Space, float Time);
	void ChangeAccelerationDirection(const FVector& Vector, EBulletDirectionType Space, float Time);
	void ChangeDirection(const FVector& Vector, EBulletDirectionType Space, float Time);
	void ChangeSpeed(float NewSpeed, float Time);
	void RotateVelocity(float Angle, const FVector& Axis, EBulletDirectionType Space, float Time);
	void RotateAcceleration(float Angle, const FVector& Axis, EBulletDirectionType Space, float Time);
	// Turns the velocity towards Location; at the bullet's own position, along the x axis.
	void AimAt(const FVector& Location, float Duration);
	void ChangeDamageMultiplier(float Value, float Duration);
	// ExtraTime lengthens a timed change beyond Duration.
	void ChangeAttachStrength(float Strength, float Duration, float ExtraTime);
	// Follows Object (tracked by the bullet's manager) instead of any bullet.
	void AttachToObject(AActor* Object, float Strength);
	// Follows the bullet Id names instead of any object.
	void AttachToBullet(FBulletID Id, float Strength);
	// Tracks the players from StartTime (from now, unless bAbsoluteTime) for Duration seconds.
	void SetTrackingWindow(float StartTime, float Duration, bool bAbsoluteTime);
	void SetTrackingSpeed(float MinTurnSpeed, float TurnSpeed, float LerpTime);
	// A bullet that tracked nothing tracks Target for good; one with a window keeps it.
	void SetTrackingTarget(USceneComponent* Target);
	void SetMaxDistance(float Value, bool bAbsolute);
	void SetLifeTime(float Value, bool bAbsolute);
	// False (and nothing queued) when MaxPendingChanges are pending already.
	bool QueueChange(EBulletChangeType Type, const FVector& Start, const FVector& Target, float Duration);
	// Drops the velocity-related changes (types 1 to 6) when homing takes over.
	void RemoveVelocityChanges();
	void ApplyPatternEvent(FBulletStream& Stream, const FBulletPatternEvent& Event, UWorld* World, FKZWParticleEventStream* ParticleStream);

	// Following a parent or a main bullet, and homing (BulletInstanceTracking.cpp).
	void FollowMainBullet(float DeltaTime);
	// Moves the bullet with its parent's motion since the last frame, as Owner tracked it.
	void FollowParent(ABulletManager& Owner);
	void UpdateTracking(float DeltaTime, const FVector& AxisMultiplier);

	// Where the bullet is going, for the threat warnings (BulletInstanceTracking.cpp).
	float GetDistanceFromSpawn() const { return FVector::Dist(SpawnLocation, Position); }
	// The distance covered in Seconds from the magnitudes of speed and acceleration (turns ignored).
	float GetTravelDistance(float Seconds) const;
	// The end of the straight path: the sphere of its remaining range round its spawn, or what it
	// covers in its remaining life without a range. False for a locked-on bullet (it turns) and for
	// a range that is not a number.
	bool GetPredictedEndPoint(FVector& OutPoint, float& OutDistance) const;

	// Travel sound (BulletInstanceAudio.cpp).
	void StartTravelSound(const FBulletAudioSettings& Settings);
	// Soft: fades out over the fade time; hard: stops at once.
	void StopTravelSound(const FBulletAudioSettings& Settings, bool bHardStop);
	void UpdateTravelSound(const FBulletAudioSettings& Settings, const FBulletAudioListener& Listener, float DeltaMs);
	void UpdateVelocityRTPC();
	void UpdateInstancesPerTypeRTPC();
	// Ends the sound (its stop event when asked and no pass-by played) and gives the component back.
	void ReleaseTravelSound(bool bPostStop);

	// Light (BulletInstanceLight.cpp).
	// Owner is the manager whose walk serves the bullet: the one that spawned it.
	void UpdateLight(ABulletManager& Owner, const FVector& CapsuleStart, const FVector& CapsuleEnd, float CapsuleRadius);
	int32 GetDistanceLevel(const TArray<float>& Thresholds) const;

	// Kills that keep what the bullet damaged.
	static bool KeepsDamagedActors(EBulletKillReason Reason);
	static FVector SafeUnit(const FVector& Vector);
	// The same as Vector.ToOrientationQuat() (yaw and pitch, no roll) without its trigonometry:
	// every bullet's mesh takes one each frame.
	static FQuat OrientationOf(const FVector& Vector);

private:
	void SpawnBulletActor(const FBulletID& Handle);
	// Update, built into UpdateLive's walk.
	void UpdateFlight(const FSubStep& Step, bool bFirstUpdate);
	// The flight's integration of one sub-step.
	void Move(float DeltaTime, const FVector& Gravity);
	// UpdateSizeAndDamageModifiers, built into the flight's sub-step.
	void ApplySizeAndDamageModifiers();
	void UpdateParticle(FKZWParticleEventStream* Stream);
	// Homing, change events, the move, lock-on, expiry and the sweep; false once killed.
	bool AdvanceFlight(const FSubStep& Step);
	void FinishUpdate(float DeltaTime, bool bLastSubStep, FKZWParticleEventStream* Stream);
	// False once the bullet was killed by expiry or by its owner's end.
	bool CheckExpiry(UWorld* World, FKZWParticleEventStream* Stream);
	// Whether Sweep has anything to do: a sweep the budget allows, or an answer to read back. Most
	// bullets of a sub-step wait for the budget; asked inline, they skip the call.
	bool IsSweepDue(const FSubStep& Step) const
	{
		return Step.Manager && Step.World && (CanRaycast(Step) || (Step.bAsyncSweeps && TraceHandle.IsValid()));
	}
	void Sweep(const FSubStep& Step);
	void HandleSweepResult(uint8 Result, UWorld* World, FKZWParticleEventStream* Stream, const FVector& HitPoint, const FVector& HitNormal,
		UPhysicalMaterial* PhysMaterial, const TArray<FHitResult>& Hits, int32 BlockingIndex, const TArray<FVector>& PiercePoints);
	void HandleWallHit(UWorld* World, FKZWParticleEventStream* Stream, const FVector& HitPoint, const FVector& HitNormal, UPhysicalMaterial* PhysMaterial,
		const TArray<FHitResult>& Hits, int32 BlockingIndex);
	void Slide(const FVector& HitNormal, const TArray<FHitResult>& Hits, int32 BlockingIndex, UPhysicalMaterial* PhysMaterial);
	bool PassesBounceAngleTest(const FVector& HitNormal) const;
	void SpawnPierceEffects(const TArray<FVector>& PiercePoints, const TArray<FHitResult>& Hits, UPhysicalMaterial* PhysMaterial);
	void PostSound(UAkAudioEvent* Event, const FVector& Location) const;
	void UpdateLastSubStep(const FSubStep& Step);
	// The cylinder of fluid the bullet pushed since its last impulse.
	void PushFluid(const FSubStep& Step) const;
	void ApplyChange(const FBulletChange& Change, float DeltaTime);
};

inline FBulletInstance* FBulletInstance::FBulletID::Get() const
{
	return Record && Instance.IsValid() && Record->SpawnData.FiringEventId == ID ? Record : nullptr;
}
