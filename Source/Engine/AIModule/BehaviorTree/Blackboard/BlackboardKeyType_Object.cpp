/*
 * Implements a blackboard key type that refers to a UObject without keeping it alive. Callers pass
 * and receive plain pointers, while the value memory holds a weak pointer, so each access converts
 * between the two. BaseClass takes part in describing and filtering keys, not in reading or
 * writing values.
 */
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"

#include "UObject/Class.h"

namespace
{
const FWeakObjectPtr UnsetObjectKeyValue;
}

const UBlackboardKeyType_Object::FDataType UBlackboardKeyType_Object::InvalidValue = nullptr;

UBlackboardKeyType_Object::UBlackboardKeyType_Object()
{
	Init();
}

UBlackboardKeyType_Object::UBlackboardKeyType_Object(const FObjectInitializer& ObjectInitializer)
	: UBlackboardKeyType(ObjectInitializer)
{
	Init();
}

void UBlackboardKeyType_Object::Init()
{
	// The weak pointer is passed, not InvalidValue, because the stored type is FWeakObjectPtr and
	// not the raw pointer of FDataType.
	SetValueType(UnsetObjectKeyValue);
	SupportedOp = EBlackboardKeyOperation::Basic;
	BaseClass = UObject::StaticClass();
}

UObject* UBlackboardKeyType_Object::GetValue(const UBlackboardKeyType_Object* KeyOb, const uint8* RawData)
{
	const FWeakObjectPtr& Value = StoredValue<FWeakObjectPtr>(RawData);
	return Value.Get();
}

bool UBlackboardKeyType_Object::SetValue(UBlackboardKeyType_Object* KeyOb, uint8* RawData, UObject* Value)
{
	return AssignValue(RawData, FWeakObjectPtr(Value));
}

FString UBlackboardKeyType_Object::DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const
{
	const FWeakObjectPtr& Value = StoredValue<FWeakObjectPtr>(MemoryBlock);
	return Value.Get() != nullptr ? Value.Get()->GetName() : FString(TEXT("None"));
}

FString UBlackboardKeyType_Object::DescribeSelf() const
{
	return FString::Printf(TEXT("Object (%s)"), BaseClass != nullptr ? *BaseClass->GetName() : TEXT("None"));
}

bool UBlackboardKeyType_Object::IsAllowedByFilter(const UBlackboardKeyType* FilterOb) const
{
	const UBlackboardKeyType_Object* Filter = Cast<UBlackboardKeyType_Object>(FilterOb);
	// A filter without a base class accepts any object key. Otherwise this key's class must be the
	// filter's or derive from it: a Pawn key passes an Actor filter, an Actor key fails a Pawn
	// filter.
	return Filter != nullptr && (Filter->BaseClass == nullptr || (BaseClass != nullptr && BaseClass->IsChildOf(Filter->BaseClass)));
}
