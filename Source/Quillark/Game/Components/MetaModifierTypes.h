#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "MetaModifierTypes.generated.h"

class AActor;
class AEffectContainer;
class UBulletPatternType;
class UBulletType;
class UCorvainDamageType;
class UDamageShapeType;

// The kind of a meta-modifier. The weapon modifications (5 to 12) alternate positive and
// negative, the shop ones from 9.
UENUM(BlueprintType)
enum class EMetaModifierType : uint8
{
	Artefact = 0,
	Parasite = 1,
	SkillTreeNode = 2,
	XRay_Positive = 3,
	XRay_Negative = 4,
	WeaponMod_Pos_Req = 5,
	WeaponMod_Neg_Req = 6,
	WeaponMod_Pos_Free = 7,
	WeaponMod_Neg_Free = 8,
	WeaponMod_Pos_Req_Shop = 9,
	WeaponMod_Neg_Req_Shop = 10,
	WeaponMod_Pos_Free_Shop = 11,
	WeaponMod_Neg_Free_Shop = 12,
	Challenge_Positive = 13,
	Challenge_Negative = 14,
	Curse = 15,
	Special = 16,
	None = 17,
	Child = 18,
	StatUpgrade = 19,
	TemporaryBuff = 20,
	TemporaryBuffNode = 21,
	TemporaryAdrenalineBuffNode = 22,
	TTPermanentCurse = 23,
	COUNT = 24,
};

// A number of the owner a combination event changes. ProcifiencyLevel is spelled as content
// refers to it.
UENUM(BlueprintType)
enum class EMetaModifierModifyPropertyType : uint8
{
	None = 0,
	Clarity = 1,
	AdrenalineStep = 2,
	AdrenalineLevel = 3,
	ProficiencyStep = 4,
	ProcifiencyLevel = 5,
};

// The situation a meta-modifier value is evaluated for.
UENUM(BlueprintType)
enum class EMetaModifierSituationType : uint8
{
	None = 0,
	CauseDamage = 1,
	ReceiveDamage = 2,
	Heal = 3,
	Stagger = 4,
};

// What a value-data record measures of its actor.
UENUM(BlueprintType)
enum class EMetaModifierValueDataType : uint8
{
	None = 0,
	Clarity = 1,
	Parasite = 2,
	Key = 3,
	AltFireCooldown = 4,
	RoomCleared = 5,
	RoomExplored = 6,
	RoomActivation = 7,
};

// Where a bullet event's bullets fly.
UENUM(BlueprintType)
enum class EMetaModifierBulletEventDirType : uint8
{
	NegDamageDirection = 0,
	Player = 1,
	PlayerRevenge = 2,
};

// The replicated identity of a modifier: every peer applies its definition's spawn arguments
// with this seed and so reaches the same numbers.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierRepData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FName CodeName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	int32 RandomSeed = 0;
};

// Where a modifier came from.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierSpawnParams
{
	GENERATED_BODY()

	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TWeakObjectPtr<AActor> SpawnActor;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<AActor> SpawnActorClass;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FTransform SpawnActorTransform = FTransform::Identity;
};

// A value derived from its actor's state, scaled and bounded.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierValueData
{
	GENERATED_BODY()

	// Raw measure / Divisor x Amount bounded to Min..Max; as a multiplier the factor 1 + that is
	// bounded and returned as its offset from 1. 0 for a null or dying actor, no type, no amount,
	// another situation, or a divisor of 0 or less (content is outside input).
	float Evaluate(const AActor* Actor, EMetaModifierSituationType InSituation, bool bAsMultiplier) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierValueDataType Type = EMetaModifierValueDataType::None;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EInventoryKeyType KeyType = EInventoryKeyType::UNKNOWN;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierSituationType Situation = EMetaModifierSituationType::None;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	int32 Divisor = 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Min = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Max = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Amount = 0.f;
};

// An explosion a modifier sets off.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierExplosion
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Damage = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<UCorvainDamageType> DamageTypeClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Radius = 0.f;

	// In multiples of the owner's scaled capsule half-height.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float PlayerCapsuleVOffset = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<AEffectContainer> Effect;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FName EffectSharedTag;
};

// Damage that jumps from target to target.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierChainDamage
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Damage = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<UCorvainDamageType> DamageTypeClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Radius = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	int32 Count = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<AEffectContainer> SourceEffect;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<AEffectContainer> DestinationEffect;
};

