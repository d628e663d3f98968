#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "HitboxAttack.generated.h"

// A named melee attack: the hitbox groups it switches on and for how long.
USTRUCT(BlueprintType)
struct QUILLARK_API FHitboxAttack
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Hitbox")
	FName AttackName;

	UPROPERTY(EditAnywhere, Category = "Hitbox")
	TArray<FName> HitboxGroups;

	// Seconds a request runs; negative: until it is removed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	float Duration = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	bool bUseDamageTarget = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	EDamageTarget DamageTarget = EDamageTarget::Player;

	// Seconds without damage after a request has hurt something; negative: never again.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	float PostDamageCooldown = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	float CriticalDashDistance = 500.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	bool bSweepTrace = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	bool bOnlyHitOneActor = true;
};

// The melee attacks an enemy data asset gives its enemy's hitbox manager.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAttackSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	TArray<FHitboxAttack> HitboxAttacks;
};
