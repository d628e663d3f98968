#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "UObject/Object.h"
#include "BlackboardKeyType.generated.h"

class UBlackboardComponent;

// How a key type makes, ends, assigns and compares its stored value in place.
struct FBlackboardValueOps
{
	void (*Initialize)(uint8* MemoryBlock, const void* Value);
	void (*Free)(uint8* MemoryBlock);
	// True when the stored value changed.
	bool (*Assign)(uint8* MemoryBlock, const void* Value);
	bool (*Equals)(const uint8* MemoryBlock, const void* Value);
};

template <typename T>
bool BlackboardValuesEqual(const T& A, const T& B)
{
	return A == B;
}
// Text values are equal only letter for letter: FString's == ignores case, and a change of case
// is a change of value.
inline bool BlackboardValuesEqual(const FString& A, const FString& B)
{
	return A.Equals(B, ESearchCase::CaseSensitive);
}

template <typename T>
const FBlackboardValueOps& GetBlackboardValueOps()
{
	static const FBlackboardValueOps Ops{
		[](uint8* MemoryBlock, const void* Value) { new (MemoryBlock) T(*static_cast<const T*>(Value)); },
		[](uint8* MemoryBlock) { reinterpret_cast<T*>(MemoryBlock)->~T(); },
		[](uint8* MemoryBlock, const void* Value) {
			T& Stored = *reinterpret_cast<T*>(MemoryBlock);
			const T& NewValue = *static_cast<const T*>(Value);
			if (BlackboardValuesEqual(Stored, NewValue))
			{
				return false;
			}
			Stored = NewValue;
			return true;
		},
		[](const uint8* MemoryBlock, const void* Value) { return BlackboardValuesEqual(*reinterpret_cast<const T*>(MemoryBlock), *static_cast<const T*>(Value)); },
	};
	return Ops;
}

/**
 * The type of one blackboard key: how large its value is, how it is made, cleared, compared,
 * tested and described. A blackboard component keeps every key's value in one memory block and
 * hands each type the bytes of its key; a value always lives at an 8-byte aligned offset.
 *
 * A subclass names the type it stores and its unset value (SetValueType) and gets the memory
 * handling, equality and the set / not set test from here; it gives its value type as FDataType
 * with static GetValue and SetValue (which says whether the value changed), so
 * UBlackboardComponent::GetValue<KeyType> and SetValue<KeyType> read and write it typed.
 */
UCLASS(EditInlineNew, Abstract, CollapseCategories, AutoExpandCategories = (Blackboard))
class AIMODULE_API UBlackboardKeyType : public UObject
{
	GENERATED_BODY()

public:
	UBlackboardKeyType();
	explicit UBlackboardKeyType(const FObjectInitializer& ObjectInitializer);

	uint16 GetValueSize() const { return ValueSize; }
	EBlackboardKeyOperation::Type GetTestOperation() const { return SupportedOp; }

	// Makes a fresh (unset) value in uninitialised memory, and ends it again.
	void InitializeMemory(uint8* MemoryBlock) const;
	void FreeMemory(uint8* MemoryBlock) const;
	// Sets the value to this type's unset value; true when it changed.
	bool Clear(uint8* MemoryBlock) const;
	bool IsEmpty(const uint8* MemoryBlock) const;

	// Less, Equal or Greater for ordered types; Equal or NotEqual for the rest, and for a value
	// of another key type.
	virtual EBlackboardCompare::Type CompareValues(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, const UBlackboardKeyType* OtherKeyOb,
		const uint8* OtherMemoryBlock) const;
	virtual bool TestBasicOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EBasicKeyOperation::Type Op) const;
	virtual bool TestArithmeticOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, EArithmeticKeyOperation::Type Op, int32 OtherIntValue,
		float OtherFloatValue) const;
	virtual bool TestTextOperation(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock, ETextKeyOperation::Type Op, const FString& OtherString) const;

	// The value as text, for debug views and node descriptions.
	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const;
	// The type's name as a key list shows it ("Int", "Object (Actor)").
	virtual FString DescribeSelf() const;
	// May a key of this type stand where FilterOb (a selector's allowed type) is asked for?
	virtual bool IsAllowedByFilter(const UBlackboardKeyType* FilterOb) const;

	// The outcome of an arithmetic test from the comparison of a value with the operand.
	static bool TestArithmeticResult(EBlackboardCompare::Type Comparison, EArithmeticKeyOperation::Type Op);
	// A text test of Value against Operand: equality ignores case, as FString's == does.
	static bool TestTextResult(const FString& Value, ETextKeyOperation::Type Op, const FString& Operand);

protected:
	// Unset must outlive the key type (a static value).
	template <typename T>
	void SetValueType(const T& Unset)
	{
		ValueSize = sizeof(T);
		ValueOps = &GetBlackboardValueOps<T>();
		UnsetValue = &Unset;
	}
	// Assigns a value of the stored type; true when it changed.
	template <typename T>
	static bool AssignValue(uint8* MemoryBlock, const T& Value)
	{
		return GetBlackboardValueOps<T>().Assign(MemoryBlock, &Value);
	}
	template <typename T>
	static EBlackboardCompare::Type CompareOrdered(const T& A, const T& B)
	{
		return A < B ? EBlackboardCompare::Less : (A == B ? EBlackboardCompare::Equal : EBlackboardCompare::Greater);
	}
	template <typename T>
	static const T& StoredValue(const uint8* MemoryBlock)
	{
		return *reinterpret_cast<const T*>(MemoryBlock);
	}

	uint16 ValueSize = 0;
	EBlackboardKeyOperation::Type SupportedOp = EBlackboardKeyOperation::Basic;

private:
	const FBlackboardValueOps* ValueOps = nullptr;
	const void* UnsetValue = nullptr;
};
