#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainDamageUtil.generated.h"

class APawn;
class FKZWParticleEventStream;
class UPhysicalMaterial;
class UWorld;
struct FDamageParams;
struct FTraceHandle;
class UActorComponent;
class UPrimitiveComponent;
struct FHitResult;

/*
 * The one road by which the game deals damage. Simple entries build a complete event from an
 * amount or a descriptor (source, instigator, direction, a synthetic hit) and deliver it as a
 * point hit; a point hit goes to the target's health component, or to the engine's generic
 * actor damage when it has none; a radial hit (a radius above 0) damages each actor within the
 * radius once, with its effects. Every entry answers whether a health component took the hit;
 * nothing is logged. Stateless, game thread only.
 */
UCLASS()
class QUILLARK_API UCorvainDamageUtil : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// On the machine that controls DamageTarget, applies it there; on the host for a client's
	// pawn, sends it to that client, whose pawn it is to decide.
	UFUNCTION(BlueprintCallable, Category = "Damage")
	static void ApplyOrTransmitSimpleDamage(APawn* DamageTarget, AActor* DamageSource, float DamageAmount);

	UFUNCTION(BlueprintCallable, Category = "Damage")
	static bool ApplySimpleCorvainDamage(AActor* DamageTarget, AActor* DamageSource, float DamageAmount);

	UFUNCTION(BlueprintCallable, Category = "Damage")
	static bool ApplySimpleCorvainDamageFromDescriptor(AActor* DamageTarget, AActor* DamageSource, FCorvainDamageDescriptor DamageDescriptor);

	// The dealer is the component's owner; nothing is dealt for a missing or dying component.
	static bool ApplySimpleCorvainDamageFromDescriptor(AActor* DamageTarget, UActorComponent* DamageSourceComponent, const FCorvainDamageDescriptor& DamageDescriptor);

	UFUNCTION(BlueprintCallable, Category = "Damage")
	static bool ApplySimpleCorvainDamageFromDescriptorWithLocation(AActor* DamageTarget, AActor* DamageSource, FCorvainDamageDescriptor DamageDescriptor, FVector ImpactLocation);

	UFUNCTION(BlueprintCallable, Category = "Damage")
	static bool ApplyCorvainPointDamage(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, const FHitResult& HitResult);

	UFUNCTION(BlueprintCallable, Category = "Damage", meta = (WorldContext = "WorldContextObject"))
	static bool ApplyCorvainRadialDamage(UObject* WorldContextObject, const FCorvainDamageEvent& DamageEvent);

	// Appends each damaged actor to DamagedActors; an actor already there is not damaged again.
	UFUNCTION(BlueprintCallable, Category = "Damage", meta = (WorldContext = "WorldContextObject"))
	static bool ApplyCorvainRadialDamageFillDamagedActors(UObject* WorldContextObject, const FCorvainDamageEvent& DamageEvent, TArray<AActor*>& DamagedActors);

	// The low 8 bits of Target.
	UFUNCTION(BlueprintPure, Category = "Damage")
	static uint8 MakeCorvainDamageTarget(int32 Target);

	UFUNCTION(BlueprintPure, Category = "Damage")
	static bool MaskCorvainDamageTarget(int32 Mask, int32 Target);

	// The body of every simple entry: the descriptor's target mask gives way to the target's own.
	static bool InternalApplySimpleCorvainDamage(AActor* Target, AActor* Source, UActorComponent* SourceComponent, const FCorvainDamageDescriptor& Descriptor,
		const FVector& ImpactLocation);

	/*
	 * The damage sweeps of bullets and beams. ProcessDamageCollisions sweeps a sphere of
	 * CollisionRadius x RadiusScale from Start to End at once (a second, wider sweep when the
	 * first found nothing and the parameters ask for it) and processes the hits;
	 * ProcessDamageCollisionsAfterSweep processes hits a sweep found. Each newly touched, hittable
	 * actor takes every damage entry once (HitActors carries the actors the bullet is still inside
	 * of from one sweep to the next, so they are not hit again), piercing is paid from
	 * DamageParams.Piercing and a blocking or unpaid hit stops the sweep: the stop outputs are
	 * then set. Source and InstigatorActor are left out when the parameters say so.
	 */
	static EDamageCollisionResult ProcessDamageCollisions(UWorld* World, FKZWParticleEventStream* Stream, const FVector& Start, const FVector& End,
		FDamageParams& DamageParams, const FLinearColor& Color, float RadiusScale, float DamageScale, int32 FiringEventId, TArray<AActor*>& HitActors,
		TArray<AActor*>* AllHitActors, FVector& OutStopLocation, FVector& OutStopImpactPoint, FVector& OutStopNormal,
		TWeakObjectPtr<UPhysicalMaterial>& OutPhysMaterial, TArray<FHitResult>& Hits, int32& OutStopHitIndex, TArray<FVector>& OutPiercedLocations);
	static EDamageCollisionResult ProcessDamageCollisionsAfterSweep(UWorld* World, FKZWParticleEventStream* Stream, const FVector& Start,
		const FVector& End, FDamageParams& DamageParams, const FLinearColor& Color, float RadiusScale, float DamageScale, int32 FiringEventId,
		TArray<AActor*>& HitActors, TArray<AActor*>* AllHitActors, FVector& OutStopLocation, FVector& OutStopImpactPoint, FVector& OutStopNormal,
		TWeakObjectPtr<UPhysicalMaterial>& OutPhysMaterial, const TArray<FHitResult>& Hits, int32& OutStopHitIndex, TArray<FVector>& OutPiercedLocations,
		bool bSecondarySweep);
	// Starts the same sweep asynchronously (and the secondary one when configured); its results
	// are readable through the handles in the next frame.
	static void ProcessDamageCollisions_StartAsyncSweep(UWorld* World, const FVector& Start, const FVector& End, FDamageParams& DamageParams,
		float RadiusScale, FTraceHandle* OutPrimaryHandle, FTraceHandle* OutSecondaryHandle);
	// The particle, sound and fluid push of a radial hit without its damage: what a peer that
	// does not deal the hit shows of it.
	static void PlayRadialEffects(UObject* WorldContextObject, const FCorvainDamageEvent& DamageEvent);

private:
	static void ApplyCorvainRadialDamage_SingleActor(AActor* Actor, UPrimitiveComponent* Component, const FCorvainDamageEvent& DamageEvent,
		TArray<AActor*>& DamagedActors, bool& bAny);
};
