/*
 * Keeps a class reference as a weak pointer in the key's memory and converts to and from a raw
 * UClass pointer in GetValue and SetValue. BaseClass is used for describing the key and matching
 * filters; SetValue does not check values against it.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Class.h"

#include "UObject/Class.h"

namespace
{
// Typed as the stored weak pointer, because SetValueType takes the size and operations from its
// argument; InvalidValue is a raw pointer and would register the wrong ones.
const TWeakObjectPtr<UClass> UnsetClassKeyValue;
}

const UBlackboardKeyType_Class::FDataType UBlackboardKeyType_Class::InvalidValue = nullptr;

UBlackboardKeyType_Class::UBlackboardKeyType_Class()
{
	Init();
}

UBlackboardKeyType_Class::UBlackboardKeyType_Class(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Class::Init()
{
	SetValueType(UnsetClassKeyValue);
	SupportedOp = EBlackboardKeyOperation::Basic;
	BaseClass = UObject::StaticClass();
}

UClass* UBlackboardKeyType_Class::GetValue(const UBlackboardKeyType_Class* KeyOb, const uint8* RawData)
{
	const TWeakObjectPtr<UClass>& Value = StoredValue<TWeakObjectPtr<UClass>>(RawData);
	return Value.Get();
}

bool UBlackboardKeyType_Class::SetValue(UBlackboardKeyType_Class* KeyOb, uint8* RawData, UClass* Value)
{
	// The explicit wrap makes AssignValue use the weak pointer operations that match the memory.
	return AssignValue(RawData, TWeakObjectPtr<UClass>(Value));
}

FString UBlackboardKeyType_Class::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const TWeakObjectPtr<UClass>& Value = StoredValue<TWeakObjectPtr<UClass>>(MemoryBlock);
	return Value.Get() != nullptr ? Value.Get()->GetName() : FString(TEXT("None"));
}

FString UBlackboardKeyType_Class::DescribeSelf() const
{
	return FString::Printf(TEXT("Class (%s)"), BaseClass != nullptr ? *BaseClass->GetName() : TEXT("None"));
}

bool UBlackboardKeyType_Class::IsAllowedByFilter(const UBlackboardKeyType* FilterOb) const
{
	const UBlackboardKeyType_Class* Filter = Cast<UBlackboardKeyType_Class>(FilterOb);
	// IsChildOf also accepts the class itself. An Actor filter takes a key based on Pawn but
	// refuses one based on UObject.
	return Filter != nullptr && (Filter->BaseClass == nullptr || (BaseClass != nullptr && BaseClass->IsChildOf(Filter->BaseClass)));
}
