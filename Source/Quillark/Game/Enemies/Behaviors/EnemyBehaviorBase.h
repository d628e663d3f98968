#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "EnemyBehaviorBase.generated.h"

class AEnemyBase;
class AEnemyControllerBase;
class UAkAudioEvent;
class UCorvainFlyingMovementComponent;
enum class EEnemyRotationSource : uint8;
struct FHitResult;

class UEnemyBehaviorBase;
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FEnemyBehaviorExitedSignature, UEnemyBehaviorBase*, Behavior);

/**
 * One action of an enemy (an attack, a way of moving, a reaction), placed by content under its
 * controller's root. The controller (or a sequence, for its stages) decides when it starts and
 * stops; the behaviour only answers whether it can run, does its work in Update and signals
 * through RunState that it is done (Finished) or must not be interrupted (KeepRunning).
 * It never ticks by itself.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemyBehaviorBase : public USceneComponent
{
	GENERATED_BODY()

public:
	UEnemyBehaviorBase();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The class's own test, asked last by IsRunnableMaster.
	virtual bool IsRunnable() const { return true; }
	virtual void Enter();
	virtual void Exit();
	virtual FName GetBehaviorName() const { return FName(TEXT("Undefined")); }
	virtual void Update(float DeltaTime) {}
	// Runs every behaviour update whether or not the behaviour runs, before any selection.
	virtual void UpdateAwareness(float DeltaTime) {}
	virtual void OnEnemyHitActor(AActor* HitActor, const FHitResult& Hit) {}

	// The full runnable test: stamps the request time, then the run state, owners, cooldown,
	// visibility, nav link, distance, health, stun, custom conditions and IsRunnable, in that order.
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool IsRunnableMaster();
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool IsRunning() const { return bIsRunning; }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	EBehaviorRunState GetBehaviorRunState() const { return RunState; }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	EEnemyBehaviorType GetBehaviorType() const { return BehaviorType; }
	// Seconds since entry while running; -1 while idle.
	UFUNCTION(BlueprintPure, Category = "Behavior")
	float GetActiveTime() const;
	UFUNCTION(BlueprintPure, Category = "Behavior")
	float GetLastEntryTime() const { return LastEntryTime; }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool HasExceededMaxActiveTime() const;
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool GetHasExceededMaxActiveTime(float WorldTime) const;
	// The post-exit cooldown starts now, also while the behaviour runs.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void TriggerPostExitCooldown();

	// Start and stop as the controller and sequences do; neither touches the controller's sets.
	void EnterRunning();
	void ExitRunning();
	void RegisterEnemy(AEnemyControllerBase* Controller, AEnemyBase* Enemy);

	// A random member whose IsRunnableMaster holds, or null; every member is tested (and stamped).
	UFUNCTION(BlueprintPure, Category = "Behavior")
	static UEnemyBehaviorBase* ChooseRandomRunnableBehavior(const TArray<UEnemyBehaviorBase*>& Behaviors);

	AEnemyBase* GetEnemyCharacter() const { return EnemyCharacter; }
	// Null unless Actor is an enemy; else that enemy's flying movement, which may be null.
	UFUNCTION(BlueprintPure, Category = "Behavior")
	static UCorvainFlyingMovementComponent* GetEnemyFlyingMovementComponent(const AActor* Actor);
	// EnemyController when valid, else the attachment root when it is an enemy controller.
	UFUNCTION(BlueprintPure, Category = "Behavior")
	AEnemyControllerBase* GetEnemyController() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FEnemyBehaviorConditionSettings ConditionSettings;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FEnemyBehaviorRunSettings RunSettings;
	UPROPERTY(EditDefaultsOnly, Category = "Behavior|Sound")
	UAkAudioEvent* EnterSound = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Behavior|Sound")
	UAkAudioEvent* ExitSound = nullptr;

	// Broadcast every time the behaviour stops running.
	UPROPERTY(BlueprintAssignable, Category = "Behavior")
	FEnemyBehaviorExitedSignature OnBehaviorExited;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	AEnemyControllerBase* EnemyController = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	AEnemyBase* EnemyCharacter = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	EEnemyBehaviorType BehaviorType = EEnemyBehaviorType::Secondary;
	// On entry, claim the controller's exclusivity slot of BehaviorType.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bAutoRequestExclusivity = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	bool bIsRunning = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	EBehaviorRunState RunState = EBehaviorRunState::Normal;
	// World seconds of the last runnable test, entry and exit (or TriggerPostExitCooldown).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	float LastEntryRequestTime = -100.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	float LastEntryTime = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	float LastExitTime = 0.f;

protected:
	// Ignored while idle: only a running behaviour speaks through its run state.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void SetBehaviorRunState(EBehaviorRunState State);
	UFUNCTION(BlueprintPure, Category = "Behavior")
	AEnemyBase* TryGetEnemy() const;
	AEnemyBase* VerifyGetEnemy() const { return TryGetEnemy(); }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	FVector GetEnemyPosition() const;
	UFUNCTION(BlueprintPure, Category = "Behavior")
	FVector GetEnemyDirection() const;
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool HasPathTo(AActor* Actor) const;

	float GetWorldSeconds() const;
	void PostSoundOnEnemy(UAkAudioEvent* Sound) const;
	// The perception's current target (no last valid one), when it is valid.
	AActor* GetPerceivedTarget() const;
	// The target's root location, the zero vector without a target or root.
	FVector GetPerceivedTargetLocation() const;
	// A request to the controller's rotation component, overriding an active one of the source.
	void SendRotationRequest(EEnemyRotationSource Source, const FRotator& Rotation, float Duration) const;

private:
	bool PassesTargetTests(float Now) const;
	bool PassesOwnerTests() const;
	bool PassesCustomConditions() const;
};
