#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "EnemyBehaviorBase.generated.h"

class AEnemyBase;
class AEnemyControllerBase;
class UAkAudioEvent;
struct FHitResult;

class UEnemyBehaviorBase;
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FEnemyBehaviorExitedSignature, UEnemyBehaviorBase*, Behavior);

/**
 * One action of an enemy (an attack, a way of moving, a reaction), placed by content under its
 * controller's root. The controller decides when it starts and stops; the behaviour only answers
 * whether it can run, does its work in Update and signals through RunState when it is done.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemyBehaviorBase : public USceneComponent
{
	GENERATED_BODY()

public:
	virtual bool IsRunnable() { return true; }
	virtual void Enter();
	virtual void Exit();
	virtual FString GetBehaviorName() const { return GetName(); }
	virtual void Update(float DeltaTime) {}
	// Runs every behaviour update whether or not the behaviour runs.
	virtual void UpdateAwareness(float DeltaTime) {}
	virtual void OnEnemyHitActor(AActor* HitActor, const FHitResult& Hit) {}

	// The gate in front of IsRunnable: stamps the request, then checks the run state, the owners
	// and the post-exit cooldown.
	bool IsRunnableMaster();

	UFUNCTION(BlueprintPure, Category = "Behavior")
	AEnemyControllerBase* GetEnemyController() const { return EnemyController; }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	AEnemyBase* GetEnemyCharacter() const { return EnemyCharacter; }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool IsRunning() const { return bIsRunning; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	AEnemyControllerBase* EnemyController = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	AEnemyBase* EnemyCharacter = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	EEnemyBehaviorType BehaviorType = EEnemyBehaviorType::Primary;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bAutoRequestExclusivity = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	bool bIsRunning = false;
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Behavior")
	EBehaviorRunState RunState = EBehaviorRunState::Normal;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	float LastEntryRequestTime = -1.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	float LastEntryTime = -1.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Behavior")
	float LastExitTime = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FEnemyBehaviorRunSettings RunSettings;
	UPROPERTY(EditAnywhere, Category = "Behavior|Sound")
	UAkAudioEvent* EnterSound = nullptr;
	UPROPERTY(EditAnywhere, Category = "Behavior|Sound")
	UAkAudioEvent* ExitSound = nullptr;

	UPROPERTY(BlueprintAssignable, Category = "Behavior")
	FEnemyBehaviorExitedSignature OnBehaviorExited;

protected:
	float GetWorldSeconds() const;

private:
	void PostSoundOnEnemy(UAkAudioEvent* Sound) const;
};
