#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Math/NumericLimits.h"
#include "JudgeBossPlatformOscillationComponent.generated.h"

class UCurveFloat;
class UZRNActorActivatorComponent;

// One rocking curve of a platform: a pass through its time range takes a random time between
// MinRndTime and MaxRndTime, and its value tilts the pitch or the roll.
USTRUCT(BlueprintType)
struct QUILLARK_API FJudgeBossPlatformOscillationCurveData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	UCurveFloat* Curve = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float MinRndTime = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float MaxRndTime = 0.f;
	// True: the curve tilts the pitch; false: the roll.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	bool bPitchOrRoll = false;

	// Where on the curve's time axis the platform is, and how fast it moves along it.
	float CurrentTime = 0.f;
	float TimeRate = 0.f;
};

/**
 * Rocks a Judge platform by its curves and moves it by what the platform generator asks for. The
 * host moves the actor and publishes a handful of values (curve phases, vertical speed, its last
 * location with the time it was taken, yaw); a co-op client moves its copy from them itself,
 * extrapolating by the estimated host time, so the actor's movement need not replicate. A client
 * takes only finite values and keeps its own until usable ones arrive. The tick slows with
 * distance from the local player and out of view, and stops once the rocking has faded out.
 */
UCLASS(Config = Engine, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UJudgeBossPlatformOscillationComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	static constexpr float SnapDistanceSquared = 2000.f * 2000.f;
	static constexpr float MaxClientTimeOffsetJump = 3.f;
	static constexpr float DistanceWithoutActivator = 1500.f;

	UJudgeBossPlatformOscillationComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable, Category = "Oscillation")
	void Start();
	// The rocking fades out over FadeOutTime, then the tick switches itself off.
	UFUNCTION(BlueprintCallable, Category = "Oscillation")
	void Stop() { Active = false; }
	// Host only: moves the platform by NewOffset at its next tick.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Oscillation")
	void AddDesiredLocationOffset(const FVector& NewOffset);

	UFUNCTION()
	void OnRep_SyncedCurveParams();
	UFUNCTION()
	void OnRep_SyncedLocation();
	UFUNCTION()
	void OnRep_SyncedLocationUpdateTime();

	// A server, a standalone game, or no running world at all.
	bool IsAuthoritySide() const;
	float GetMinClientTimeOffset() const { return MinClientTimeOffset; }
	bool HasClientTimeOffset() const { return MinClientTimeOffset != TNumericLimits<float>::Max(); }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	TArray<FJudgeBossPlatformOscillationCurveData> Curves;
	// Two values per usable curve: its start time and its rate.
	UPROPERTY(ReplicatedUsing = OnRep_SyncedCurveParams)
	TArray<float> SyncedCurveParams;
	UPROPERTY(Replicated)
	float SyncedVerticalSpeed = 0.f;
	UPROPERTY(ReplicatedUsing = OnRep_SyncedLocation)
	FVector SyncedLocation = FVector::ZeroVector;
	UPROPERTY(ReplicatedUsing = OnRep_SyncedLocationUpdateTime)
	float SyncedLocationUpdateTime = 0.f;
	UPROPERTY(Replicated)
	float SyncedYaw = 0.f;

	// Degrees for a curve value of 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float OscillationMaxAngle = 5.f;
	// Non-zero: the component itself bobs by this much instead of moving the actor.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float UpDownMaxMovement = 0.f;
	// Radians a second.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float UpDownSpeed = 0.1f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float FadeInTime = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float FadeOutTime = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float MaxTickIntervalInView = 0.1f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float TickIntervalNotInView = 0.2f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float TickIntervalMinDistance = 6000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	float TickIntervalMaxDistance = 18000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Oscillation")
	bool bUseClientTimeDifferenceTracking = true;

	UPROPERTY(Transient)
	FVector ExternalDesiredLocationOffset = FVector::ZeroVector;
	UPROPERTY(Transient)
	FRotator LastRotation = FRotator::ZeroRotator;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Oscillation")
	float Alpha = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Oscillation")
	bool Active = false;
	UPROPERTY(Transient)
	float TimeSinceStart = 0.f;
	UPROPERTY(Transient)
	UZRNActorActivatorComponent* ActorActivator = nullptr;

private:
	// Back in view, the tick takes its in-view interval at once.
	UFUNCTION()
	void OnCameIntoView(UZRNActorActivatorComponent* Activator);
	void InitCurveParams();
	void SendSyncedLocation();
	void UpdateTickInterval();
	void UpdateFade(float DeltaTime);
	FRotator SampleCurves(float DeltaTime);
	void MoveActor(const FRotator& Rocking, float DeltaTime);
	FVector GetClientLocation(const AActor& Owner, float DeltaTime);

	// The smallest client time minus host time seen; the largest float: not known yet.
	float MinClientTimeOffset = TNumericLimits<float>::Max();
	// The last finite values from the host, which a client moves by.
	FVector GoodSyncedLocation = FVector::ZeroVector;
	float GoodSyncedLocationUpdateTime = 0.f;
	float GoodVerticalSpeed = 0.f;
	float GoodYaw = 0.f;
};
