#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletTypes.h"
#include "Game/Bullets/DamageParams.h"
#include "Templates/SubclassOf.h"
#include "BulletSpawnData.generated.h"

class AEffectContainer;
class UAkAudioEvent;
class UBulletFluidData;
class UBulletStaticMesh;
class USceneComponent;

/*
 * The description of one bullet before it exists: its damage and collision (the base), its
 * looks, sounds, motion, lifetime, bounces, homing and light. Usually taken from a bullet type
 * asset and adjusted by the gun; the bullet keeps its own copy, which change events, expiry and
 * bounces change in flight.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletSpawnData : public FDamageParams
{
	GENERATED_BODY()

	FBulletSpawnData();

	// What the passes over every live bullet read each frame (motion, lifetime, looks, the audio
	// culling) comes first: a bullet record keeps these few cache lines together. A bullet's update
	// reads the first line's worth, up to the owner's end; the looks that only bullets with a
	// visual or a mesh read, and the travel sound that only the culled few read, follow.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	TArray<FBulletSizeDamageModifier> SizeDamageModifier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	FName BulletPfx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	FVector Gravity = FVector::ZeroVector;

	// Seconds; not above 0 means 60.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	float MaxLifeTime = 20.f;

	// Distance from the spawn point at which the bullet expires; 0 is no limit.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	float MaxDistance = 0.f;

	// 0 is no limit.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	float MaxSpeed = 0.f;

	// Seconds the bullet lives on, shrinking, after its lifetime ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	float bScaleOnExpireDuration = 0.15f;

	// Factor of the vegetation capsule and of the push out of a bounce.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	float CollisionsSizeModifier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	EBulletTargetTrackingMode TargetTrackingMode = EBulletTargetTrackingMode::Disabled;

	// Ends the bullet once its Source actor is gone.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	bool bKillOnActorDestruct = false;

	// The looping travel sound; it also lets a priority bullet take the place of another.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* TravelStartSfx = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	FLinearColor Color = FLinearColor(1.f, 1.f, 1.f, 1.f);

	// Spin of the mesh, degrees per second of age.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	FRotator StaticMeshRotationSpeed = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	FVector MeshScale = FVector(1.f, 1.f, 1.f);

	// Seconds the visual takes to grow in.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	float bScaleOnCreationDuration = 0.15f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	float BulletPfxPhaseLength = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float CullingDistanceOverride = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float DeadzoneRadiusOverride = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	int32 MaxBulletLeadersOverride = 0;

	// The rest: read when a bullet spawns, hits, bounces, homes, explodes or ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	TSubclassOf<UBulletStaticMesh> StaticMesh;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	TSubclassOf<UBulletFluidData> FluidData;

	// Looked up before the manager's own per-surface tables.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collision")
	TMap<uint8, FBulletDataPerMaterial> PerMaterialData;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	FName FizzlePfx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	FName MuzzlePfx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	TSubclassOf<AEffectContainer> MuzzleEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	TSubclassOf<AEffectContainer> CollisionEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	TSubclassOf<AEffectContainer> DamageEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	TSubclassOf<AEffectContainer> PiercingEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	TSubclassOf<AEffectContainer> FizzleEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* PassByTailSFX = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* TravelStopSfx = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* CollisionSfx = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* DamageSfx = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* CharacterCollisionSfx = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	UAkAudioEvent* BounceSfx = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	TMap<FName, float> AudioRTPCs;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	FName AudioClosestInQuadrantRTPC;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	float Speed = 10000.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	float Acceleration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	bool bIsLockedOn = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Explosion")
	bool bExplodeOnExpire = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Explosion")
	bool bExplodeOnDeath = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Explosion")
	bool bExplodeOnPierce = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Explosion")
	FName ExplodeVfx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Explosion")
	TSubclassOf<AEffectContainer> ExplodeEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Explosion")
	float ExplodeDamageMultiplier = 1.f;

	// 0 uses DamageRadius.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Explosion")
	float ExplosionDamageRadius = 0.f;

	// Bounces left.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	int32 Bounce = 0;

	// Fraction of the speed a bounce takes away.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	float BounceDamping = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	float BounceCosThreshold = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	bool Slide = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	float SlideCosThreshold = 0.5f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	float TargetTrackingTurnSpeed = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	float TargetTrackingTurnSpeedMin = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	float TargetTrackingTurnSpeedLerpTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	float TargetTrackingStartTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	float TargetTrackingEndTime = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	FVector TrackingAxisMultiplier = FVector(1.f, 1.f, 1.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	float TargetTrackingConeAngle = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	float TargetTrackingConeDist = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	bool bAllowBackTracking = true;

	// Set when fired, never on a template.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Tracking")
	TWeakObjectPtr<USceneComponent> TrackingTarget;

	// Spawned with the bullet and following it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	TSubclassOf<AActor> BulletActor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	float AttachedToParentStrength = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	float AttachedToParentTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Motion")
	float AttachedToParentFadeTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	EBulletLightPreset LightPreset = EBulletLightPreset::STRONG_LIGHT;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Visual")
	bool AllowEnemyBulletColorOverride = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	FName Tag;

	// Lets a bullet take the place of a lower one when the pool is full.
	UPROPERTY()
	uint8 Priority = 0;

	// The firing event that made the bullet; also its handle's id.
	UPROPERTY(BlueprintReadOnly, Category = "Bullet")
	int32 FiringEventId = 0;
};
