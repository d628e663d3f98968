#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageSpline.h"
#include "UObject/Object.h"
#include "EnemyThreatTestTypes.generated.h"

// Records the audio threat level changes the enemy manager announces.
UCLASS()
class UEnemyThreatLevelRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnLevels(int32 OldLevel, int32 NewLevel) { Levels.Add(FIntPoint(OldLevel, NewLevel)); }

	TArray<FIntPoint> Levels;
};

// A damage-shape type whose settings a test writes on its instance.
UCLASS()
class UThreatTestShapeType : public UDamageShapeType
{
	GENERATED_BODY()
};

// A silhouette of no drawn spline, whose slices a test sets.
UCLASS()
class AThreatTestSpline : public ADamageSpline
{
	GENERATED_BODY()
};
