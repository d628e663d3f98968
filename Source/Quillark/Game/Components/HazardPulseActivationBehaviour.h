#pragma once

#include "CoreMinimal.h"
#include "Game/Components/HazardBehaviourComponentBase.h"
#include "HazardPulseActivationBehaviour.generated.h"

// Whether a pulser's cycle counts from its own start or from game time zero (so all such
// pulsers switch together).
UENUM(BlueprintType)
enum class EPulseSyncMode : uint8
{
	SoloSync = 0,
	GloballySynced = 1,
};

// Which way the pulse delay shifts the cycle.
UENUM(BlueprintType)
enum class EPulsePhaseDirection : uint8
{
	Forward = 0,
	Backward = 1,
};

/**
 * Switches its hazard on for the first PulseActiveLength seconds of every PulseInterval, after an
 * initial delay each time the hazard is enabled. A disabled hazard stops the cycle; enabling it
 * again starts a fresh one (or rejoins the global one). An interval of 0 or less keeps the hazard
 * on.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHazardPulseActivationBehaviour : public UHazardBehaviourComponentBase
{
	GENERATED_BODY()

public:
	UHazardPulseActivationBehaviour();

	// Where in its cycle the pulser is, from 0 to just below 1.
	float GetCurrentPhasePosition() const;

	UFUNCTION()
	void OnDisabledStateChanged(bool bNewDisabledState);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pulse")
	EPulseSyncMode PulseSyncMode = EPulseSyncMode::SoloSync;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pulse")
	EPulsePhaseDirection PulsePhaseDirection = EPulsePhaseDirection::Forward;
	// Seconds of one cycle.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pulse")
	float PulseInterval = 1.f;
	// Seconds on at the start of each cycle.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pulse")
	float PulseActiveLength = 1.f;
	// Seconds the cycle is shifted by.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pulse")
	float PulseInitialDelay = 0.f;
	// Seconds the hazard stays off after each start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pulse")
	float InitialDelay = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Pulse")
	float CurrentPhasePosition = 0.f;

protected:
	void InitializePulser();

private:
	void Restart();

	double PhaseStartTime = 0.0;
	bool bInInitialDelay = false;
};
