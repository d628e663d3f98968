#pragma once

#include "CoreMinimal.h"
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
