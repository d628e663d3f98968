#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "DamageShapeType.generated.h"

class AActor;
class ADamageSpline;
class UCorvainDamageType;
class UMaterialInterface;

// Bit positions in UDamageShapeType::BehaviorFlags.
UENUM(BlueprintType)
enum class EDamageShapeFlags : uint8
{
	// Slices trace for ground below them and climb onto ground within reach.
	GROUND_COLLISIONS = 0,
	// Slices also drop to ground farther below.
	FOLLOW_GROUND = 1,
	// The tube rests on its bottom instead of its centre line.
	BOTTOM_ALIGNMENT = 2,
	// A slice whose motion hits an obstacle is switched off until the next SetData.
	BLOCKED_BY_OBSTACLES = 3,
};

// One damage a shape deals to each target it hits.
USTRUCT(BlueprintType)
struct QUILLARK_API FDamageShapeDamage
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	TSubclassOf<UCorvainDamageType> DamageType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	float DamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	FName DamagePfx;
};

// What a damage shape is: its silhouette, look, whom it hurts and how. Content defines each type
// as a subclass and hands it around as a class; shapes read its class defaults.
UCLASS(Abstract, Const, Blueprintable, BlueprintType)
class QUILLARK_API UDamageShapeType : public UObject
{
	GENERATED_BODY()

public:
	// The spline instance when it lives, else the silhouette class's defaults, else null.
	ADamageSpline* GetSplineObject() const;

	bool HasBehaviorFlag(EDamageShapeFlags Flag) const { return (BehaviorFlags & (1 << static_cast<int32>(Flag))) != 0; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	TSubclassOf<ADamageSpline> Silhouette;

	// Takes precedence over Silhouette while it is valid.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	ADamageSpline* SplineInstance = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	UMaterialInterface* Material = nullptr;

	// Written to the material's "color".
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	FLinearColor Color = FLinearColor(50.f, 0.5f, 0.f, 1.f);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	FName CollisionProfile;

	// Every entry is dealt to each target hit.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	TArray<FDamageShapeDamage> DamagesList;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	TEnumAsByte<ECollisionChannel> ExplosionCollisionChannel = ECC_WorldDynamic;

	// EDamageTarget bits: the player bit hurts players, else the enemy bit enemies; also masks
	// blockers.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape", meta = (Bitmask, BitmaskEnum = "EDamageTarget"))
	uint8 DamageTarget = 0;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape", meta = (Bitmask, BitmaskEnum = "EDamageShapeFlags"))
	int32 BehaviorFlags = 0;

	// Hurts through the collision boxes' overlaps instead of capsule tests; also blocks at obstacles.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	bool bEnablePhysicsCollisions = false;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	TSubclassOf<AActor> WallEffectClass;

	// Seconds a spawned wall effect follows its slice; 0 or less leaves it where it was spawned.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	float WallEffcetTrackedTime = 0.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	bool bShowWarningVisual = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage Shape")
	UObject* TravelSoundStart = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage Shape")
	UObject* TravelSoundEnd = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage Shape")
	UObject* SideTravelSoundStart = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage Shape")
	UObject* SideTravelSoundEnd = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage Shape")
	float LeftRightSoundDistance = 0.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	bool bUseContactEffect = true;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Damage Shape")
	bool bUseDissipationEffect = true;
};
