#pragma once

#include "CoreMinimal.h"
#include "CommandScriptRunner.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Weapons/WeaponCommandScriptTypes.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class ABulletManager;

/*
 * One running weapon command script: its loops, the frames it places bullets in (its spaces),
 * its own transform, the bullet it works on and the bullets whose events it still watches.
 * Runners come from a pool of 2048 allocated together on the first request (a slot is reused in
 * place, so bursts of short scripts allocate nothing); past that they come from the heap.
 */
struct QUILLARK_API FWeaponCommandScriptRunner : public FCommandScriptRunner
{
	static constexpr int32 PoolSize = 2048;

	// A bullet with recorded event blocks.
	struct FTrackedBullet
	{
		enum ETrackedReason : uint8
		{
			Death = 0,
			DamageActor = 1,
			KillActor = 2,
			TargetDistance = 3,
			Bounce = 4,
			NumReasons = 5,
		};

		uint16 EventStarts[NumReasons] = {0, 0, 0, 0, 0};
		FBulletInstance::FBulletID Bullet;
		uint8 DeathReasonMask = 0;
		float TriggerDistanceSquared = 0.f;
		int16 HitsToSkip = 0;
		int16 HitsLeft = 0;

		bool HasAnySlot() const;
	};

	FWeaponCommandScriptRunner(const FCommandScriptContext& InContext, const TSharedPtr<const FCommandScriptData>& InData, int32 First, int32 Second);

	// A runner from the pool (or the heap once the pool is full); freed to its slot by its last
	// reference.
	static TSharedPtr<FCommandScriptRunner> Create(const FCommandScriptContext& Context, const TSharedPtr<const FCommandScriptData>& Data, int32 First, int32 Second);
	// Live runners of this kind, pooled or not.
	static int32 GetNumLiveRunners();
	static int32 GetNumPooledRunners();
	// The game instance is going: the pool is freed once its last runner returned (at once when
	// none is out); a later request allocates a new one.
	static void ReleasePool();
	static bool HasPool();

	// The bullet commands act on: the last spawned while it lives, else the attached one; null.
	FBulletInstance* GetCurrentBullet() const;
	FTrackedBullet& AddTrackedBullet(const FBulletInstance::FBulletID& Bullet, FTrackedBullet::ETrackedReason Reason, uint16 EventStart);

	// ---- Spaces (WeaponCommandScriptSpaces.cpp)

	FVector ConvertLocationSpace(const FVector& Value, EWeaponScriptSpaceDesc Space) const;
	FQuat ConvertRotationSpace(const FQuat& Value, EWeaponScriptSpaceDesc Space) const;
	FVector ConvertDirectionSpace(const FVector& Value, EWeaponScriptSpaceDesc Space) const;
	// Fills the frames from the owner's pose and aim.
	void UpdatePosAndAim(bool bPosition, bool bRotation, bool bApplyDelta, EWeaponScriptUpdatePos PosRule, EWeaponScriptSpaceDesc Space);
	// The world's bullet manager, or null. Spawns ask it for every bullet: the registry's answer
	// is kept until the registry changes or the manager goes.
	ABulletManager* FindBulletManager();
	// The owner as an actor: the owner object itself or the actor owning it.
	AActor* GetOwnerActor() const;
	// The parent frame's up axis.
	FVector GetParentUp() const;

	int32 PoolSlot = INDEX_NONE;
	TArray<int32> LoopCounters;
	TArray<FTrackedBullet> TrackedBullets;
	UClass* CachedBulletClass = nullptr;
	// The bullet manager the registry answered for this runner's last spawn, and the registry's
	// version then (see FindBulletManager).
	TWeakObjectPtr<ABulletManager> CachedBulletManager;
	uint32 CachedBulletManagerVersion = 0;
	TWeakObjectPtr<UObject> HomingTarget;
	FTransform ParentTransform = FTransform::Identity;
	FTransform WeaponTransform = FTransform::Identity;
	FQuat OrgAimRotation = FQuat::Identity;
	FVector HitNormal = FVector::ZeroVector;
	TArray<FTransform> TransformStack;
	FQuat ScriptRotation = FQuat::Identity;
	FVector ScriptPosition = FVector::ZeroVector;
	FVector2D SpreadOnBullet = FVector2D::ZeroVector;
	bool bIgnoreTransformPitch = false;
	bool bIgnoreTransformRoll = false;
	bool bStopWithOwner = true;
	bool bNewStreamOfBullets = false;
	FBulletInstance::FBulletID MainBullet;
	FBulletInstance::FBulletID AttachedBullet;
	FBulletInstance::FBulletID LastSpawnedBullet;
	FTransform LastSpawnedTransform = FTransform::Identity;
	FBulletSpawnData SpawnData;

private:
	// Back to the state of a new runner over the given range, keeping the arrays' memory.
	void ResetWeaponState(const FCommandScriptContext& InContext, const TSharedPtr<const FCommandScriptData>& InData, int32 First, int32 Second);
};
