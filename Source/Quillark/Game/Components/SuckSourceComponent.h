#pragma once

#include "CoreMinimal.h"
#include "ZRNMovementComponent.h"
#include "SuckSourceComponent.generated.h"

class UActorComponent;
class UAkComponent;
class UPhysicsControllerComponent;
class USuckSourceComponent;
class USuckerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSuckSourceSignature, USuckSourceComponent*, SuckSource);

/*
 * The pull on a pickup: a player's sucker hands the source itself when the pickup comes within
 * its range; the source then moves its owner's root (or drives its physics controller) towards
 * the sucker's flight target, in free flight for SuckMaxDuration and then by a growing fraction
 * of the distance, and reports each frame it is there (OnSuckerReached) from the secondary tick,
 * after every primary tick. An assignment lapses SuckCancelDuration seconds after it was made;
 * a pull that has not arrived after SuckLostDuration is lost and the pickup falls again.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USuckSourceComponent : public UZRNMovementComponent
{
	GENERATED_BODY()

public:
	USuckSourceComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void TickComponentSecondary(float DeltaTime, ELevelTick TickType, FActorComponentSecondaryTickFunction* ThisTickFunction) override;
	virtual void PoolBeginPlay() override;
	virtual void PoolEndPlay() override;

	// Asks to be pulled by this sucker; true when the pull is now on.
	UFUNCTION(BlueprintCallable, Category = "Suck")
	bool TrySuck(USuckerComponent* NewSuckerComponent);
	UFUNCTION(BlueprintCallable, Category = "Suck")
	void ClearSuckerComponent() { SetSuckerComponent(nullptr); }
	UFUNCTION(BlueprintPure, Category = "Suck")
	USuckerComponent* GetSuckerComponent() const { return SuckerComponent; }
	UFUNCTION(BlueprintPure, Category = "Suck")
	bool HasSucker() const { return SuckerComponent != nullptr; }
	UFUNCTION(BlueprintPure, Category = "Suck")
	bool IsAtSucker() const { return bAtSucker; }
	// For handlers of OnTryActivate: this activation does not happen.
	UFUNCTION(BlueprintCallable, Category = "Suck")
	void RejectActivate() { bActivationAccepted = false; }

	// The sucker's way in (TryAttract) and TrySuck's: bOnlyLocalTaker refuses a pickup that
	// exists on one peer only to a player controlled elsewhere.
	bool TakeSucker(USuckerComponent* Sucker, bool bOnlyLocalTaker);
	void SetSuckerComponent(USuckerComponent* Sucker);
	void UpdateActivation();
	// Whether the assignment lapsed; clears it when it has.
	bool IsSuckCancelled();
	void RegisterWithAllSuckers();
	void UnregisterFromAllSuckers();
	float GetSourceRadius() const { return SourceRadius; }
	float GetSuckElapsedTime() const { return SuckElapsedTime; }
	bool IsLost() const { return bLost; }
	// The fraction of the final approach covered, 0 before it began.
	float GetFinalApproachFraction() const;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	uint8 bSuckEnabled : 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	uint8 bSuckAutomatically : 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	uint8 bImmediateCompletion : 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckForce = 5000.f;
	// Cap of the whole speed, and the speed of the final approach.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckMaxSpeedHorizontal = 1000.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckMaxSpeedVertical = 500.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckDragPerSecond = 0.25f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckMaxDuration = 4.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckLostDuration = 10.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckCancelDuration = 5.f;
	// Arrival radius; 0 or less takes the sucker's CollectRadius.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckTargetRadius = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckVerticalMultiplierUpwards = 9.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	float SuckVerticalMultiplierDownwards = 2.f;
	UPROPERTY(BlueprintAssignable, Category = "Suck")
	FSuckSourceSignature OnTryActivate;
	UPROPERTY(BlueprintAssignable, Category = "Suck")
	FSuckSourceSignature OnSuckerChanged;
	UPROPERTY(BlueprintAssignable, Category = "Suck")
	FSuckSourceSignature OnSuckerReached;
	UPROPERTY(BlueprintAssignable, Category = "Suck")
	FSuckSourceSignature OnSuckerLost;
	UPROPERTY(BlueprintAssignable, Category = "Suck")
	FSuckSourceSignature OnSuckCancelled;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	FName ControllerComponentName;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	FName AudioComponentName;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Suck")
	FString AudioVelocityRTPCName;
	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "Suck")
	USuckerComponent* SuckerComponent = nullptr;
	UPROPERTY(Transient)
	UPhysicsControllerComponent* ControllerComponent = nullptr;
	UPROPERTY(Transient)
	UAkComponent* AudioComponent = nullptr;

private:
	// The free flight's or the final approach's new position from P towards T.
	FVector StepTowards(const FVector& P, const FVector& T, float DeltaTime);
	void MoveBy(const FVector& Move, float DeltaTime);
	USceneComponent* GetMovedComponent() const;
	void ResetPull();
	void UpdateAudio() const;
	bool HasLiveSucker() const;

	float SuckElapsedTime = 0.f;
	float FinalApproachRate = -1.f;
	float SuckerAssignTime = -1.f;
	float SourceRadius = 0.f;
	uint8 bActivationAccepted : 1;
	uint8 bAtSucker : 1;
	uint8 bRestorePhysics : 1;
	uint8 bLost : 1;
};
