#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "WeaponManagerComponent.generated.h"

class ACorvainCharacter;
class AGunBase;

// One weapon of a character's set-up: its name, class, socket and the gun made for it.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyWeaponInfo
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Weapon")
	FName WeaponName;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Weapon")
	TSubclassOf<AGunBase> WeaponType;

	// Socket of the owner's mesh to attach to; None attaches to the owner's root.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Weapon")
	FName AttachToSocketName;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Weapon")
	TWeakObjectPtr<AGunBase> Weapon;
};

// The weapons a data asset hands an enemy.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyWeaponSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	TArray<FEnemyWeaponInfo> Weapons;
};

/*
 * The guns an enemy owns, addressed by index (an entry's place in the list, which never shifts:
 * entries are only appended) or by name. On the authority the settings spawn one gun per entry
 * and attach it to the owner; behaviours start and stop them, and the enemy stops them all when
 * it dies. The component never destroys a gun. Guns are found by weak pointer, so a destroyed
 * gun's reused object slot never answers for it.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UWeaponManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UWeaponManagerComponent();

	virtual void BeginPlay() override;

	// Authority only: appends the entry; its index once its gun exists (settings applied), else -1.
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	int32 AddWeapon(const FEnemyWeaponInfo& WeaponInfo);
	// Authority only: appends the entry with a gun made elsewhere; registered at once after begin play.
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	int32 AddReadyWeapon(const FEnemyWeaponInfo& WeaponInfo, AGunBase* InstancedWeapon);
	// Once: appends the settings' weapons (on every machine) and, on the authority, spawns them all.
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void ApplyWeaponSettings(const FEnemyWeaponSettings& Settings);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	AGunBase* GetWeapon(int32 Index) const;
	UFUNCTION(BlueprintPure, Category = "Weapon")
	AGunBase* GetWeaponByName(FName WeaponName) const;
	UFUNCTION(BlueprintPure, Category = "Weapon")
	int32 GetIndexFromWeapon(AGunBase* Weapon) const;
	UFUNCTION(BlueprintPure, Category = "Weapon")
	int32 GetIndexFromWeaponName(FName WeaponName) const;
	UFUNCTION(BlueprintPure, Category = "Weapon")
	FName GetWeaponAttachmentSocketName(int32 Index) const;

	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void RequestWeaponStartFiring(int32 WeaponIndex);
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void RequestWeaponStartFiringByName(FName WeaponName);
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void RequestWeaponStopFiring(int32 WeaponIndex);
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void RequestWeaponStopFiringByName(FName WeaponName);
	// Every live gun homes on the target's root; a null or dying target changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetWeaponHomingTarget(AActor* Target);
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void StopFiringAllWeapons();

	// The first listed gun that is firing; null when none is.
	AGunBase* GetCurrentlyFiringWeapon() const;
	const TArray<FEnemyWeaponInfo>& GetWeapons() const { return Weapons; }

protected:
	// The entry's gun (spawned, or the ready one registered); null when it cannot be had.
	AGunBase* InstantiateWeapon(FEnemyWeaponInfo& Info, int32 Index);
	void RequestWeaponStartFiring(AGunBase* Gun);
	void RequestWeaponStopFiring(AGunBase* Gun);

private:
	bool HasOwnerAuthority() const;
	void CacheOwnerCharacter();

	ACorvainCharacter* OwnerCharacter = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Weapon")
	TArray<FEnemyWeaponInfo> Weapons;

	// Index + 1 of each registered gun and name: a stored 0 never names an entry.
	TMap<TWeakObjectPtr<AGunBase>, int32> WeaponIndexByObject;
	TMap<FName, int32> WeaponIndexByName;
	bool bSettingsApplied = false;
};
