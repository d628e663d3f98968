#pragma once

#include "CoreMinimal.h"
#include "Perception/AIPerceptionComponent.h"
#include "Game/Enemies/EnemyPerceptionTypes.h"
#include "CorvainEnemyPerceptionComponent.generated.h"

class AEnemyControllerBase;
class AEnemyManager;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPerceptiveTargetChangedSignature, AActor*, OldTarget, AActor*, NewTarget);

/**
 * An enemy's perception: turns what the senses report into candidate targets with their facts
 * (visibility, distance, reachability, room, sightings), keeps them in the order of a targeting
 * scheme and names the head of that order the target. Other systems may force a target for a
 * while (forced aggro); the see-all mode takes every living player as a candidate whatever the
 * senses say. It runs where the controller runs, the authority; nothing of it replicates.
 *
 * The expensive pass (a line trace and a path check per candidate) runs every
 * PlayerTrackingUpdateInterval seconds, and on every tick while nothing is perceived. The
 * ordering lives in CorvainEnemyPerceptionTargeting.cpp.
 */
UCLASS(ClassGroup = AI, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainEnemyPerceptionComponent : public UAIPerceptionComponent
{
	GENERATED_BODY()

public:
	UCorvainEnemyPerceptionComponent();
	explicit UCorvainEnemyPerceptionComponent(const FObjectInitializer& ObjectInitializer);

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void ForgetAll() override;

	// Without an owner the component does nothing.
	UFUNCTION()
	void RegisterOwner(AEnemyControllerBase* InOwner) { Owner = InOwner; }
	// One sensing pass and target choice.
	UFUNCTION()
	void UpdateTargetTracking();

	UFUNCTION(BlueprintCallable, Category = "Perception")
	void ForceAggroForTarget(AActor* Target, float AggroTime);
	UFUNCTION(BlueprintPure, Category = "Perception")
	AActor* GetForcedAggroTarget() const;
	// The target; with the flag (or bNeverLoseTarget) the last valid one while there is none.
	UFUNCTION(BlueprintPure, Category = "Perception")
	AActor* GetTargetActor(bool bReturnLastValidIfNull = false) const;
	AActor* GetLastValidTargetActor() const { return LastValidTargetActor; }
	UFUNCTION(BlueprintCallable, Category = "Perception")
	void GetLastKnownTargetLocation(bool& OutValid, FVector& OutLocation) const;
	UFUNCTION(BlueprintPure, Category = "Perception")
	float GetSecondsSinceTargetChange() const;
	UFUNCTION(BlueprintPure, Category = "Perception")
	float GetTargetVisibilityTime() const { return CurrentTargetVisibilityTime; }
	UFUNCTION(BlueprintPure, Category = "Perception")
	float GetTargetTrueVisibilityTime() const { return CurrentTargetTrueVisibilityTime; }
	// Null, dying, and dead or hidden players are no targets; any other actor is.
	UFUNCTION(BlueprintPure, Category = "Perception")
	bool IsAcceptableTarget(AActor* Target) const;
	UFUNCTION(BlueprintPure, Category = "Perception")
	bool HasPathToPerceivedActor(AActor* Actor);
	UFUNCTION(BlueprintPure, Category = "Perception")
	bool HasPathToTargetActor();
	UFUNCTION(BlueprintCallable, Category = "Perception")
	void SetActivationDistance(float Distance) { ActivationDistance = Distance; }
	UFUNCTION(BlueprintCallable, Category = "Perception")
	void SetTargetTrackingEnabled(bool bEnabled) { bIsTargetTrackingEnabled = bEnabled; }
	bool IsTargetTrackingEnabled() const { return bIsTargetTrackingEnabled; }
	// A copy of Actor's entry, or the unknown-target entry.
	FTargetInfo GetInfoAboutTarget(const AActor* Actor) const;
	const TArray<FTargetInfo>& GetTargetInformation() const { return TargetInformation; }
	float GetForcedAggroTargetTimer() const { return ForcedAggroTargetTimer; }
	bool IsForcedAggroTargetPerceived() const { return bForcedAggroTargetPerceived; }

	// ---- Target selection (CorvainEnemyPerceptionTargeting.cpp)

	UFUNCTION(BlueprintPure, Category = "Perception")
	bool ShouldSwitchTarget(AActor* OldTarget, AActor* NewTarget, float OldTargetDistance, float NewTargetDistance) const;
	// The best target under Scheme; the stored list is left as it is.
	UFUNCTION(BlueprintPure, Category = "Perception")
	AActor* GetTargetActorByScheme(ETargetScheme Scheme, bool bIgnoreForcedTarget) const;
	UFUNCTION(BlueprintPure, Category = "Perception")
	TArray<AActor*> GetTargetsByScheme(ETargetScheme Scheme, bool bIgnoreForcedTarget) const;
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Perception")
	AActor* SetScheme(ETargetScheme Scheme, bool bUpdateTarget, bool bFullTargetUpdate);
	ETargetScheme GetScheme() const { return TargetingScheme; }

	UPROPERTY(BlueprintAssignable, Category = "Perception")
	FPerceptiveTargetChangedSignature OnTargetActorChanged;

	// Farther candidates are outside the activation range while the enemy is inactive; negative: no limit.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	float ActivationDistance = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	bool bDisablePathChecks = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	bool bPrioritizeReachableTargets = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	bool bIsTargetTrackingEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	float PlayerTrackingUpdateInterval = 0.25f;
	// Seconds a candidate survives out of sight.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	float KeepTargetTime = 0.25f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	bool bStayInRoom = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	bool bNeverLoseTarget = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	bool bDoVisibilityLineTrace = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Perception")
	ETargetScheme TargetingScheme = ETargetScheme::Advanced;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Perception")
	bool bAlwaysSeeAllPlayers = false;
	// A switch by distance needs this share of the old distance, and at least DistanceHysteresisMin.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Perception")
	float DistanceHysteresisPercent = 0.2f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Perception")
	float DistanceHysteresisMin = 400.f;
	// Seconds a target is kept before a switch by distance.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Perception")
	float PreferredMinimumTargetingTime = 3.f;

protected:
	UPROPERTY(Transient)
	TMap<AActor*, bool> ActorPathResultsForFrame;
	UPROPERTY(Transient)
	AEnemyControllerBase* Owner = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Perception")
	AActor* TargetActor = nullptr;
	UPROPERTY(Transient)
	AActor* LastValidTargetActor = nullptr;
	UPROPERTY(Transient)
	bool bHasPathToTargetActor = false;
	UPROPERTY(Transient)
	float CurrentTargetVisibilityTime = 0.f;
	UPROPERTY(Transient)
	float CurrentTargetTrueVisibilityTime = 0.f;
	UPROPERTY(Transient)
	float TargetTrackingUpdateTimer = 0.f;
	UPROPERTY(Transient)
	AActor* ForcedAggroTarget = nullptr;
	UPROPERTY(Transient)
	float ForcedAggroTargetTimer = 0.f;
	UPROPERTY(Transient)
	bool bForcedAggroTargetPerceived = false;
	UPROPERTY(Transient)
	FVector LastKnownTargetLoc = FVector::ZeroVector;
	UPROPERTY(Transient)
	bool bLastKnownTargetLocValid = false;
	UPROPERTY(Transient)
	float thisUpdateTime = -1.f;
	UPROPERTY(Transient)
	float LastTargetChangeTime = -1.f;
	UPROPERTY(Transient)
	TArray<FTargetInfo> TargetInformation;

	UFUNCTION()
	TArray<AActor*> GetPerceivedAggroTargets();
	void UpdatePerceivedAggroTargets(TArray<AActor*>& Out);

private:
	void CreatePerceptionDefaults();
	void UpdateTargetTimers(float DeltaTime);
	void UpdateSeeAllPlayers();
	void UpdateCandidate(FTargetInfo& Info, AActor& Actor, const FVector& EnemyLocation, const FTransform& EnemyTransform, const FVector& EyeLocation, bool bPathChecks);
	FTargetInfo* GetInfoPtrAboutTarget(const AActor* Actor);
	void RemoveTargetInformation(const AActor* Actor);
	bool SetTargetInternal(const FTargetInfo* Info);
	void RememberTargetLocation();
	float GetWorldSeconds() const;

	struct FAggroCounts;
	// The world's enemy manager, through the owner's enemy, which keeps it.
	const AEnemyManager* FindEnemyManager() const;
	bool ArrangeTargetsByScheme(TArray<FTargetInfo>& Targets, ETargetScheme Scheme, bool bRemoveInvalid, bool bIgnoreForced) const;
	bool RemoveInvalidTargets(TArray<FTargetInfo>& Targets, bool bIgnoreForced) const;
	bool StandardChecks(const FTargetInfo& A, const FTargetInfo& B, bool& OutAFirst, bool bIgnoreForced) const;
	bool ShouldSwitchTarget_Internal(const FTargetInfo& Old, const FTargetInfo& New, float OldDistance, float NewDistance, const FAggroCounts& Counts) const;
	// The switch decision on the records' own distances.
	bool ShouldSwitchTargetByInfo(const FTargetInfo& Old, const FTargetInfo& New, const FAggroCounts& Counts) const;
	bool ComesFirst(const FTargetInfo& A, const FTargetInfo& B, ETargetScheme Scheme, bool bIgnoreForced, const FAggroCounts& Counts) const;
	bool AdvancedComesFirst(const FTargetInfo& A, const FTargetInfo& B, const FAggroCounts& Counts) const;
	// The entry's actor while it is live, else null.
	static const AActor* LiveTargetOf(const FTargetInfo& Info);

	// Reused by every update.
	TArray<AActor*> PerceivedScratch;
};
