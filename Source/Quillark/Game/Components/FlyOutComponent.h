#pragma once

#include "CoreMinimal.h"
#include "ZRNMovementComponent.h"
#include "FlyOutComponent.generated.h"

class UPhysicsControllerComponent;
class UPrimitiveComponent;

/*
 * The short flight of a pickup that pops out of whatever dropped it: activated with reset, it
 * throws its owner from where it spawned to a landing point nearby. With ground under the start
 * (or a preset impulse) the throw is a physics impulse; without, a scripted arc that the server
 * and the clients play alike from the replicated start, end, server start time and duration,
 * handing over to physics once ground is under it. The server works the throw out.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFlyOutComponent : public UZRNMovementComponent
{
	GENERATED_BODY()

public:
	UFlyOutComponent();

	virtual void PostInitProperties() override;
	virtual void PostLoad() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// A pickup taken back to its pool forgets its throw: handed out again, it is thrown afresh.
	virtual void PoolEndPlay() override;

	// Bound to the owner's placement adjuster.
	UFUNCTION()
	void OnActorPlacementAdjusted(const FVector& OriginalLocation, const FVector& AdjustedLocation);
	UFUNCTION()
	void HandleComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit);

	// Where the arc is at time fraction T of its duration: the straight line plus a parabola
	// peaking at FlyOutHeight half-way.
	FVector GetArcLocation(float T) const;
	// The arc's time fraction at a server world time; 1 for a throw of no duration.
	float GetArcFraction(double ServerTime) const;
	bool HasFlyOutStarted() const { return bFlyOutStarted; }
	int32 GetFlyOutTickCount() const { return FlyOutTickCount; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	bool bPhysicsFlyOut = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float FlyOutMinDistance = 0.f;
	// Also the distance a throw of FlyOutDuration covers.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float FlyOutMaxDistance = 200.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float FlyOutSearchDistance = 2000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float FlyOutHeight = 300.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float FlyOutDuration = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float FlyOutTraceUpDistance = 100.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float FlyOutTraceDownDistance = 300.f;
	// A preset launch; replaced by the computed launch velocity otherwise.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	FVector FlyOutImpulse = FVector::ZeroVector;
	// The flight is skipped to its end: the pickup lands at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	bool bFastForwardFlyOut = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	FName ControllerComponentName;
	// A hit whose surface normal is within this angle of up ends the throw.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float BounceAngleDegrees = 90.f;
	UPROPERTY()
	bool bPhysicsWhenOnGround = false;
	UPROPERTY(Replicated)
	FVector StartLocation = FVector::ZeroVector;
	UPROPERTY(Replicated)
	FVector EndLocation = FVector::ZeroVector;
	UPROPERTY(Replicated)
	float StartTime = 0.f;
	UPROPERTY(Replicated)
	float CurrentDuration = 0.f;
	UPROPERTY(Replicated)
	bool bCurrentPhysicsFlyOut = false;
	UPROPERTY(Transient)
	UPhysicsControllerComponent* ControllerComponent = nullptr;

private:
	void StartFlyOut();
	// Fills the throw and returns whether it is a physics one (ground under the start, or preset).
	bool ComputeFlyOut();
	bool TraceGround(const FVector& Point) const;
	bool FindLandingPoint(const FVector& From, const FVector& Offset, float Drop, float Radius, FVector& OutPoint) const;
	void ApplyPhysicsFlyOut(bool bWithImpulse);
	void FreezeForArc();
	void JumpToEnd();
	UPrimitiveComponent* GetHitPrimitive() const;
	float GetScaledRadius() const;
	double GetServerTime() const;

	float CosBounceAngle = 0.f;
	bool bFlyOutStarted = false;
	bool bWasSimulatingPhysics = false;
	int32 FlyOutTickCount = 0;
};
