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

	// The parameters' default names, each made once: a container is spawned for every hit.
	enum class EParameter : uint8
	{
		HitPos,
		HitDir,
		TimeSinceHit,
		MeshResource,
		BoneIndex,
		HitType,
		Color,
	};
	static FName DefaultParameterName(EParameter Parameter);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName HitPosPropertyName = DefaultParameterName(EParameter::HitPos);
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName HitDirPropertyName = DefaultParameterName(EParameter::HitDir);
	// Content's: the native code sets no time.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName TimeSinceHitPropertyName = DefaultParameterName(EParameter::TimeSinceHit);
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName MeshResourceName = DefaultParameterName(EParameter::MeshResource);
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName BoneIndexPropertyName = DefaultParameterName(EParameter::BoneIndex);
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName HitTypePropertyName = DefaultParameterName(EParameter::HitType);
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	FName ColorPropertyName = DefaultParameterName(EParameter::Color);
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hit Reaction")
	bool bDataInWorldSpace = true;

	// The hit being shown.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Hit Reaction")
	FCorvainDamageEvent DamageEvent;
};
