#pragma once

#include "CoreMinimal.h"
#include "GameFramework/DamageType.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "CorvainDamageType.generated.h"

/*
 * A kind of damage, used as a class: a descriptor carries the class, its default object supplies
 * the settings below, and the class identity (tested with IsChildOf, so subclasses share their
 * parent's handling) selects special handling such as heals or staggers. Never instantiated per hit.
 */
UCLASS(Blueprintable, BlueprintType)
class QUILLARK_API UCorvainDamageType : public UDamageType
{
	GENERATED_BODY()

public:
	UCorvainDamageType();
	explicit UCorvainDamageType(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float Damage = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageDuration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	int32 MaxDoTStacks = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	bool InstantlyTickAtStart = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageDelay = 0.f;

	// Multiplier of hits on a weak point.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float WeakPointDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float Impulse = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	EDamageImpactType ImpactType = EDamageImpactType::Light;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float KnockdownImpulse = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float KnockdownAngle = 35.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float DamageRadius = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float OuterDamage = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float Falloff = 1.f;

	// Hits pass the receiver's invulnerability and its run-time list of accepted types.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	bool bForceTakeDamage = false;

	// Added to a player's post-hit invulnerability; the sum is clamped at 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	float AdditionalInvulnerabilityTime = 0.f;

	// Instant hits of this type produce a hit reaction.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	bool bApplyDamageImpact = true;
};
