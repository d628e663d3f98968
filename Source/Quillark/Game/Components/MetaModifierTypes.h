#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "MetaModifierTypes.generated.h"

class AEffectContainer;
class APlayerCharacter;
class UCorvainDamageType;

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

// The player quantity a meta-modifier value scales with; None gives no value.
UENUM(BlueprintType)
enum class EMetaModifierValueType : uint8
{
	None = 0,
};

// A value of a meta-modifier that follows a quantity of its player in one situation.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierValueData
{
	GENERATED_BODY()

	// The value for the player in the situation; with bAsMultiplierOffset the offset from 1 of a
	// multiplier, clamped as a multiplier to Min..Max. 0 when the value does not apply.
	float Evaluate(const APlayerCharacter* Player, EMetaModifierSituationType InSituation, bool bAsMultiplierOffset) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierValueType Type = EMetaModifierValueType::None;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierSituationType Situation = EMetaModifierSituationType::None;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Amount = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Divisor = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Min = -1000000.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	float Max = 1000000.f;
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

// One trigger of a modifier: the owner event that fires it and its chance.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierCombinationEvent
{
	GENERATED_BODY()

	// 0 for EventA, 1 for EventB, -1 otherwise.
	int32 EventIndex = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	EMetaModifierEventType Type = EMetaModifierEventType::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float Probability = 1.f;

	// Fires only for another modifier of these types (its type is None without one); any when empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TSet<EMetaModifierType> OtherTypes;

	// Each change applies when its type is None or the other modifier's type.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	EMetaModifierType ModifySanityType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float ModifySanity = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	EMetaModifierType ModifyMaxSanityType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float ModifyMaxSanity = 0.f;
	// Above 0 heals the owner, below 0 drains it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	EMetaModifierType ModifyHealthType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float ModifyHealth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	EMetaModifierType ModifyProficiencyType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float ModifyProficiency = 0.f;
	// Applies for other modifiers of these types; any when empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TSet<EMetaModifierType> ModifyMaxHealthTypes;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float ModifyMaxHealth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	EMetaModifierModifyPropertyType ModifyPropertyType = EMetaModifierModifyPropertyType::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	EMetaModifierType ModifyPropertyModType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float ModifyPropertyValue = 0.f;

	// The chance that a firing destroys one thing the owner holds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float DestroyThingEventProbability = 0.f;

	// Modifiers of this type (none when None) the owner is given, between the two counts.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	EMetaModifierType SpawnRandomMetaModifierModType = EMetaModifierType::None;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	int32 SpawnRandomMetaModifierMinCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	int32 SpawnRandomMetaModifierMaxCount = 0;

	// Damage dealt to the event's target (bDamageOther) or to the owner; none at 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	bool bDamageOther = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float Damage = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float DamageDuration = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	float DamageDelay = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	int32 MaxDamageOverTimeStackCount = 1;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FName DamageKZWEffect;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TSubclassOf<UCorvainDamageType> DamageTypeClass;

	// Shown on the owner (shared under the tag) when the event fires.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TSubclassOf<AEffectContainer> Effect;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	FName EffectSharedTag;

	// Each firing counts down the event's own activations (EventA's or EventB's).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	bool bConsumeActivation = false;
	// Matched against the target's tags: all required, none excluded, one sufficient (when any).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TArray<FName> RequiredTags;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TArray<FName> SufficientTags;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	TArray<FName> ExcludedTags;
	// The firing removes the modifier: at the end of the handler's scope, else on the next frame.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MetaModifier")
	bool bDestroyMetaModifier = false;

	// Whether firing changes anything the owner conditions look at.
	bool HasEffect() const;
	// Whether Tags pass the required, excluded and sufficient names.
	bool PassesTags(const TSet<FName>& Tags) const;
};
