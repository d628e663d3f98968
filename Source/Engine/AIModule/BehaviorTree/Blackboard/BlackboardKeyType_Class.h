#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Class.generated.h"

// Stored as TWeakObjectPtr<UClass>, so that a destroyed value reads as none.

UCLASS(EditInlineNew, meta = (DisplayName = "Class"))
class AIMODULE_API UBlackboardKeyType_Class : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef UClass* FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Class();
	explicit UBlackboardKeyType_Class(const FObjectInitializer& ObjectInitializer);

	static UClass* GetValue(const UBlackboardKeyType_Class* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Class* KeyOb, uint8* RawData, UClass* Value);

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
