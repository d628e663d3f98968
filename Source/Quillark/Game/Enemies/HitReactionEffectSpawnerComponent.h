#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "KZWManagerComponent.h"
#include "Templates/SubclassOf.h"
#include "HitReactionEffectSpawnerComponent.generated.h"

class ACharacter;
class AEffectContainer;
class UAkAudioEvent;
class UHealthComponent;
struct FCorvainDamageEvent;

/**
 * Spawns an effect container on its owner per hit the owner's health component reports (visual
 * damage, or every hit), at most a set number a frame and not in the frames right after one, and
 * hands the container the hit and the enemy's own multipliers.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHitReactionEffectSpawnerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UHitReactionEffectSpawnerComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hit Reaction")
	TSubclassOf<AEffectContainer> EffectContainerClass;
	// Float parameters set on each container's particle effect.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hit Reaction")
	TMap<FName, float> PerEnemyMultipliers;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hit Reaction")
	TMap<FName, UAkAudioEvent*> AudioEvents;
	// The container follows the owner's mesh.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hit Reaction")
	bool bIsAttached = false;
	// Every hit, not only the ones that hurt.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hit Reaction")
	bool bSpawnEffectOnNonDamagingHits = false;

	UPROPERTY(Transient)
	ACharacter* OwnerAsCharacter = nullptr;
	UPROPERTY(Transient)
	UHealthComponent* HealthComp = nullptr;

private:
	UFUNCTION()
	void HandleOwnerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	bool IsSpawnAllowed(uint64 Frame);
	// A reaction for a hit the frame's limits let through.
	void SpawnReaction(const FCorvainDamageEvent& DamageEvent, uint64 Frame);

	FKZWEffectPreloadHandle PreloadHandle;
	uint64 LastSpawnFrame = 0;
	int32 SpawnsInFrame = 0;
};
