#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "CorvainCharacter.generated.h"

class UAnimationMessagingComponent;
class UHealthComponent;
class UMetaModifierConnectionComponent;

// Base of every character of the game: players and enemies, each with its health.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API ACorvainCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	ACorvainCharacter();
	explicit ACorvainCharacter(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;

	// Starts a timed override of the movement velocity; false when the character is dead.
	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual bool RequestKnockback(float Time, FVector Velocity, bool MaintainGravity);

	// The multiplier of all damage this character takes.
	virtual float GetDamageTakenMultiplier() const { return 1.f; }
	virtual bool IsPlayer() const { return false; }

	// Multiplies the damage this character deals; the difficulty scales it.
	UFUNCTION(BlueprintPure, Category = "Character")
	float GetDamageDealtMultiplier() const { return DamageDealtMultiplier; }
	UFUNCTION(BlueprintCallable, Category = "Character")
	void SetDamageDealtMultiplier(float Multiplier) { DamageDealtMultiplier = Multiplier; }

	UHealthComponent* GetHealthComponent() const { return HealthComponent; }
	UAnimationMessagingComponent* GetAnimationMessagingComponent() const { return AnimationMessagingComponent; }

protected:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UHealthComponent* HealthComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UAnimationMessagingComponent* AnimationMessagingComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UMetaModifierConnectionComponent* MetaModifierConnectionComponent = nullptr;

private:
	void CreateCorvainCharacterComponents();

	float DamageDealtMultiplier = 1.f;
};
