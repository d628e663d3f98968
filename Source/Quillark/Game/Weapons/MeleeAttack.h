/*
 * Holds the settings of a melee attack as a data asset with no logic of its own. Combo entries
 * point to it, so several of them can share one attack; what differs between uses, such as the
 * entry's damage multiplier, is kept in the entry. The fields are edited in the asset and
 * Blueprints can only read them. Unreal saves them by property name, so renaming one without a
 * redirect loses the values stored in existing assets.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Weapons/MeleeAttackTypes.h"
#include "Math/InterpCurve.h"
#include "Templates/SubclassOf.h"
#include "MeleeAttack.generated.h"

// Forward declarations are enough because these types appear only as pointers or inside
// TSubclassOf. Code that looks into them must include their headers. The montage pointers are
// UPROPERTY fields, which keeps the garbage collector from freeing the montages while the asset is
// in use.
class AEffectContainer;
class UAnimMontage;
class UGameplayEffect;

// One melee attack as content describes it: its montages, effects, damages, area attack, hit
// stops, world reactions and the recorded path of the owner's sword socket's parent bone
// (component space, keyed by attack-montage time) along which its damage shapes are swept.
UCLASS(BlueprintType)
class QUILLARK_API UMeleeAttack : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float InputBlendOutThreshold = 0.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float InputBlendOutTime = 0.25f;
	// Applies when stick input ends the attack early. The default is SetEndVelocity, not the
	// enum's zero value NONE.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	EBlendOutMovementType InputBlendOutMovementType = EBlendOutMovementType::SetEndVelocity;
	// Applied when the attack starts.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffects;
	// Whether the strike moves the owner along the attack montage's movement curve.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	bool bUseMovementCurve = true;
	// Names a notify window, so the length of the protection comes from the montage and not from a
	// number here.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	EMeleeInvulnerabilityType InvulnerabilityType = EMeleeInvulnerabilityType::DamageWindow;
	// The approach montage.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	UAnimMontage* AnimMontageMove = nullptr;
	// The strike montage.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	UAnimMontage* AnimMontageAttack = nullptr;
	// Applied inside the montage's effect window.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	TArray<TSubclassOf<UGameplayEffect>> AnimationTimedGameplayEffects;
	// The trace curves are keyed by montage time, not by real time, so a new rate needs no new
	// keys: at rate 2, 0.6 seconds of montage pass in 0.3 seconds.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float AnimPlayRate = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	TArray<FCorvainDamageDescriptor> Damages;
	// In Unreal units, which are centimetres by default: 100 is one metre.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Area")
	float AreaAttackRadius = 100.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Area")
	EAreaAttackOrigin AreaAttackOrigin = EAreaAttackOrigin::OwnerFloor;
	// Picks the shape for the WeaponCollisionShape origin. The other two origins are places on the
	// owner and name no shape.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Area")
	int32 AreaAttackCollisionShapeIndex = 0;
	// A list separate from Damages, so the area can deal other damage than the blade. It is empty
	// until content fills it.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Area")
	TArray<FCorvainDamageDescriptor> AreaAttackDamages;
	// Null until content sets a class.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Area")
	TSubclassOf<AEffectContainer> AreaAttackEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Area")
	float AreaAttackImpulse = 1000.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Area")
	float AreaAttackFalloff = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	float HitStopDuration = 0.1f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	float HitStopIn = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	float HitStopOut = 0.1f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	float HitStopStrength = 0.99f;
	// The kill stop repeats the four hit-stop settings with the same defaults, so tuning one set
	// leaves the other unchanged.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	float KillStopDuration = 0.1f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	float KillStopIn = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	float KillStopOut = 0.1f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	float KillStopStrength = 0.99f;
	// There is one recipient setting and no second one for the kill stop.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|HitStop")
	EHitStopRecipent HitStopRecipent = EHitStopRecipent::Both;
	// Off by default; the three GroundSlam values below describe this kind of attack.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|GroundSlam")
	bool bIsGroundSlam = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|GroundSlam")
	float GroundSlamMinHeight = 50.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|GroundSlam")
	float GroundSlamGravityBoost = 1000.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|GroundSlam")
	float GroundSlamCancelBlendOutDuration = 0.5f;
	// Spawned at the weapon when the attack starts.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	TSubclassOf<AEffectContainer> AttackStartEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|World")
	float VegetationDisplacementWeight = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|World")
	float VegetationDisplacementPow = 0.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|World")
	float FluidImpulseStrength = 1.f;
	// Must use the same time axis as the rotation curve, since a pose of the bone needs both at
	// one moment. Between two linear keys at 0.2 and 0.4, a read at 0.3 gives the point halfway.
	// Before the first key and after the last, a curve that does not loop holds its end value.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Trace")
	FInterpCurveVector TracePositionCurve;
	// Stored as quaternions, which blend along the arc between two keys and avoid the jumps that
	// separate angles make at 180 degrees.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee|Trace")
	FInterpCurveQuat TraceRotationCurve;
};
