#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Object.generated.h"

// Stored as FWeakObjectPtr, so that a destroyed value reads as none.

UCLASS(EditInlineNew, meta = (DisplayName = "Object"))
class AIMODULE_API UBlackboardKeyType_Object : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef UObject* FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Object();
	explicit UBlackboardKeyType_Object(const FObjectInitializer& ObjectInitializer);

	static UObject* GetValue(const UBlackboardKeyType_Object* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Object* KeyOb, uint8* RawData, UObject* Value);

	// The class the key's value is meant to be (or derive from); a selector filter of this type
	// accepts keys whose base class derives from its own.
	UPROPERTY(EditDefaultsOnly, Category = "Blackboard", meta = (AllowAbstract = "1"))
	UClass* BaseClass = nullptr;

	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;
	virtual FString DescribeSelf() const override;
	virtual bool IsAllowedByFilter(const UBlackboardKeyType* FilterOb) const override;

private:
	void Init();
};
