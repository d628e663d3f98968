#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageSpline.h"
#include "DamageBenchmarkTypes.generated.h"

// The benchmark's ring: a closed outline of eight points, 100 slices of radius 40.
UCLASS()
class ADamageBenchRingSpline : public ADamageSpline
{
	GENERATED_BODY()

public:
	// Draws the ring, OutlineRadius about the origin, and builds its slices.
	void Draw(float OutlineRadius);
};

// A shape type the benchmark sets on its instance.
UCLASS()
class UDamageBenchShapeType : public UDamageShapeType
{
	GENERATED_BODY()
};

class USphereComponent;

// A hitbox manager given its groups and attacks before begin play, as content gives them.
UCLASS()
class UDamageBenchHitboxManager : public UHitboxManagerComponent
{
	GENERATED_BODY()

public:
	void Configure(const TArray<FHitboxGroup>& Groups, const TArray<FHitboxAttack>& Attacks);
};

// An attacker with four claw spheres (radius 60) ahead of it, two groups of two, and two attacks
// of one group each that never cool down: what they overlap is never a player, so each frame
// tests every sphere again.
UCLASS()
class ADamageBenchAttacker : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	explicit ADamageBenchAttacker(const FObjectInitializer& ObjectInitializer);

	static const FName AttackA;
	static const FName AttackB;

	UPROPERTY()
	TArray<USphereComponent*> Claws;
};
