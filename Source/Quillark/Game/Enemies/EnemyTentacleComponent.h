#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Enemies/EnemyTypes.h"
#include "EnemyTentacleComponent.generated.h"

class AEnemyBase;
class UAkAudioEvent;
class UKZWParticleComponent;
class USlowdownComponent;
struct FCorvainDamageEvent;

UENUM(BlueprintType)
enum class ETentacleState : uint8
{
	Passive = 0,
	Alarmed = 1,
	AttackPrep = 2,
	TakingDamage = 3,
	Death = 4,
	Spawning = 5,
	Hiding = 6,
	Attacking = 7,
	Staggered = 8,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FTentacleStatePlusId
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	ETentacleState State = ETentacleState::Passive;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	int32 Id = 0;
};

// Sounds for entering and leaving a group of states: a state belongs with any id when listed in
// States, or with the one id listed beside it in StatesWithIds.
USTRUCT(BlueprintType)
struct QUILLARK_API FTentacleStateAudioEntry
{
	GENERATED_BODY()

	bool Contains(ETentacleState State, int32 Id) const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	TArray<ETentacleState> States;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	TArray<FTentacleStatePlusId> StatesWithIds;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	UAkAudioEvent* OnEnterAudio = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	UAkAudioEvent* OnLeaveAudio = nullptr;
};

/**
 * The particle tentacles of an enemy: a small state machine decided by the host and multicast to
 * every machine, fed each frame with its state, id and 0-to-1 phase into every tentacle effect.
 * A state set with a duration returns to the default state when the duration runs out (an
 * open-ended one, and Death, stay); damage shows the taking-damage state and, when asked, the
 * enemy's aggression picks the default between passive and alarmed.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemyTentacleComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UEnemyTentacleComponent();

	// The host multicasts the change, then applies it again (finding it current); other machines
	// take it only through the multicast. A duration of 0 or less has already run out.
	UFUNCTION(BlueprintCallable, Category = "Tentacles")
	void SetTentacleState(ETentacleState InTentacleState, int32 InStateId, float InDuration);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSetTentacleState(ETentacleState InTentacleState, int32 InStateId, float InDuration);
	virtual void MulticastSetTentacleState_Implementation(ETentacleState InTentacleState, int32 InStateId, float InDuration);
	UFUNCTION(BlueprintCallable, Category = "Tentacles")
	void ResetToDefaultTentacleState();
	// The current state is left as it is.
	UFUNCTION(BlueprintCallable, Category = "Tentacles")
	void SetDefaultTentacleState(ETentacleState InDefaultTentacleState, int32 InStateId);
	UFUNCTION(BlueprintPure, Category = "Tentacles")
	ETentacleState GetTentacleState() const { return TentacleState; }
	UFUNCTION(BlueprintPure, Category = "Tentacles")
	int32 GetTentacleStateId() const { return TentacleStateId; }
	float GetStatePhase() const { return StatePhase; }
	float GetTentacleStateTimer() const { return TentacleStateTimer; }
	float GetTentacleStateDuration() const { return TentacleStateDuration; }
	ETentacleState GetDefaultTentacleState() const { return DefaultTentacleState; }

	UFUNCTION(BlueprintCallable, Category = "Tentacles")
	void AddTentacleParticle(UKZWParticleComponent* Particle);

	UFUNCTION()
	void OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnAggressionStateChanged(EAggressionState OldState, EAggressionState NewState);

	// Content makes the tentacle effects here and registers them with AddTentacleParticle.
	UFUNCTION(BlueprintImplementableEvent, Category = "Tentacles")
	void InitTentacleParticlesOnEnemy();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Tentacles")
	TArray<UKZWParticleComponent*> TentacleParticles;
	UPROPERTY(Transient)
	USlowdownComponent* CachedSlowdownComponent = nullptr;
	// The mesh resource name under which the effects sample the enemy's mesh.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	FName MeshName;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	float DamageStateDuration = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	float TentacleThickness = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	float TentacleLength = 0.f;
	// The effects' "type".
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	int32 EnemyType = 0;
	// Follow the enemy's aggression: alarmed from alert up, else passive.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	bool bAutoSetDefaultState = false;
	// Show hits also while preparing, attacking or staggered.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	bool bAlwaysSendHitReactionState = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	TArray<FTentacleStateAudioEntry> StateAudio;
	// Keep the effects shown in Death, when the enemy's hidden mesh would hide them.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tentacles")
	bool bKeepTentaclesVisibleDuringDeath = true;

protected:
	void InitTentacleKZW();
	void TickTentacleState(float DeltaTime);

private:
	AEnemyBase* GetLiveEnemy() const;
	void PostStateChangeAudio(ETentacleState OldState, int32 OldId, ETentacleState NewState, int32 NewId);
	// What a peer sent: a state past the last one or a non-finite duration is not taken.
	static bool IsAcceptableState(ETentacleState State, float Duration);

	float TentacleStateTimer = 0.f;
	// Negative: open-ended.
	float TentacleStateDuration = 0.f;
	ETentacleState TentacleState = ETentacleState::Passive;
	ETentacleState DefaultTentacleState = ETentacleState::Passive;
	int32 TentacleStateId = 0;
	int32 DefaultTentacleStateId = 0;
	float StatePhase = 0.f;
	bool bInMulticast = false;
	// The current state is the default taken by a reset: it follows a changed default.
	bool bFollowsDefault = false;
};
