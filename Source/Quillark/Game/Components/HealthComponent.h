#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "HealthComponent.generated.h"

UENUM(BlueprintType)
enum class EHealType : uint8
{
	OneTime = 0,
	OverTime = 1,
};

class UHealthComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHealthComponentDiedSignature, UHealthComponent*, HealthComponent);

// A character's health; the server owns it and replicates whether the owner lives.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHealthComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UHealthComponent();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(BlueprintCallable, Category = "Health")
	void SetMaxHealth(float NewMaxHealth);

	UFUNCTION(BlueprintCallable, Category = "Health")
	void ResetMaxHealth();

	// Adds Amount up to the maximum while the owner lives, or when forced; a dead owner comes
	// back only with bAllowRevive.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void Heal(float Amount, bool bForce, bool bAllowRevive, EHealType HealType);

	// Kills the owner through the ordinary health change.
	UFUNCTION(BlueprintCallable, Category = "Health")
	void Die();

	// Server only: adds Delta to the health; reaching zero kills the owner once.
	void ChangeHealth(float Delta);

	float GetHealth() const { return Health; }
	float GetMaxHealth() const { return MaxHealth; }

	UPROPERTY(ReplicatedUsing = OnRep_IsAlive, BlueprintReadOnly, Category = "Health")
	bool bIsAlive = true;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Health")
	float Health = 100.f;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Health")
	float MaxHealth = 100.f;

	UPROPERTY(EditDefaultsOnly, Category = "Health")
	float DefaultMaxHealth = 100.f;

	// Broadcast on the server when the owner dies.
	UPROPERTY(BlueprintAssignable)
	FHealthComponentDiedSignature OnDied;

protected:
	UFUNCTION()
	void OnRep_IsAlive();

private:
	bool IsServer() const;
};
