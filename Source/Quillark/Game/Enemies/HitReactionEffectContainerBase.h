#pragma once

#include "CoreMinimal.h"
#include "EffectContainer.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "HitReactionEffectContainerBase.generated.h"

class UAkAudioEvent;
class UHealthComponent;

/**
 * The base of hit-reaction effects: turns the hit into the effect's parameters (where and from
 * where it struck in the mesh's space or the world's, the bone struck, the kind of hit, the
 * enemy's damage colour) and picks the sounds of the effect's events. A parameter name of None
 * switches that parameter off.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API AHitReactionEffectContainerBase : public AEffectContainer
{
	GENERATED_BODY()

public:
	// Above this the hit counts as a multiplied (critical) one.
	static constexpr float MultipliedHitThreshold = 1.05f;

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Hit Reaction")
	void SetDamageEvent(const FCorvainDamageEvent& InDamageEvent, UHealthComponent* HealthComp);
	virtual void SetDamageEvent_Implementation(const FCorvainDamageEvent& InDamageEvent, UHealthComponent* HealthComp);
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Hit Reaction")
	void SetParticleAudio(const TMap<FName, UAkAudioEvent*>& Events);
	void SetParticleAudio_Implementation(const TMap<FName, UAkAudioEvent*>& Events);

	// Bit 0: a multiplier above 1.05; bit 1: the owner is stunned.
	static int32 GetHitType(const FCorvainDamageEvent& Event, const UHealthComponent* HealthComp);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName HitPosPropertyName = TEXT("hit_pos");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName HitDirPropertyName = TEXT("hit_dir");
	// Content's: the native code sets no time.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName TimeSinceHitPropertyName = TEXT("time_since_hit");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName MeshResourceName = TEXT("owner_mesh");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName BoneIndexPropertyName = TEXT("bone_index");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName HitTypePropertyName = TEXT("hit_type");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName ColorPropertyName = TEXT("color");
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	bool bDataInWorldSpace = true;

	// The hit being shown.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Hit Reaction")
	FCorvainDamageEvent DamageEvent;
};
