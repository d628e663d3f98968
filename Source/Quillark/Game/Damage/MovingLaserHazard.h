#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/HazardBase.h"
#include "Templates/SubclassOf.h"
#include "MovingLaserHazard.generated.h"

class ABeamHazardBase;
class IDespawnableActorSerializer;
class UPrimitiveComponent;
class URoomVolumeHazardEnablerBehaviour;
class USceneComponent;
class USphereComponent;
class UStaticMeshComponent;
struct FHitResult;

/**
 * An emitter that travels back and forth between two points carrying a beam hazard it spawns:
 * it brakes near each end, turns there with its speed back to 0 and accelerates again. The
 * server moves it; clients run the same motion and take the server's values at every turn. It
 * switches on while a player is in its trigger, or by its room volume when told to.
 */
UCLASS()
class QUILLARK_API AMovingLaserHazard : public AHazardBase
{
	GENERATED_BODY()

public:
	AMovingLaserHazard();

	// Every peer: the server's place, speed and direction at a turn.
	UFUNCTION(NetMulticast, Reliable, BlueprintCallable, Category = "Hazard|Laser")
	void Multi_UpdateCurrentPoint(const FVector& CurrentPointIn, float CurrentSpeedIn, bool bMovingUpIn);
	virtual void Multi_UpdateCurrentPoint_Implementation(const FVector& CurrentPointIn, float CurrentSpeedIn, bool bMovingUpIn);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaTime) override;
	// Every peer switches its tick and beam; only the server's flag counts.
	virtual void SetHazardActive(bool bActive) override;

protected:
	UFUNCTION()
	void OnBeginOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult);
	UFUNCTION()
	void OnEndOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	UFUNCTION()
	void OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	void HandleMotion_Tick(float DeltaTime);

	// Edited in Scene's space, held in world space after the server's first begin play.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Replicated, Category = "Hazard|Laser")
	FVector StartPoint = FVector::ZeroVector;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Replicated, Category = "Hazard|Laser")
	FVector EndPoint = FVector::ZeroVector;

	// True: the room volume switches the laser and its trigger is ignored.
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	bool bUseRoomVolumeToActivate = true;

	// Held at StartPoint this long once it ticks, once in the actor's life.
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	float InitialMovementStartDelay = 0.f;
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	float DefaultMovementSpeed = 100.f;
	// The target speed within BreakingDistance of the end it heads for.
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	float MinimumMovementSpeed = 20.f;
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	float BreakingDistance = 100.f;
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	float SpeedInterpolationSpeed = 1.f;

	UPROPERTY(BlueprintReadOnly, VisibleInstanceOnly, Category = "Hazard|Laser", meta = (EditConst))
	FVector CurrentPoint = FVector::ZeroVector;

	bool bMovingUp = true;
	// Summed over the motion ticks; kept in snapshots only.
	float MotionTime = 0.f;
	float CurrentSpeed = 0.f;

	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	USceneComponent* DefaultSceneRoot = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	USceneComponent* Scene = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	UStaticMeshComponent* Iris = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	USphereComponent* Trigger = nullptr;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard|Laser")
	TSubclassOf<ABeamHazardBase> BeamType;

	UPROPERTY(Transient)
	ABeamHazardBase* ActualBeamHazard = nullptr;

	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	URoomVolumeHazardEnablerBehaviour* RoomVolumeActivateBehavior = nullptr;

	bool bLaserInitialised = false;

private:
	void InitialiseLaser();
	void BindSerializeState();
	void SpawnBeamHazard();
	void AttachBeamToScene() const;
	bool IsPlayerInTrigger() const;
};
