#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "EnemyDeathBehaviorBase.generated.h"

class AEnemyBase;
class UEnemyDeathBehaviorCondition;

// What an animation notify can tell a running death behaviour.
UENUM(BlueprintType)
enum class EEnemyDeathEvent : uint8
{
	EnableEffects = 0,
	EnableRagdoll = 1,
};

/**
 * What happens to an enemy's body after it dies. An enemy carries one or more of these; at death
 * it hands the body to the first, by priority, that is runnable for the killing hit, and that one
 * runs on its own tick until the corpse is gone. This base decides only how long the corpse stays.
 */
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent), Config = Engine)
class QUILLARK_API UEnemyDeathBehaviorBase : public UActorComponent
{
	GENERATED_BODY()

public:
	UEnemyDeathBehaviorBase();
	explicit UEnemyDeathBehaviorBase(const FObjectInitializer& ObjectInitializer);

	// CanRunBehavior, then every present condition; the first no ends the test.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Death")
	bool IsRunnable(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent);

	// The enemy's death hands the body over: the tick starts and EnterBehavior runs.
	void SetupForEnemy(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent);

	UFUNCTION(BlueprintNativeEvent, Category = "Enemy|Death")
	void EnterBehavior();
	virtual void EnterBehavior_Implementation();
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy|Death")
	void TickBehavior(float DeltaTime);
	virtual void TickBehavior_Implementation(float DeltaTime) {}
	// Sent by the death animation's notifies.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Death")
	virtual void HandleDeathEvent(EEnemyDeathEvent DeathEvent, float CustomDuration) {}

	UFUNCTION(BlueprintPure, Category = "Enemy|Death")
	int32 GetPriority() const { return Priority; }
	AEnemyBase* GetEnemyCharacter() const { return EnemyCharacter; }
	float GetRunningTime() const { return RunningTime; }

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Enemy|Death")
	TArray<UEnemyDeathBehaviorCondition*> Conditions;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	int32 Priority = 0;
	// 0 or less removes the corpse at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Death")
	float PostDeathLifeSpan = 0.1f;
	// The body takes the ragdoll's collision and the capsule none as soon as it is handed over.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	bool DisableCollisions = false;

protected:
	// Whether the behaviour takes the enemy's body: a live enemy not being destroyed, unless the
	// behaviour or content asks more.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Enemy|Death")
	bool CanRunBehavior(const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const;
	virtual bool CanRunBehavior_Implementation(const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const;
	// The corpse goes after PostDeathLifeSpan, or now.
	void SetupDestruction();
	// The enemy is set and not on its way out.
	bool IsEnemyValid() const;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Enemy|Death")
	AEnemyBase* EnemyCharacter = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Enemy|Death")
	FCorvainDamageEvent DeathDamageEvent;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Enemy|Death")
	float RunningTime = 0.f;
	// EnterBehavior's native default starts the corpse's destruction.
	bool bSetupDestructionOnEnter = true;

private:
	void InitDeathBehaviorDefaults();
};
