#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "BehaviorTreeTypes.generated.h"

class UBlackboardComponent;
class UBlackboardData;
class UBlackboardKeyType;
class UEnum;

AIMODULE_API DECLARE_LOG_CATEGORY_EXTERN(LogBlackboard, Log, All);

namespace FBlackboard
{
// A key's index in its blackboard asset (parents' keys first); 255 names no key.
typedef uint8 FKey;
constexpr FKey InvalidKey = FKey(-1);
}

// Which tests a key type answers: set or not set, comparisons with numbers, or with text.
UENUM()
namespace EBlackboardKeyOperation
{
	enum Type : int
	{
		Basic,
		Arithmetic,
		Text,
	};
}

UENUM()
namespace EBasicKeyOperation
{
	enum Type : int
	{
		Set UMETA(DisplayName = "Is Set"),
		NotSet UMETA(DisplayName = "Is Not Set"),
	};
}

UENUM()
namespace EArithmeticKeyOperation
{
	enum Type : int
	{
		Equal UMETA(DisplayName = "Is Equal To"),
		NotEqual UMETA(DisplayName = "Is Not Equal To"),
		Less UMETA(DisplayName = "Is Less Than"),
		LessOrEqual UMETA(DisplayName = "Is Less Than Or Equal To"),
		Greater UMETA(DisplayName = "Is Greater Than"),
		GreaterOrEqual UMETA(DisplayName = "Is Greater Than Or Equal To"),
	};
}

UENUM()
namespace ETextKeyOperation
{
	enum Type : int
	{
		Equal UMETA(DisplayName = "Is Equal To"),
		NotEqual UMETA(DisplayName = "Is Not Equal To"),
		Contain UMETA(DisplayName = "Contains"),
		NotContain UMETA(DisplayName = "Not Contains"),
	};
}

// How one value compares with another. Types without an order answer Equal or NotEqual, and
// NotEqual shares Greater's value, as callers that switch on the result expect.
namespace EBlackboardCompare
{
	enum Type : int
	{
		Less = -1,
		Equal = 0,
		Greater = 1,
		NotEqual = 1,
	};
}

// What an observer answers after hearing of a change.
namespace EBlackboardNotificationResult
{
	enum Type : int
	{
		RemoveObserver,
		ContinueObserving,
	};
}

DECLARE_DELEGATE_RetVal_TwoParams(EBlackboardNotificationResult::Type, FOnBlackboardChangeNotification, const UBlackboardComponent&, FBlackboard::FKey);

/**
 * A node's choice of one blackboard key by name, limited to the key types it allows. Resolving
 * against an asset finds the key's id: a name the asset lacks, or a key of a type no filter
 * allows, leaves the id at 255 (with one warning), so the node reads the key as unset and writes
 * nothing.
 */
USTRUCT(BlueprintType)
struct AIMODULE_API FBlackboardKeySelector
{
	GENERATED_BODY()

	FBlackboardKeySelector();

	// Filters: each adds one allowed type; a selector without filters allows every type.
	void AddObjectFilter(UObject* Owner, FName PropertyName, TSubclassOf<UObject> AllowedClass);
	void AddClassFilter(UObject* Owner, FName PropertyName, TSubclassOf<UObject> AllowedClass);
	void AddEnumFilter(UObject* Owner, FName PropertyName, UEnum* AllowedEnum);
	void AddIntFilter(UObject* Owner, FName PropertyName);
	void AddFloatFilter(UObject* Owner, FName PropertyName);
	void AddBoolFilter(UObject* Owner, FName PropertyName);
	void AddVectorFilter(UObject* Owner, FName PropertyName);
	void AddRotatorFilter(UObject* Owner, FName PropertyName);
	void AddStringFilter(UObject* Owner, FName PropertyName);
	void AddNameFilter(UObject* Owner, FName PropertyName);

	// Finds the selected key in the asset; true when it resolved to a key of an allowed type.
	bool ResolveSelectedKey(const UBlackboardData& BlackboardAsset);

	FBlackboard::FKey GetSelectedKeyID() const { return SelectedKeyID; }
	TSubclassOf<UBlackboardKeyType> GetSelectedKeyType() const { return SelectedKeyType; }
	bool IsSet() const { return SelectedKeyID != FBlackboard::InvalidKey; }
	bool NeedsResolving() const { return SelectedKeyID == FBlackboard::InvalidKey && !SelectedKeyName.IsNone(); }
	void AllowNoneAsValue(bool bAllow) { bNoneIsAllowedValue = bAllow; }

	UPROPERTY(Transient, EditDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Blackboard")
	TArray<UBlackboardKeyType*> AllowedTypes;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Blackboard")
	FName SelectedKeyName;

	UPROPERTY(Transient, EditInstanceOnly, BlueprintReadWrite, Category = "Blackboard")
	TSubclassOf<UBlackboardKeyType> SelectedKeyType;

protected:
	UPROPERTY(Transient, EditInstanceOnly, BlueprintReadWrite, Category = "Blackboard")
	uint8 SelectedKeyID = FBlackboard::InvalidKey;

	// Without a name chosen: true leaves the selector unset, false takes the first allowed key.
	UPROPERTY(Transient, EditInstanceOnly, BlueprintReadWrite, Category = "Blackboard")
	uint32 bNoneIsAllowedValue : 1;

private:
	bool IsAllowedType(const UBlackboardKeyType* KeyType) const;
	void AddFilter(UBlackboardKeyType* Filter);
	void InitSelection(const UBlackboardData& BlackboardAsset);
};
