#pragma once

#include "CoreMinimal.h"
#include "AIController.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "Game/Enemies/EnemyComponentTickList.h"
#include "Game/Enemies/EnemyControllerTypes.h"
#include "Game/Enemies/EnemyPathFollowingTypes.h"
#include "Game/Enemies/EnemyTicketTypes.h"
#include "Game/Enemies/EnemyTypes.h"
#include "WorldCollision.h"
#include "EnemyControllerBase.generated.h"

class FNavigationQueryFilter;

class ACorvainCharacter;
class AEnemyBase;
class UAnimationMessagingComponent;
class UBlackboardComponent;
class ANavigationData;
class APlayerCharacter;
class UAISenseConfig_Sight;
class UCorvainEnemyPerceptionComponent;
class UCharacterMovementComponent;
class UEnemyAggressionComponent;
class UBaseEnemyMovementBehaviour;
class UEnemyBehaviorBase;
class UEnemyPathFollowingComponent;
class UEnemyRotationComponent;
struct FCorvainDamageEvent;
struct FPlayerCameraView;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FEnemyMessageReceivedSignature, const FEnemyMessage&, Message);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FEnemyControlFlagsChangedSignature);

/**
 * The AI controller of every enemy. Its per-frame work is split like the enemy's: EssentialTick runs
 * every frame for an enemy in range, the actor tick is the full update the enemy tick manager grants:
 * target tracking, the behaviour cycle and the status copy onto the enemy, in that order.
 *
 * Behaviours are scene components under the controller's root. Requests collected since the last
 * update (UseBehaviour) are applied in one place, UpdateBehaviorComponents, so a behaviour starts or
 * stops only there or through the explicit stop operations. The behaviour cycle lives in
 * EnemyControllerBehaviors.cpp.
 */
UCLASS(Blueprintable)
class QUILLARK_API AEnemyControllerBase : public AAIController
{
	GENERATED_BODY()

public:
	AEnemyControllerBase();
	explicit AEnemyControllerBase(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void OnPossess(APawn* InPawn) override;
	virtual void OnUnPossess() override;
	virtual FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath = nullptr) override;

	virtual void UpdateControlRotation(float DeltaTime, bool bUpdatePawn = true) override;

	// The work that must happen every frame while the enemy is in ticking range: the outcome of
	// the last update's sight sweeps, and no target switch while the enemy attacks.
	virtual void EssentialTick(float DeltaSeconds);

	// The possessed enemy; null while the pawn is missing, dying or not an enemy.
	AEnemyBase* GetEnemy() const;
	// Those of its components the enemy tick manager's full updates walk.
	FEnemyComponentTickList& GetManagerTickedComponents() { return ManagerTickedComponents; }

	// ---- Target facts

