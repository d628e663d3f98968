#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "WeaponManagerComponent.generated.h"

class AGunBase;

// One weapon of a character's set-up: its name, class, socket and the gun made for it.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyWeaponInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	FName WeaponName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	TSubclassOf<AGunBase> WeaponType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	FName AttachToSocketName;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Weapon")
	TWeakObjectPtr<AGunBase> Weapon;
};

// The weapons a character carries and the weapon it fires. Enemies set theirs up from their
// settings asset; so far only guns made elsewhere are listed (AddReadyWeapon).
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UWeaponManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Sets the weapons up from the owner's settings asset. The enemy weapons are not built yet, so
	// there is nothing to set up.
	void ApplyWeaponSettings() {}

	// Authority only: lists the entry with its ready gun; its index, or -1.
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	int32 AddReadyWeapon(const FEnemyWeaponInfo& WeaponInfo, AGunBase* InstancedWeapon);
	// The entry's gun while it lives; null out of range.
	UFUNCTION(BlueprintPure, Category = "Weapon")
	AGunBase* GetWeapon(int32 Index) const;
	// The first listed gun that is firing; null when none is.
	AGunBase* GetCurrentlyFiringWeapon() const;

private:
	UPROPERTY()
	TArray<FEnemyWeaponInfo> Weapons;
};
