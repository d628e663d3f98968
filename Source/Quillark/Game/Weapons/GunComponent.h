#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GunComponent.generated.h"

class AModularGun;
class APlayerWeapon;

/*
 * Base of the parts a gun is assembled from (firing behaviours, clips, barrels, rotation
 * modifiers, recoil, the reload minigame). It knows the weapon it belongs to from begin play on
 * and answers three questions the gun asks of every part: its damage factor, its spread and
 * whether it lets the gun fire now. Replicated; ticks only where a subclass enables it.
 */
UCLASS(Abstract, Blueprintable, ClassGroup = (Corvain))
class QUILLARK_API UGunComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UGunComponent();
	explicit UGunComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;

	// This part's factor of the damage of every bullet.
	UFUNCTION(BlueprintPure, Category = "Gun")
	virtual float GetDamageMultiplier() const { return 1.f; }

	// The spread this part adds, pitch and yaw, with the owner locked on to a target or not.
	UFUNCTION(BlueprintPure, Category = "Gun")
	virtual FVector2D GetCurrentSpread(bool bIsLockedOn) const { return FVector2D::ZeroVector; }

	// False while this part keeps the gun from firing.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Gun")
	bool CheckIfReadyToFire();
	virtual bool CheckIfReadyToFire_Implementation() { return true; }

	APlayerWeapon* GetOwnerWeapon() const { return OwnerWeapon; }
	AModularGun* GetOwnerGun() const { return OwnerGun; }

protected:
	// The owning actor as a player weapon, else null; set at begin play.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Gun")
	APlayerWeapon* OwnerWeapon = nullptr;

	// The owning actor as a modular gun, else null; set at begin play.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Gun")
	AModularGun* OwnerGun = nullptr;
};
