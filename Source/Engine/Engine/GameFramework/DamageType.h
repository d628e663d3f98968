/*
 * Describes a kind of damage by its class defaults: events carry the class, so each kind is a
 * subclass with its own values.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DamageType.generated.h"

// A kind of damage; its class travels with damage events (FDamageEvent::DamageTypeClass).
UCLASS(Const, Blueprintable, BlueprintType)
class ENGINE_API UDamageType : public UObject
{
	GENERATED_BODY()

public:
	UDamageType();
	explicit UDamageType(const FObjectInitializer& ObjectInitializer);

	// The two flags get their defaults in both constructors, the floats below in their
	// declarations.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "DamageType")
	uint32 bCausedByWorld : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "DamageType")
	uint32 bScaleMomentumByMass : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "RigidBody")
	float DamageImpulse = 800.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageFalloff = 1.f;
};
