#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BlackboardKeyType_Vector.generated.h"

UCLASS(EditInlineNew, meta = (DisplayName = "Vector"))
class AIMODULE_API UBlackboardKeyType_Vector : public UBlackboardKeyType
{
	GENERATED_BODY()

public:
	typedef FVector FDataType;
	// The unset value, and what reading a key that is not of this type gives.
	static const FDataType InvalidValue;

	UBlackboardKeyType_Vector();
	explicit UBlackboardKeyType_Vector(const FObjectInitializer& ObjectInitializer);

	static FVector GetValue(const UBlackboardKeyType_Vector* KeyOb, const uint8* RawData);
	// True when the stored value changed.
	static bool SetValue(UBlackboardKeyType_Vector* KeyOb, uint8* RawData, const FVector& Value);

	virtual FString DescribeValue(const UBlackboardComponent& OwnerComp, const uint8* MemoryBlock) const override;

private:
	void Init();
};
