#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainSaveGameTypes.h"
#include "Logging/LogRateLimiter.h"
#include "WorldCollision.h"
#include "AimAssistComponent.generated.h"

class APlayerCharacter;
class UAimAssistData;
class UAimAssistTargetComponent;
class UCurveFloat;
class ULockOnTargetComponent;
struct FCollisionQueryParams;

// A lock-on candidate of the last target update.
struct QUILLARK_API FLockOnCandidate
{
	// Degrees from the view to the target's owner; positive to the right.
	float DeltaYaw = 0.f;
	float Score = 0.f;
	TWeakObjectPtr<ULockOnTargetComponent> Target;
};

/**
 * The aim assist of one player controller. The controller drives it on the machine that
 * controls the player: its secondary tick runs the target update (UpdateAimAssistTargets), which
 * picks the one target the assist works on, and its tick applies friction and magnetism
 * (ApplyAimAssist); the player character asks for auto-hit when it traces its aim. A co-op
 * client tells the host which targets it chose, and the host's copy holds them.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAimAssistComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAimAssistComponent();
	explicit UAimAssistComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;

	// The player's setting: takes the strength's asset when it has one, else changes nothing.
	UFUNCTION(BlueprintCallable, Category = "AimAssist")
	void SetAimAssistStrength(ESettingStrengthType Strength);
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	ESettingStrengthType GetAimAssistStrength() const { return AimAssistStrengthType; }

	UFUNCTION(BlueprintCallable, Category = "AimAssist")
	void RegisterAimAssistTarget(UAimAssistTargetComponent* Component);
	// Removes every entry of the component, keeping the order of the rest.
	UFUNCTION(BlueprintCallable, Category = "AimAssist")
	void UnregisterAimAssistTarget(UAimAssistTargetComponent* Component);

	void UpdateAimAssistTargets(float DeltaTime, const APlayerCharacter* Character);
	// Updates friction and magnetism; the extra turn of the view for this frame.
	FRotator ApplyAimAssist(float DeltaTime, const APlayerCharacter* Character);
	// The shot from Start along AimRotation bent onto the chosen target's auto-hit capsule, when
	// that takes no more than the largest correction; false (outputs zero) when it would.
	bool GetAutoHitData(const FVector& Start, const FRotator& AimRotation, const APlayerCharacter* Character, FRotator& OutRotation, FVector& OutLocation) const;
	float GetCurrentAimSpeedMultiplier() const { return 1.f - CurrentFriction; }
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	bool MayAimAssist();

	AActor* GetAimAssistTarget() const;
	UAimAssistTargetComponent* GetAimAssistTargetComponent() const { return AimAssistTargetComponent; }
	const UAimAssistData* GetAimAssistData() const { return AimAssistData; }
	const TArray<UAimAssistTargetComponent*>& GetLiveComponents() const { return LiveComponents; }
	const TArray<FLockOnCandidate>& GetLockOnCandidates() const { return LockOnCandidates; }
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	ULockOnTargetComponent* GetMainLockOnTarget() const { return MainLockOnTarget; }
	bool DidMainLockOnTargetChange() const { return bMainLockOnTargetChanged; }
	bool DidAimAssistTargetChange() const { return bAimAssistTargetChanged; }
	float GetTargetCentering() const { return TargetCentering; }
	FVector GetAimLinePoint() const { return AimLinePoint; }
	FVector GetAimTargetPoint() const { return AimTargetPoint; }
	float GetCurrentFriction() const { return CurrentFriction; }
	float GetCurrentMagnetismStrength() const { return CurrentMagnetismStrength; }
	float GetCurrentMagnetismAffection() const { return CurrentMagnetismAffection; }
	ULockOnTargetComponent* GetBestLockOnTarget(ULockOnTargetComponent* IllegalTarget) const;
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	ULockOnTargetComponent* GetSecondaryLockOnTarget(bool DirRight, ULockOnTargetComponent* IllegalTarget) const;

	// The view the assist sees from: the character's camera, or its aiming trace with the
	// camera-data tweakable off.
	static void GetViewPoint(const APlayerCharacter& Character, FVector& OutLocation, FRotator& OutRotation);
	// The angle in degrees of the turn Delta (a normalised rotator difference).
	static float RotationAngleDegrees(const FRotator& Delta);

	// A client's choice, sent on every change. The host keeps a target only when this assist
	// lists it and it lies within the assist's reach of the caller's pawn, until the next call.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerApplyAimTarget(UAimAssistTargetComponent* NewAimAssistTargetComponent, ULockOnTargetComponent* NewMainLockOnTarget);
	void ServerApplyAimTarget_Implementation(UAimAssistTargetComponent* NewAimAssistTargetComponent, ULockOnTargetComponent* NewMainLockOnTarget);
	bool ServerApplyAimTarget_Validate(UAimAssistTargetComponent* NewAimAssistTargetComponent, ULockOnTargetComponent* NewMainLockOnTarget) { return true; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "AimAssist")
	ESettingStrengthType AimAssistStrengthType = ESettingStrengthType::Medium;
	UPROPERTY(EditDefaultsOnly, Category = "AimAssist")
	UAimAssistData* AimAssistDataOff = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "AimAssist")
	UAimAssistData* AimAssistDataLow = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "AimAssist")
	UAimAssistData* AimAssistDataMedium = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "AimAssist")
	UAimAssistData* AimAssistDataHigh = nullptr;
	// Magnetism factor over the horizontal distance to the target's capsule.
	UPROPERTY(EditDefaultsOnly, Category = "AimAssist")
	UCurveFloat* MagnetismOverDistanceCurve = nullptr;

private:
	struct FTargetEvaluation;
	struct FUpdateContext;

	void EvaluateTarget(UAimAssistTargetComponent& Target, FUpdateContext& Context);
	// The angle between the view and the direction to a target, in degrees.
	static float ViewAngleDegrees(const FVector& ToTarget, const FUpdateContext& Context);
	ULockOnTargetComponent* GetSecondaryLockOnTarget(bool DirRight, ULockOnTargetComponent* IllegalTarget, bool bBySide) const;
	bool HasLineOfSight(UAimAssistTargetComponent& Target, const FVector& AimPoint, FUpdateContext& Context) const;
	bool HasLineOfSightToTarget(const UWorld* World, const UAimAssistTargetComponent* Target, const FVector& Start, const FVector& End, FCollisionQueryParams& Params) const;
	bool HasLineOfSightToTargetAsync(UWorld* World, const UAimAssistTargetComponent* Target, bool& bOutHasData) const;
	// The world's answer to one of the sight traces asked (at the end of the frame that asked it).
	void OnSightTraceAnswered(const FTraceHandle& Handle, FTraceDatum& Datum);
	void FinishUpdate(float DeltaTime, const APlayerCharacter& Character, UAimAssistTargetComponent* PreviousTarget, ULockOnTargetComponent* PreviousLockOn);
	void UpdateMagnetismStrength(float DeltaTime, const APlayerCharacter& Character, bool bLookInput, bool bMoveInput);
	void UpdateFriction(float DeltaTime, const APlayerCharacter& Character);
	void UpdateMagnetism(float DeltaTime, const APlayerCharacter& Character, bool bLookInput);
	FRotator MagnetismRotation(float DeltaTime, const APlayerCharacter& Character) const;
	// Whether the host may keep Target as this client's choice.
	bool AcceptsClientTarget(const UAimAssistTargetComponent* Target, const TCHAR* Argument);
	void LogRefusedTarget(const FString& Why);

	UPROPERTY(Transient)
	UAimAssistData* AimAssistData = nullptr;
	UPROPERTY(Transient)
	TArray<UAimAssistTargetComponent*> LiveComponents;
	UPROPERTY(Transient, VisibleAnywhere, Category = "AimAssist")
	UAimAssistTargetComponent* AimAssistTargetComponent = nullptr;
	UPROPERTY(Transient, VisibleAnywhere, Category = "AimAssist")
	ULockOnTargetComponent* MainLockOnTarget = nullptr;

	float CurrentMagnetismStrength = 0.f;
	FVector AimLinePoint = FVector::ZeroVector;
	float TargetCentering = 0.f;
	FVector AimTargetPoint = FVector::ZeroVector;
	bool bMainLockOnTargetChanged = false;
	bool bAimAssistTargetChanged = false;
	float CurrentFriction = 0.f;
	float CurrentMagnetismAffection = 0.f;
	FRotator MagnetismDeltaRotation = FRotator::ZeroRotator;
	FVector PreviousTargetLocation = FVector::ZeroVector;
	TArray<FLockOnCandidate> LockOnCandidates;
	FLogRateLimiter RefusedTargetWarning;
	// Bound once: the answers come back through it rather than by copying each trace's result.
	FTraceDelegate SightTraceAnswered;
};
