#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/HazardBase.h"
#include "BeamHazardBase.generated.h"

class AGunBase;
class UArrowComponent;
class UBeamInstance;
class UPointLightComponent;
class UStaticMeshComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnBeamEvent);

/**
 * The shell of a hazard that fires a beam: its beam comes from the gun of a hazard weapon
 * component on the same actor, which this class finds (and keeps) for content. A beam hazard
 * that is part of a larger hazard drops its despawnable component, so that it is saved with its
 * carrier and not on its own; a client copy that lost it by replication and begins play again is
 * destroyed.
 */
UCLASS()
class QUILLARK_API ABeamHazardBase : public AHazardBase
{
	GENERATED_BODY()

public:
	ABeamHazardBase();

	UFUNCTION(BlueprintPure, Category = "Hazard|Beam")
	AGunBase* GetBeamGun();
	UFUNCTION(BlueprintPure, Category = "Hazard|Beam")
	UBeamInstance* GetBeamInstance();
	// Whether the local player stands closer than DistanceTolerance to the beam of any beam hazard.
	UFUNCTION(BlueprintCallable, Category = "Hazard|Beam", meta = (WorldContext = "Context"))
	static bool IsLocalPlayerInWayOfAnyBeamHazard(UObject* Context, float DistanceTolerance);
	// The server's call replicates; every peer drops its own component.
	UFUNCTION(BlueprintCallable, Category = "Hazard|Beam")
	void DestroyDespawnableComponent();
	UFUNCTION()
	void OnRep_RemoveDespawnableComponent();
	UFUNCTION(BlueprintPure, Category = "Hazard|Beam")
	float GetWindupValue_cpp() const { return 0.f; }
	// Hooks for content; nothing happens here.
	UFUNCTION(BlueprintCallable, Category = "Hazard|Beam")
	void UpdateEverythingTick_cpp(float DeltaTime) {}
	UFUNCTION(BlueprintCallable, Category = "Hazard|Beam")
	void UpdateLights_cpp(float DeltaTime) {}
	UFUNCTION(BlueprintCallable, Category = "Hazard|Beam")
	void UpdateWindup_cpp(float DeltaTime) {}

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;

	UPROPERTY(BlueprintAssignable, Category = "Hazard|Beam")
	FOnBeamEvent OnWindupBegin_cpp;
	UPROPERTY(BlueprintAssignable, Category = "Hazard|Beam")
	FOnBeamEvent OnWindupEnd_cpp;
	UPROPERTY(BlueprintAssignable, Category = "Hazard|Beam")
	FOnBeamEvent OnBeamBeginFire_cpp;
	UPROPERTY(BlueprintAssignable, Category = "Hazard|Beam")
	FOnBeamEvent OnBeamEndFire_cpp;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard|Beam")
	bool bUseSimpleLights_cpp = true;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Hazard|Beam")
	bool bIsWindingUp_cpp = false;

	UPROPERTY(ReplicatedUsing = OnRep_RemoveDespawnableComponent)
	bool bRemoveDespawnableComponent = false;

	UPROPERTY(VisibleAnywhere, Category = "Hazard|Beam", meta = (EditConst))
	UStaticMeshComponent* EmitterShell = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Beam", meta = (EditConst))
	UStaticMeshComponent* Emitter = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Beam", meta = (EditConst))
	UPointLightComponent* LaserLight = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Hazard|Beam", meta = (EditConst))
	UArrowComponent* LaserDirectionArrow = nullptr;

private:
	void DestroyOwnDespawnable();

	TWeakObjectPtr<UBeamInstance> CachedBeam;
	TWeakObjectPtr<AGunBase> CachedGun;
	bool bDespawnableRemovedOnClient = false;
	bool bHasBegunPlayOnce = false;
};
