#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnvQueryItemType.generated.h"

// The kind of value a query's items (or a context's values) are, and how many bytes one takes.
UCLASS(Abstract)
class AIMODULE_API UEnvQueryItemType : public UObject
{
	GENERATED_BODY()

public:
	int32 GetValueSize() const { return ValueSize; }

protected:
	int32 ValueSize = 0;
};

// Item types that have a place and a facing.
UCLASS(Abstract)
class AIMODULE_API UEnvQueryItemType_VectorBase : public UEnvQueryItemType
{
	GENERATED_BODY()

public:
	virtual FVector GetItemLocation(const uint8* RawData) const { return FVector::ZeroVector; }
	virtual FRotator GetItemRotation(const uint8* RawData) const { return FRotator::ZeroRotator; }
};
