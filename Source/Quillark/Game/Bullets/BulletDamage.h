/*
 * A plain record of values edited in the editor or through Blueprints, with no logic of its own;
 * each field starts from the default given here.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Templates/SubclassOf.h"
#include "BulletDamage.generated.h"

class UCorvainDamageType;

// One damage entry of a bullet or beam: what each hit it makes deals.
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletDamage
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	TSubclassOf<UCorvainDamageType> DamageType;

	// Starts at 1, the neutral factor, so an entry left alone is not scaled by it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	FName DamagePfx;

	// Starts at 0, unlike the multiplier: an entry states its own amount, and multiplying the
	// default gives 0 whatever the factor.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float Damage = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageDuration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	int32 MaxDoTStacks = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	bool InstantlyTickAtStart = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	EDamageImpactType ImpactType = EDamageImpactType::Light;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float Impulse = 0.f;
};