	// The tracked target as a character. With bReturnLastValidIfNull (and the enemy past alert) the
	// last valid one stands in while there is none now; null when neither is a live character.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	ACorvainCharacter* GetTargetCharacter(bool bReturnLastValidIfNull = true) const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool GetDirAndDistToTrackedActor(FVector& OutDir, float& OutDist) const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	const FCachedEnemyTargetValues& GetCachedTargetValues() const { return CachedTargetValues; }
	// The target was seen directly (no obstacle) by the last sight test.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool HasDirectSightToTarget() const { return CachedTargetValues.bIsTargetDirectlyVisible; }
	void SetHasDirectSightToTarget(bool bInSight);
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetTimeSinceTargetWasDirectlyVisible() const;
	// Seconds the perception has seen the current target (truly seen: unobstructed) without a break.
	float GetTargetVisibilityTime(bool bTrueVisibility) const;
	// The enemy is crossing a navigation link of its path.
	bool IsTraversingNavLink() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetDotToTargetActorView() const { return CachedTargetValues.DotToTargetActorView; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	FVector GetRelativeDirectionToTargetForward() const { return CachedTargetValues.DirectionToTargetActorViewForward; }
	// Whether the tracked player's camera had the enemy within its (scaled) field of view.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool GetIsVisibleByPlayer() const { return bIsVisibleByPlayer; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool GetHasEverBeenSeenByPlayer() const { return bHasEverBeenSeenByPlayer; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	FRotator GetAimDirRotator() const { return AimDirRotator; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float GetTimeSinceLastVisibleByPlayer() const;
	// Unsigned angle in degrees, in [0, 180], between the player's view and the enemy; 0 without a player.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float CalculatePlayerCameraToEnemyAngleDegrees(const APlayerCharacter* Player) const;
	// Signed horizontal angle in degrees, in [-180, 180]: positive when the enemy is clockwise of
	// the view seen from above; 0 when either direction has no horizontal part.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	float CalculatePlayerCameraToEnemyAngleDegrees2D(const APlayerCharacter* Player) const;
	// The target (standing in with the last valid one) lies within the enemy's forward direction by 1 - Tolerance.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	bool IsFacingPlayer(float Tolerance) const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsEnemyActivated() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsInCombat() const;
	EAggressionState GetAggressionState() const;

	// ---- Components

	UFUNCTION(BlueprintPure, Category = "Enemy")
	UEnemyAggressionComponent* GetEnemyAggressionComponent() const { return EnemyAggressionComponent; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UEnemyRotationComponent* GetEnemyRotationComponent() const { return EnemyRotationComponent; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UCorvainEnemyPerceptionComponent* GetEnemyPerceptionComponent() const { return EnemyPerceptionComponent; }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UEnemyPathFollowingComponent* GetEnemyPathFollowingComponent() const { return EnemyPathFollowing; }
	// The path following is walking a path (and the enemy can move at all).
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool IsMoving() const;
	UFUNCTION(BlueprintPure, Category = "Enemy")
	UAnimationMessagingComponent* GetAnimationMessagingComponent() const;

	// ---- Control flags: the enemy's effective locks are the behaviours' or-ed with the animation's

	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetControlFlags(uint8 Flags);
	UFUNCTION()
	void OnAnimationControlFlagsSet(ECharacterControlFlags NewFlags);
	UFUNCTION(BlueprintPure, Category = "Enemy")
	uint8 GetControlFlags() const { return static_cast<uint8>(BehaviorControlFlags) | static_cast<uint8>(AnimationControlFlags); }
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool HasControlFlags(ECharacterControlFlags Flags) const { return (GetControlFlags() & static_cast<uint8>(Flags)) != 0; }

	// ---- Movement tuning: each does nothing without a live pawn and character movement

	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetMovingSpeed(float InMovingSpeed);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetAcceleration(float InAcceleration);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetDeceleration(float InDeceleration);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SetTurningSpeed(float InTurningSpeed);

	// ---- Events

	UFUNCTION()
	void EventOnDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void EventOnKnockbackStart(float Time, FVector Velocity);
	// The perception chose another target: the facts about it are taken at once.
	UFUNCTION()
	void EventOnTargetChanged(AActor* OldTarget, AActor* NewTarget);
	// Bound to the aggression component, whose broadcast names the old state first.
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy")
	void OnAggressionStateChanged(EAggressionState OldState, EAggressionState NewState);
	virtual void OnAggressionStateChanged_Implementation(EAggressionState OldState, EAggressionState NewState);
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy")
	bool CanEnterCombat();
	virtual bool CanEnterCombat_Implementation() { return true; }
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy")
	void HandleFirstSensingOfPlayer();
	virtual void HandleFirstSensingOfPlayer_Implementation();
	// The enemy's settings changed: takes over what the controller mirrors of them.
	UFUNCTION(BlueprintImplementableEvent, Category = "Enemy")
	void UpdateEnemySettings();
	// The sensed target content rates above the others; its own behaviours ask for it.
	UFUNCTION(BlueprintImplementableEvent, Category = "Enemy")
	AActor* GetHighestPrioritySensedTarget();

	void ReceiveMessage(const FEnemyMessage& Msg);
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void InterruptEnemyActions();
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void DisablePerceptionDistanceLimit();
	// Lifts the limit for every enemy (of this one's class with bOnlySameClass) within Distance, this one included.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void DisablePerceptionDistanceLimitForNearbyEnemies(bool bOnlySameClass, float Distance);

	// ---- Navigation queries (EnemyControllerNavigation.cpp)

	UFUNCTION(BlueprintCallable, Category = "Enemy|Navigation")
	bool HasPathToLocation(const FVector& Location) const;
	UFUNCTION(BlueprintCallable, Category = "Enemy|Navigation")
	bool HasPathToActor(AActor* Actor) const;
	UFUNCTION(BlueprintCallable, Category = "Enemy|Navigation")
	bool GetPathCostToLocation(const FVector& Location, float& OutPathCost) const;
	UFUNCTION(BlueprintCallable, Category = "Enemy|Navigation")
	bool GetPathCostToActor(AActor* Actor, float& OutPathCost) const;
	// The mesh blocks the straight line from the pawn to Location farther than DistanceTolerance
	// from its end; a positive extent first brings both ends onto the mesh.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Navigation")
	bool NavMeshRaycastTo(const FVector& Location, FVector& OutHitPoint, float NavmeshProjectionExtent, float DistanceTolerance) const;
	UFUNCTION(BlueprintCallable, Category = "Enemy|Navigation")
	bool HasValidSimplePathToActor(AActor* Actor, float DistanceTolerance) const;
	UFUNCTION(BlueprintCallable, Category = "Enemy|Navigation")
	ANavigationData* GetRelevantNavigationData() const;
	// The filter of the controller's default filter class on its navigation data; null without data.
	TSharedPtr<const FNavigationQueryFilter, ESPMode::ThreadSafe> GetDefaultNavQueryFilter() const;
	// What is left of the path being walked; 0 while none is.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Navigation")
	float GetRemainingPathCost();

	// How the segment from Current to Next is walked; null leaves it unwalked.
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy|Navigation")
	UBaseEnemyMovementBehaviour* SelectMovementBehaviour(const FCorvainPathNode& Current, const FCorvainPathNode& Next);
	virtual UBaseEnemyMovementBehaviour* SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next) { return nullptr; }

	// ---- Blackboard subscriptions

	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void SubscribeToBlackboardValue(FName Key);
	// A key never subscribed is left alone.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	void UnsubscribeFromBlackboardValue(FName Key);
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy")
	void OnSubscribedBlackboardValueChanged(FName Key);
	virtual void OnSubscribedBlackboardValueChanged_Implementation(FName Key) {}
	int32 GetNumBlackboardSubscriptions() const { return BlackboardObserverHandles.Num(); }

	// ---- Behaviours (EnemyControllerBehaviors.cpp)

	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	void RequestBehaviorSelection() { ActiveBehaviorUpdateTimer = -1.f; }
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	void BlockActiveBehaviors() { bTempLockActiveBehaviors = true; }
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	void AllowActiveBehaviors() { bTempLockActiveBehaviors = false; }
	bool AreActiveBehaviorsLocked() const { return bTempLockActiveBehaviors; }
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	void ForceStopBehaviour(UEnemyBehaviorBase* Behaviour);
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	void ForceStopBehaviourIfRunning(UEnemyBehaviorBase* Behaviour);
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	void ExitAllBehaviors();
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	bool RequestBehaviorExclusivity(UEnemyBehaviorBase* Behavior, bool bOverrideExisting);
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	bool RemoveBehaviorExclusivity(UEnemyBehaviorBase* Behavior);
	UFUNCTION(BlueprintPure, Category = "Enemy|Behavior")
	UEnemyBehaviorBase* GetExclusiveBehaviorForType(EEnemyBehaviorType Type) const;
	UFUNCTION(BlueprintPure, Category = "Enemy|Behavior")
	UEnemyBehaviorBase* GetBehaviorByName(const FString& Name) const;
	UFUNCTION(BlueprintPure, Category = "Enemy|Behavior")
	UEnemyBehaviorBase* GetBehaviorByClass(TSubclassOf<UEnemyBehaviorBase> Class) const;
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy|Behavior")
	void OnCommittedBehaviorExited(UEnemyBehaviorBase* Behavior);
	virtual void OnCommittedBehaviorExited_Implementation(UEnemyBehaviorBase* Behavior);
	void HandleEnemyHitActor(AActor* HitActor, const FHitResult& Hit);

	const TArray<UEnemyBehaviorBase*>& GetAllBehaviors() const { return AllBehaviors; }
	const TSet<UEnemyBehaviorBase*>& GetRunningBehaviors() const { return RunningBehaviors; }
	UEnemyBehaviorBase* GetCommittedBehavior() const { return CommittedBehavior; }
	float GetActiveBehaviorUpdateTimer() const { return ActiveBehaviorUpdateTimer; }

	UPROPERTY(BlueprintAssignable, Category = "Enemy")
	FEnemyMessageReceivedSignature OnMessageReceived;
	UPROPERTY(BlueprintAssignable, Category = "Enemy")
	FEnemyControlFlagsChangedSignature OnControlFlagsChanged;

	// While true the behaviour set is never re-selected.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Behavior")
	bool bLockActiveBehaviours = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bExitBehavioursOnKnockback = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy")
	float ActivationDistance = -1.f;
	// Compared with the plain (not squared) distance to the target, as the content is tuned.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Combat")
	float CombatEnterDistance = 4000000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Combat")
	float CombatExitDistance = 60000000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Combat")
	float DamageForcedAggroDuration = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy|Combat")
	bool bRequirePathForCombat = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bUseUnrealMovement = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bSetTargetTrackingByAttackPhase = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	float VisibleByPlayerFOVScale = 1.2f;

protected:
	// Chooses the behaviours to run: calls UseBehaviour / UseAndCommitToBehavior for each.
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy|Behavior")
	void ConfigureActiveBehaviors();
	virtual void ConfigureActiveBehaviors_Implementation() {}

	// Asks for the behaviour to run from the next behaviour update.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	bool UseBehaviour(UEnemyBehaviorBase* Behavior, EBehaviorRunAttemptResult& OutResult, EAttackTicketType AttackTicketType);
	// UseBehaviour, and on success no re-selection until the behaviour exits.
	UFUNCTION(BlueprintCallable, Category = "Enemy|Behavior")
	bool UseAndCommitToBehavior(UEnemyBehaviorBase* Behavior, EBehaviorRunAttemptResult& OutResult, EAttackTicketType AttackTicketType);

	void UpdateBehaviorComponents(float DeltaTime);
	void CacheBehaviours();
	void UpdatePlayerTracking(float DeltaTime);
	void TryEnterCombatState();
	// Whether the player sees the enemy now, and the first sensing of a player.
	void HandleNewTrackedPlayer(const APlayerCharacter& Player, const FPlayerCameraView& Camera, const FVector& EnemyLocation);
	void UpdateCurrentEnemyStatus();
	void HandleMessageReceived(const FEnemyMessage& Msg);
	void HandleControlFlagsUpdated();
	UCharacterMovementComponent* TryGetMovement() const;
	UBlackboardComponent* FindBlackboard() const;
	EBlackboardNotificationResult::Type OnSubscribedBlackboardValueChanged_Internal(const UBlackboardComponent& Blackboard, FBlackboard::FKey KeyId);
	float GetWorldSeconds() const;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UEnemyAggressionComponent* EnemyAggressionComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UEnemyRotationComponent* EnemyRotationComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UCorvainEnemyPerceptionComponent* EnemyPerceptionComponent = nullptr;
	// The engine's path-following subobject, made of the enemy class.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UEnemyPathFollowingComponent* EnemyPathFollowing = nullptr;
	// Made with the controller and handed to the perception; kept here only to be reachable.
	UAISenseConfig_Sight* SightConfig = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bHasEverSensedPlayer = false;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bIsVisibleByPlayer = false;
	// Content's aim rotation; native code never changes it.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	FRotator AimDirRotator = FRotator::ZeroRotator;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bHasEverBeenSeenByPlayer = false;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float LastTimeWasVisibleByPlayer = -999.f;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FCachedEnemyTargetValues CachedTargetValues;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	ECharacterControlFlags AnimationControlFlags = ECharacterControlFlags::AllowAll;
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	ECharacterControlFlags BehaviorControlFlags = ECharacterControlFlags::AllowAll;

	UPROPERTY(Transient)
	mutable AEnemyBase* CachedEnemy = nullptr;
	UPROPERTY(Transient)
	ACorvainCharacter* TargetCharacter = nullptr;
	// The two sight sweeps of the last update (eyes to eyes, eyes to body), read by the next essential tick.
	FTraceHandle EyesTraceHandle;
	FTraceHandle BodyTraceHandle;

	UPROPERTY(Transient)
	TArray<UEnemyBehaviorBase*> AllBehaviors;
	UPROPERTY(Transient)
	TMap<FString, UEnemyBehaviorBase*> BehaviorLookup;
	UPROPERTY(Transient)
	TSet<UEnemyBehaviorBase*> RunningBehaviors;
	UPROPERTY(Transient)
	TSet<UEnemyBehaviorBase*> BehaviorsToUseOnNextUpdate;
	UPROPERTY(Transient)
	TMap<EEnemyBehaviorType, UEnemyBehaviorBase*> BehaviorExclusivityLookup;
	UPROPERTY(Transient)
	UEnemyBehaviorBase* CommittedBehavior = nullptr;
	UPROPERTY(Transient)
	float ActiveBehaviorUpdateTimer = -1.f;
	UPROPERTY(Transient)
	bool bTempLockActiveBehaviors = false;

	TMap<FBlackboard::FKey, FDelegateHandle> BlackboardObserverHandles;

private:
	FEnemyComponentTickList ManagerTickedComponents;

	void CreateEnemySubobjects();
	void StopBehaviourNow(UEnemyBehaviorBase* Behaviour, bool bReleaseExclusivity);
	void StartBehaviour(UEnemyBehaviorBase* Behaviour, float Now);
	void SelectBehaviours(TSet<UEnemyBehaviorBase*>& Keep, TSet<UEnemyBehaviorBase*>& Exit);
	void Debug_ShowActiveBehaviors(const TSet<UEnemyBehaviorBase*>& Behaviors) const;
	// The perception's target, its last valid one standing in only under bNeverLoseTarget.
	AActor* GetTrackedActor() const;
	void UpdateTargetVisibility(const FVector& EnemyEyes, const FVector& TargetEyes, const FVector& TargetLocation);
	void ReadTargetVisibilitySweeps();
	// Camera is the target player's, null while it cannot be read.
	void UpdatePlayerCameraFacts(const APlayerCharacter* Player, const FPlayerCameraView* Camera, const FVector& EnemyLocation);
};
