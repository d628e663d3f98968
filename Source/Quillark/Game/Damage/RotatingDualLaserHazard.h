#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/RotatingLaserHazard.h"
#include "RotatingDualLaserHazard.generated.h"

class URoomVolumeHazardEnablerBehaviour;

/**
 * A rotating laser with a second beam weapon on the same turning root. It begins play switched
 * off and is switched by its room volume, or by its trigger when told not to use the room. It
 * turns silently: it never makes a sound component of its own.
 */
UCLASS()
class QUILLARK_API ARotatingDualLaserHazard : public ARotatingLaserHazard
{
	GENERATED_BODY()

public:
	ARotatingDualLaserHazard();

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaTime) override;

	// True: the room volume switches the laser and its trigger is ignored.
	UPROPERTY(EditAnywhere, Category = "Hazard|Laser")
	bool bUseRoomVolumeToActivate = true;

protected:
	virtual void OnBeginOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult) override;
	virtual void OnEndOverlapTrigger(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex) override;
	virtual void OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer) override;
	virtual void OnRep_bHazardActive() override;

	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	USceneComponent* Scene2 = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	UHazardWeaponComponent* Beam2 = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Laser", meta = (EditConst))
	URoomVolumeHazardEnablerBehaviour* RoomVolumeActivatorComponent = nullptr;
};
