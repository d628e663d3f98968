#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Game/Bullets/BeamSpawnParameters.h"
#include "KZWManagerComponent.h"
#include "Templates/SubclassOf.h"
#include "BeamComponent.generated.h"

class AEffectContainer;
class AEffectContainerBase;
class UBeamComponent;
class UBeamInstance;
class UBeamType;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FBeamSignature, UBeamComponent*, Beam);

/*
 * Gives an actor (as a rule a gun) one continuous damaging beam of the world's beam manager,
 * which traces it and deals its damage. The component keeps the beam's settings, switches it on
 * and off, moves it every tick to the gun's muzzle and aim (or its own transform) and keeps a
 * muzzle effect at the origin while firing. Beams belong to the world's manager, so the beam is
 * made once the biome runs (or without a biome manager), and a beam whose manager is gone is
 * replaced when a biome starts running. Ticks only from StartFiring until the beam is off.
 */
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBeamComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UBeamComponent();

	// Nothing without a beam or while firing already.
	UFUNCTION(BlueprintCallable, Category = "Beam")
	void StartFiring();
	// The next tick turns the beam off.
	UFUNCTION(BlueprintCallable, Category = "Beam")
	void StopFiring();
	// Takes the settings (the gun fills its part and the damage types theirs) and replaces the
	// beam by a new, inactive one.
	UFUNCTION(BlueprintCallable, Category = "Beam")
	void SetBeamSettings(const FBeamSpawnParameters& NewParams);
	// At least 0; acts at the next tick while firing.
	UFUNCTION(BlueprintCallable, Category = "Beam")
	void SetCollisionRadius(float Value);
	// At least 0; acts at once on a firing beam.
	UFUNCTION(BlueprintCallable, Category = "Beam")
	void SetDamageMultiplier(float Value);
	// At least 0; acts at the next StartFiring.
	UFUNCTION(BlueprintCallable, Category = "Beam")
	void SetMaxDistance(float Value);

	UBeamInstance* GetBeam() const { return Beam; }
	bool IsFiring() const { return bIsFiring; }

	// The looping muzzle effect of a beam, shared with the beam barrel: moves a live Effect to
	// the transform, or spawns one of Class there owned by Owner, coloured and launched.
	static void UpdateMuzzleEffect(AEffectContainerBase*& Effect, UClass* Class, AActor* Owner, const FVector& Location, const FRotator& Rotation,
		const FLinearColor& Color);
	static void StopMuzzleEffect(AEffectContainerBase*& Effect);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(BlueprintAssignable, Category = "Beam")
	FBeamSignature OnActivated;

	UPROPERTY(BlueprintAssignable, Category = "Beam")
	FBeamSignature OnDeactivated;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Beam")
	TSubclassOf<UBeamType> BeamType;

	UPROPERTY(EditAnywhere, Category = "Beam")
	TSubclassOf<AEffectContainer> MuzzleFlashEffect;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Beam")
	FBeamSpawnParameters BeamSettings;

	UPROPERTY(EditAnywhere, Category = "Beam")
	bool bAutoUpdateFromGun = true;

	UPROPERTY(BlueprintReadOnly, Category = "Beam")
	UBeamInstance* Beam = nullptr;

	UPROPERTY(Transient)
	AEffectContainerBase* MuzzleEffect = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Beam")
	bool bIsFiring = false;

protected:
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	void CreateBeam();
	void UpdateMuzzle(const FVector& Location, const FRotator& Rotation);
	void StopMuzzle();

private:
	// Spawns the beam from the settings and orders the manager's tick after this component.
	void SpawnBeamFromSettings();
	// On a machine without authority the beam follows the owner's current instigator.
	void FollowRemoteInstigator();
	void DestroyBeam();

	FKZWEffectPreloadHandle BeamPreload;
	FKZWEffectPreloadHandle ImpactPreload;
};