// Bullets a modifier fires on an owner event.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierBulletEvent
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	bool bOwnerAsInstigator = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Probability = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float ProbabilityIncrease = 0.f;

	// Seconds.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float ProbabilityIncreaseDuration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<UBulletPatternType> BulletPattern;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<UBulletType> Bullet;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<AActor> DamageShapeActorClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<UDamageShapeType> DamageShapeTypeClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierBulletEventDirType Direction = EMetaModifierBulletEventDirType::NegDamageDirection;

	// The probability boost's run-time state.
	float CurrentProbability = -1.f;
	// World time in seconds.
	float ProbabilityBoostExpiry = -1.f;
};

// The owner events that can fire a modifier's combination events.
UENUM(BlueprintType)
enum class EMetaModifierEventType : uint8
{
	None = 0,
	Connect = 1,
	Disconnect = 2,
	OtherConnect = 3,
	OtherDisconnect = 4,
	EnemyKill = 5,
	EnemyDamage = 6,
	OwnerDamage = 7,
	NoConsumeKey = 8,
	NoConsumeConsumable = 9,
	EnterLowHealth = 10,
	ExitLowHealth = 11,
	EnterFullHealth = 12,
	ExitFullHealth = 13,
	ConsumeConsumable = 14,
	ActiveReload = 15,
	PlayerJump = 16,
	PlayerLand = 17,
	AltFireUse = 18,
	AltFireReady = 19,
	DashStart = 20,
	DashStop = 21,
	Collect = 22,
	KeysChanged = 23,
	Stagger = 24,
	RoomExplored = 25,
	RoomCleared = 26,
	Heal = 27,
	AdrenalineReset = 28,
};

// One trigger of a modifier: the owner event that fires it, its chance and its effects.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierCombinationEvent
{
	GENERATED_BODY()

	// 0 for EventA, 1 for EventB, -1 otherwise.
	int32 EventIndex = -1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierEventType Type = EMetaModifierEventType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Probability = 1.f;
	// Fires only for another modifier of these types (its type is None without one); any when empty.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSet<EMetaModifierType> OtherTypes;
	// Children are spawned only for another modifier of these types; any when empty.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSet<EMetaModifierType> ChildNamesTypes;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TArray<FName> ChildNames;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	bool bPruneExistingChildNames = false;
	// Each change applies when its type is None or the other modifier's type.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType ModifySanityType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float ModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType ModifyMaxSanityType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float ModifyMaxSanity = 0.f;
	// Above 0 heals the owner, below 0 drains it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType ModifyHealthType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float ModifyHealth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType ModifyProficiencyType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float ModifyProficiency = 0.f;
	// Applies for other modifiers of these types; any when empty.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSet<EMetaModifierType> ModifyMaxHealthTypes;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float ModifyMaxHealth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierModifyPropertyType ModifyPropertyType = EMetaModifierModifyPropertyType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType ModifyPropertyModType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float ModifyPropertyValue = 0.f;
	// Damage dealt to the event's target (bDamageOther) or to the owner; none at 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	bool bDamageOther = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Damage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float DamageDuration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float DamageDelay = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	int32 MaxDamageOverTimeStackCount = 1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FName DamageKZWEffect;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<UCorvainDamageType> DamageTypeClass;
	// The chance that a firing destroys one thing the owner holds.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float DestroyThingEventProbability = 0.f;
	// Modifiers of this type (none when None) the owner is given, between the two counts.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType SpawnRandomMetaModifierModType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	int32 SpawnRandomMetaModifierMinCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	int32 SpawnRandomMetaModifierMaxCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FMetaModifierExplosion Explosion;
	// Shown on the owner (shared under the tag) when the event fires.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSubclassOf<AEffectContainer> Effect;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FName EffectSharedTag;
	// Each firing counts down the event's own activations (EventA's or EventB's).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	bool bConsumeActivation = false;
	// Matched against the target's tags: all required, none excluded, one sufficient (when any).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TArray<FName> RequiredTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TArray<FName> SufficientTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TArray<FName> ExcludedTags;
	// The firing removes the modifier: at the end of the handler's scope, else on the next frame.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	bool bDestroyMetaModifier = false;

	// Whether firing changes anything the owner conditions look at.
	bool HasEffect() const;
	// Whether Tags pass the required, excluded and sufficient names.
	bool PassesTags(const TSet<FName>& Tags) const;
};
