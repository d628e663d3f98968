#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "EffectContainer.h"
#include "Game/Enemies/EnemyDeathBehaviorBase.h"
#include "KZWManagerComponent.h"
#include "Templates/SubclassOf.h"
#include "StandardEnemyDeathBehavior.generated.h"

class UAkAudioEvent;
class UKZWParticleComponent;

// What the death effects are given for their own sounds.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyDeathParticleAudioParams
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Death")
	float CollisionEventRadius = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Death")
	float ContinuousEventRadius = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Death")
	float VelocityThreshold = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Death")
	float EventAmount = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Death")
	bool bDebugDraw = false;
};

/**
 * The usual end of an enemy: its death animation, a ragdoll (at once by default), and after a
 * while particle effects that take the body's place; the body is hidden a few frames after they
 * start and the corpse goes after its life span. The effects are made at death, inactive, and
 * their assets loaded at play start, so starting them loads nothing.
 */
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent), Config = Engine)
class QUILLARK_API UStandardEnemyDeathBehavior : public UEnemyDeathBehaviorBase, public IAnimationRequestSource
{
	GENERATED_BODY()

public:
	UStandardEnemyDeathBehavior();
	explicit UStandardEnemyDeathBehavior(const FObjectInitializer& ObjectInitializer);

	virtual bool CanRunBehavior_Implementation(const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const override;
	virtual void EnterBehavior_Implementation() override;
	virtual void TickBehavior_Implementation(float DeltaTime) override;
	virtual void HandleDeathEvent(EEnemyDeathEvent DeathEvent, float CustomDuration) override;
	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) override;

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy|Death")
	void CacheDeathPfx();
	virtual void CacheDeathPfx_Implementation();
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy|Death")
	void SpawnDeathPfx();
	virtual void SpawnDeathPfx_Implementation();
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy|Death")
	void TriggerRagdoll();
	virtual void TriggerRagdoll_Implementation();
	// One inactive effect on the body; nothing for no name.
	virtual void SpawnIndividualDeathPfx(FName EffectName);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	const TArray<UKZWParticleComponent*>& GetDeathPCs() const { return DeathPCs; }
	bool HasTriggeredPfx() const { return bTriggeredPfx; }
	bool HasTriggeredRagdoll() const { return bTriggeredRagdoll; }
	int32 GetHideCharacterMeshFrameCountdown() const { return HideCharacterMeshFrameCountdown; }
	int32 GetNumPreloadHandles() const { return PreloadHandles.Num(); }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	FName DeathPfx;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	TArray<FName> DeathPfxs;
	// Scalar inputs of every death effect.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	TMap<FName, float> ParticleMultipliers;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	TArray<TSubclassOf<AEffectContainer>> DeathEffectContainers;
	// Posted when the effects start.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	TArray<UAkAudioEvent*> DeathSounds;
	// The name under which the effects sample the body.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	FName DeathPfxMeshResource;
	// One run of the effects, which their "phase" counts in.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Death")
	float DeathPfxDuration = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	FName DeathPfxSocket;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	bool bIgnoreSocketAttachment = false;
	// Texture assets given to every death effect.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	TMap<FName, UObject*> TextureBindings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	FEnemyDeathParticleAudioParams AudioParams;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	FAnimationRequestDescriptor DeathAnimRequest;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	bool bAutoTriggerRagdoll = true;
	// Negative: the ragdoll starts on the first tick.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	float RagdollWaitTime = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	bool bAutoTriggerPfx = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	float PfxWaitTime = 3.f;
	// Frames between the effects' start and the body's hiding.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	int32 PostPfxMeshHideDelay = 3;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	bool bSetZeroVelocityOnRagdollStart = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	bool bAddOwnerVelocityToRagdoll = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	bool bApplyImpulseFromDamage = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	bool bApplyImpulseAtDamageLocation = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	float MinRagdollImpulse = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	float ImpulseForcePerDamage = 0.f;
	// Set by content before enter: the corpse waits for the death animation's request to end.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Enemy|Death")
	bool bWaitingForAnimRequest = false;

protected:
	UPROPERTY(Transient)
	int32 HideCharacterMeshFrameCountdown = -1;
	UPROPERTY(Transient)
	TArray<UKZWParticleComponent*> DeathPCs;
	UPROPERTY(Transient)
	float DeathPCStartTime = 0.f;
	UPROPERTY(Transient)
	bool bTriggeredPfx = false;
	UPROPERTY(Transient)
	bool bTriggeredRagdoll = false;
	UPROPERTY(Transient)
	int32 SpawnedParticleCount = 0;

private:
	void InitStandardDefaults();
	void FillDeathAnimRequestData();
	void SetEffectPlacement(UKZWParticleComponent& Effect) const;
	void SetEffectInputs(UKZWParticleComponent& Effect) const;
	void ApplyRagdollImpulse(USkeletalMeshComponent& CharacterMesh) const;
	void HideBody();
	void UpdateEffectPhases() const;
	// The death animation's request never ended: the corpse would stay for good.
	bool GiveUpWaitingForAnimRequest();

	TArray<FKZWEffectPreloadHandle> PreloadHandles;
};
