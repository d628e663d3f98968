#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Game/Bullets/BeamSpawnParameters.h"
#include "UObject/Object.h"
#include "WorldCollision.h"
#include "BeamInstance.generated.h"

class AEffectContainerBase;
class FKZWParticleEventStream;
class UAkComponent;
class UWorld;

/*
 * One continuous beam: a capsule from its origin along its direction that grows to its length,
 * warns with a thin harmless preview, deals damage every frame through the damage utility's
 * asynchronous sweeps (read back one frame later), stops at what it hits and plays its body,
 * muzzle, impact and switch-off sounds. Owned and pooled by the beam manager; game thread only.
 */
UCLASS()
class QUILLARK_API UBeamInstance : public UObject
{
	GENERATED_BODY()

public:
	void SetOrigin(const FVector& InOrigin) { BeamParams.Origin = InOrigin; }
	void SetDirection(const FRotator& InDirection) { BeamParams.Direction = InDirection; }
	void SetMaxDistance(float InMaxDistance) { BeamParams.MaxDistance = InMaxDistance; }
	void SetInstigatorActor(AActor* Actor) { BeamParams.InstigatorActor = Actor; }
	void SetListenerLocation(const FVector& Location) { ListenerLocation = Location; }
	// Only until the first hit sets it.
	void SetInitialBeamMaxEndLocation(const FVector& Location);
	void SetSource(AActor* Source);
	// On: at once (restarting the preview when it was off); off: shrinks first when it may.
	void SetActive(bool bActive);

	bool IsActive() const { return bBeamActive; }
	bool IsPreview() const { return bBeamActive && PreviewTime < BeamParams.PreviewDuration; }
	bool HasHitData() const { return bHasHitData; }
	AActor* GetHitActor() const { return HitActor.Get(); }
	FVector GetHitLocation() const { return HitLocation; }
	FVector GetHitNormal() const { return HitNormal; }
	FVector GetBeamEndLocation() const { return BeamEndLocation; }
	FVector GetBeamMaxEndLocation() const { return BeamMaxEndLocation; }
	float GetCurrentBeamLengthSquared() const { return FVector::DistSquared(BeamParams.Origin, BeamEndLocation); }
	FVector GetBeamDirection() const { return BeamParams.Direction.Vector(); }

	void Update(UWorld* World, FKZWParticleEventStream* Stream, float DeltaSeconds);
	// Stops and destroys the sounds, frees the particles and hands the beam back to its manager.
	void Destroy();
	void Destroy(FKZWParticleEventStream* Stream);
	// Back in the free list: forgets who fired it.
	void Freed();

	UPROPERTY(VisibleAnywhere, Category = "Beam")
	FBeamSpawnParameters BeamParams;

	UPROPERTY(Transient)
	bool bBeamActive = false;

	UPROPERTY(Transient)
	bool bWasBeamActive = false;

	UPROPERTY(Transient)
	bool bHasHitData = false;

	UPROPERTY(Transient)
	float CurrentMaxDistance = 0.f;

	UPROPERTY(Transient)
	float CurrentRadius = 0.f;

	UPROPERTY(Transient)
	float PreviewTime = 0.f;

	UPROPERTY(Transient)
	UAkComponent* BeamOriginSound = nullptr;

	UPROPERTY(Transient)
	UAkComponent* BeamSound = nullptr;

	UPROPERTY(Transient)
	UAkComponent* ImpactSound = nullptr;

	UPROPERTY(Transient)
	UAkComponent* MuzzleSound = nullptr;

	UPROPERTY(Transient)
	FVector HitLocation = FVector::ZeroVector;

	UPROPERTY(Transient)
	FVector HitNormal = FVector::ZeroVector;

	UPROPERTY(Transient)
	TWeakObjectPtr<AActor> HitActor;

	UPROPERTY(Transient)
	FVector BeamEndLocation = FVector::ZeroVector;

	UPROPERTY(Transient)
	FVector OldBeamEndLocation = FVector::ZeroVector;

	UPROPERTY(Transient)
	FVector BeamMaxEndLocation = FVector::ZeroVector;

	UPROPERTY(Transient)
	AEffectContainerBase* HitEffect = nullptr;

	UPROPERTY(Transient)
	bool bFirstSessionHit = true;

	UPROPERTY(Transient)
	TArray<FHitResult> Hits;

	UPROPERTY(Transient)
	bool bHasPendingCollision = false;

protected:
	UPROPERTY(Transient)
	bool bWaitingDisappear = false;

private:
	void UpdateDirectBeam(UWorld* World, FKZWParticleEventStream* Stream, float DeltaSeconds);
	void CollectSweep(UWorld* World, FKZWParticleEventStream* Stream);
	void AdvanceActive(UWorld* World, FKZWParticleEventStream* Stream, float DeltaSeconds);
	void UpdateInactive(UWorld* World, FKZWParticleEventStream* Stream);
	// A growing or previewing beam sweeps with its current radius and hurts nothing.
	void LimitForGrowth();
	void RestoreLimits();
	void UpdateBodyParticle(FKZWParticleEventStream* Stream, const FVector& End);
	void UpdateImpact(FKZWParticleEventStream* Stream, const FVector& End);
	void StopImpact(FKZWParticleEventStream* Stream);
	void UpdateBodyAndMuzzleSounds();
	void UpdateOriginSounds();
	UAkComponent* GetOrCreateSound(UAkComponent*& Sound);
	FVector ExtendByLine(UWorld* World, const FVector& StopLocation, const FVector& FarEnd) const;

	FVector ListenerLocation = FVector::ZeroVector;
	uint32 RandomSeed = 0;
	uint32 BodyParticle = 0;
	uint32 ImpactParticle = 0;
	bool bBodySpawned = false;
	bool bImpactSpawned = false;
	bool bImpactSoundPlaying = false;
	FTraceHandle PrimaryTrace;
	FTraceHandle SecondaryTrace;
	// The values growth overrides, put back after each sweep.
	float SavedCollisionRadius = 0.f;
	uint8 SavedDamageTarget = 0;
	int32 SavedPiercing = 0;
	TArray<AActor*> SweepActors;
	TArray<FVector> SweepPierced;
	FTraceDatum SweepDatum;
};
