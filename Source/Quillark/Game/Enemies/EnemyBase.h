#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "EnemyBase.generated.h"

class UDamageMultiplierManagerComponent;
class UDamageTargetListenerComponent;

// The enemy character. It hears its own hits on its listener and takes no knockback.
UCLASS(Blueprintable)
class QUILLARK_API AEnemyBase : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	AEnemyBase();
	explicit AEnemyBase(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Enemies are never knocked back.
	virtual bool RequestKnockback(float Time, FVector Velocity, bool MaintainGravity) override { return false; }

	// The shield the enemy carries, or null.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	AActor* GetShieldActor() const { return ShieldActor; }
	void SetShieldActor(AActor* Shield) { ShieldActor = Shield; }

	UDamageTargetListenerComponent* GetDamageTargetListener() const { return DamageTargetListener; }

	// Set before the enemy's construction finishes to make it an elite.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy", meta = (ExposeOnSpawn = true))
	bool bElite = false;
	UDamageMultiplierManagerComponent* GetDamageMultiplierManager() const { return DamageMultiplierManagerComponent; }

protected:
	UFUNCTION()
	virtual void OnTargetDamaged(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) {}

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UDamageTargetListenerComponent* DamageTargetListener = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemy")
	UDamageMultiplierManagerComponent* DamageMultiplierManagerComponent = nullptr;

	UPROPERTY(Transient)
	AActor* ShieldActor = nullptr;

private:
	void CreateEnemyComponents();
};
