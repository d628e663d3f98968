/*
 * Declares the components, tuning values and engine hooks of a hazard whose beam sweeps round
 * while someone stands in its trigger. The overlap handlers and IsPlayerInTrigger deal with who is
 * inside, and Tick has the per-frame work. CurrentRotation is the only property here marked as
 * replicated; the speeds and sounds are set in the editor.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/HazardBase.h"
#include "RotatingLaserHazard.generated.h"

class IDespawnableActorSerializer;
class UAkAudioEvent;
class UAkComponent;
class UHazardWeaponComponent;
class UPrimitiveComponent;
class USceneComponent;
class USphereComponent;
struct FHitResult;

/**
 * A beam weapon on a root that turns about the vertical axis while a player is in the laser's
 * trigger, with a rotation sound. The server turns it; clients ease towards the replicated
 * rotation.
 */
UCLASS()
class QUILLARK_API ARotatingLaserHazard : public AHazardBase
{
	GENERATED_BODY()

public:
	ARotatingLaserHazard();

	// A property marked Replicated also has to be registered in this override, or its value never
	// reaches the clients.
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void Tick(float DeltaTime) override;

protected:
	// The parameters must match the component's overlap delegate, and a dynamic delegate can only
	// bind a UFUNCTION.
	UFUNCTION()
	virtual void OnBeginOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult);
	UFUNCTION()
	virtual void OnEndOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
	UFUNCTION()
	virtual void OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	// Fires and turns, or stops; no world effect and no activation broadcast.
	virtual void OnRep_bHazardActive() override;

	bool IsPlayerInTrigger() const;

	// Replicated without a notify function, so a client sees a new value by reading the property,
	// not through a callback.
	UPROPERTY(BlueprintReadOnly, VisibleAnywhere, Replicated, Category = "Hazard|Laser", meta = (EditConst))
	FRotator CurrentRotation = FRotator::ZeroRotator;

	// Degrees per second.
	UPROPERTY(BlueprintReadWrite, VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	float RotationSpeed = 60.f;
	// In degrees per second, 30 makes a full turn in 12 seconds, 60 in 6 and 120 in 3.
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	float RotationSpeedSlow = 30.f;
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	float RotationSpeedNormal = 60.f;
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	float RotationSpeedFast = 120.f;

	// Editable on class defaults only, so placed lasers cannot each have their own value.
	UPROPERTY(EditDefaultsOnly, Category = "Hazard|Laser")
	float ClientInterpolationSpeed = 4.f;

	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	USceneComponent* DefaultSceneRoot = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	USceneComponent* RotationRoot = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	USceneComponent* Scene = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	UHazardWeaponComponent* Beam = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	USphereComponent* Trigger = nullptr;

	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	UAkAudioEvent* RotationSoundEvent = nullptr;
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	UAkAudioEvent* RotationStopSoundEvent = nullptr;

	// Transient, so the pointer is not saved with the actor.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Hazard|Laser")
	UAkComponent* AkComponent = nullptr;
};
