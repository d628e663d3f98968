#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerWeapon.generated.h"

// The weapon a player holds.
UCLASS(Blueprintable)
class QUILLARK_API APlayerWeapon : public AActor
{
	GENERATED_BODY()

public:
	APlayerWeapon();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Scales the stun a hit of this weapon adds to its target's stun bar.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Replicated, Category = "Weapon")
	float AmountOfStunPerDamage = 1.f;
};
