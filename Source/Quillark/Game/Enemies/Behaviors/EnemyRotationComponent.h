#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Math/QuatRotatorCache.h"
#include "Game/Enemies/Behaviors/EnemyRotationTypes.h"
#include "Game/Enemies/EnemyTypes.h"
#include "EnemyRotationComponent.generated.h"

class AEnemyBase;
class AEnemyControllerBase;
struct FTrackedCharacterLimb;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FEnemyTargetRotationChangedSignature, AEnemyBase*, Enemy, FRotator, NewTargetRotation);

/**
 * The one arbiter of which way an enemy faces. Behaviours post requests tagged with a source (at
 * most one held per source); once a frame the controller's control-rotation update calls
 * UpdateRotation, which turns each source's own rotation toward its request, lets the
 * highest-priority root-applying source with a request win, publishes the target root rotation
 * (and its predicted variant for locomotion) and turns the character at a capped speed, optionally
 * with acceleration and braking, pivoting on a planted leg when asked.
 */
UCLASS(ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemyRotationComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UEnemyRotationComponent();

	virtual void BeginPlay() override;
	virtual void UpdateRotation(float DeltaTime);

	// Links the component to its controller and the controller's enemy at possession.
	void RegisterOwner(AEnemyControllerBase* Controller);
	UFUNCTION()
	void HandleOwnerControlFlagsChanged();

	// Replaces the request held for the request's source, whatever the flag says.
	UFUNCTION(BlueprintCallable, Category = "Rotation")
	void AddRotationRequest(const FEnemyRotationRequest& Request, bool bAllowOverridingActiveRequest);
	UFUNCTION(BlueprintPure, Category = "Rotation")
	bool CanApplyRotationForSource(EEnemyRotationSource Source) const;
	// The aiming request's point; the flag is false (and the point untouched) without one.
	void GetCurrentAimRotationTarget(bool& bOutValid, FVector& OutAim) const;
	UFUNCTION(BlueprintPure, Category = "Rotation")
	FRotator GetTargetRootRotation(bool bForLocomotion) const { return bForLocomotion ? LocomotionTargetRootRotation : TargetRootRotation; }
	UFUNCTION(BlueprintCallable, Category = "Rotation")
	float GetRotationSpeed() const;
	UFUNCTION(BlueprintCallable, Category = "Rotation")
	void SetRotationSpeed(float InRotationSpeed) { CharacterRootRotationSpeed = InRotationSpeed; }
	UFUNCTION(BlueprintCallable, Category = "Rotation")
	void OverrideRotationSpeed(float InRotationSpeed, float Time);
	UFUNCTION(BlueprintPure, Category = "Rotation")
	const TArray<FSourceRotationPair>& GetSourceRotations() const { return SourceRotations; }

	AEnemyControllerBase* GetOwningController() const { return EnemyController; }
	AEnemyBase* GetOwningEnemy() const { return EnemyCharacter; }
	float GetCurrentRotationYawSpeed() const { return CurrentRotationYawSpeed; }
	bool IsRotationAllowed() const { return bAllowRotation; }
	const FEnemyRotationRequest* FindRequest(EEnemyRotationSource Source) const { return RotationRequestLookup.Find(Source); }

	// Degrees a second the enemy's root turns at.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float CharacterRootRotationSpeed = 270.f;
	// Degrees a second squared; used with bUseAcceleration. A non-positive value has no limit.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float RotationAcceleration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float RotationDeceleration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bUseAcceleration = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bAllowCharacterXYRotation = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bResetTargetRootRotationIfNoRequest = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bApplyRotationDuringIdle = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bApplyRotationDuringLocomotion = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bApplyRotationNotCoveredByLocomotion = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	bool bIgnoreLocomotionRootRotation = false;
	// Read once, at BeginPlay.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	TArray<FEnemyRotationSettings> RotationSettings;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	FEnemyRotationPivotingSettings PivotingSettings;

	UPROPERTY(BlueprintAssignable, Category = "Rotation")
	FEnemyTargetRotationChangedSignature NotifyTargetRotationChanged;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Rotation")
	TArray<FSourceRotationPair> SourceRotations;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Rotation")
	FRotator TargetRootRotation = FRotator::ZeroRotator;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Rotation")
	FRotator LocomotionTargetRootRotation = FRotator::ZeroRotator;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Rotation")
	bool bAllowRotation = true;

protected:
	// The leg to pivot on for a yaw change of YawDelta degrees, or null.
	const FTrackedCharacterLimb* GetValidGroundedPivotingLimb(float YawDelta) const;

	UPROPERTY(Transient)
	float OverrideCharacterRootRotationSpeed = 0.f;
	UPROPERTY(Transient)
	float OverrideRotationSpeedTimer = 0.f;
	UPROPERTY(Transient)
	TMap<EEnemyRotationSource, FEnemyRotationRequest> RotationRequestLookup;
	UPROPERTY(Transient)
	AEnemyBase* EnemyCharacter = nullptr;
	UPROPERTY(Transient)
	AEnemyControllerBase* EnemyController = nullptr;
	UPROPERTY(Transient)
	bool bHasEverReceivedRotationRequests = false;
	UPROPERTY(Transient)
	float CurrentRotationYawSpeed = 0.f;

	TMap<EEnemyRotationSource, FEnemyRotationSettings> RotationSettingsLookup;
	// Index into SourceRotations of the previous update's winner; INDEX_NONE for none.
	int32 LastAppliedSourceRotation = INDEX_NONE;

private:
	int32 UpdateSourceRotations(float DeltaTime, float& OutMid, float& OutIgnore);
	bool TurnRoot(int32 Winner, float DeltaTime, float Mid, float Ignore, bool& bOutAccelerated);
	bool IsRootHeldByLocomotion() const;
	FRotator StepRootRotation(const FRotator& Current, const FRotator& Goal, float DeltaTime, bool& bOutAccelerated);
	void ApplyRootRotation(const FRotator& Result);
	void PivotOnPlantedLeg(const FRotator& Before, const FRotator& After);
	void BrakeYaw(float DeltaTime);
	FRotator GetCurrentRotation();
	FVector GetCurrentLocation() const;

	// The root's rotator as last read: an enemy mostly keeps its turn between reads.
	FQuatRotatorCache CurrentRootRotator;
};
