#pragma once

#include "CoreMinimal.h"
#include "ZRNPooledActorComponent.h"
#include "HazardWeaponComponent.generated.h"

class AGunBase;
class USceneComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnHazardWeaponReplicated);

/**
 * Gives a hazard its own gun: the server spawns it once at (pool) begin play, owned by the hazard,
 * and destroys it at (pool) end play, so a pooled hazard gets a new gun each time it is handed
 * out. The gun reaches the clients through the replicated Weapon.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHazardWeaponComponent : public UZRNPooledActorComponent
{
	GENERATED_BODY()

public:
	UHazardWeaponComponent();

	// Sets the class only; the next instantiation uses it.
	UFUNCTION(BlueprintCallable, Category = "Hazard|Weapon")
	void SetWeapon(TSubclassOf<AGunBase> NewWeapon) { WeaponClass = NewWeapon; }
	// Spawns the gun on the server unless one lives.
	UFUNCTION(BlueprintCallable, Category = "Hazard|Weapon")
	void InstantiateWeapon();
	UFUNCTION(BlueprintCallable, Category = "Hazard|Weapon")
	void StartFiring();
	UFUNCTION(BlueprintCallable, Category = "Hazard|Weapon")
	void StopFiring();
	// Keeps the gun's relative place and welds simulated bodies.
	UFUNCTION(BlueprintCallable, Category = "Hazard|Weapon")
	void AttachToComponent(USceneComponent* Component, FName SocketName);
	// Puts the gun on the component's place (socket) and keeps it there.
	void MountOnComponent(USceneComponent* Component, FName SocketName = NAME_None);
	UFUNCTION(BlueprintCallable, Category = "Hazard|Weapon")
	void SetWeaponLocation(FVector Location);
	UFUNCTION(BlueprintCallable, Category = "Hazard|Weapon")
	void SetWeaponRotation(FRotator Rotation);

	AGunBase* GetWeapon() const { return Weapon; }

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void PoolBeginPlay() override;
	virtual void PoolEndPlay() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(BlueprintAssignable, Category = "Hazard|Weapon")
	FOnHazardWeaponReplicated OnRepWeapon;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard|Weapon")
	bool bInstantiateWeaponOnBeginPlay = true;

	UPROPERTY(EditAnywhere, Category = "Hazard|Weapon", meta = (ExposeOnSpawn = "true"))
	TSubclassOf<AGunBase> WeaponClass;

	// Spawns a new gun (callers check for a live one); null off the server or without a class.
	AGunBase* ValidateWeapon();

protected:
	UFUNCTION()
	void OnRep_Weapon();

	UPROPERTY(ReplicatedUsing = OnRep_Weapon, BlueprintReadOnly, Category = "Hazard|Weapon")
	AGunBase* Weapon = nullptr;

private:
	AGunBase* LiveWeapon() const;
	void DestroyWeapon();
};
