#pragma once

#include "CoreMinimal.h"
#include "DataProviders/AIDataProvider.h"
#include "AIDataProvider_QueryParams.generated.h"

// A query's named parameter ParamName, read as float, int and bool (a missing one reads 0).
UCLASS()
class AIMODULE_API UAIDataProvider_QueryParams : public UAIDataProvider
{
	GENERATED_BODY()

public:
	virtual void BindData(const UObject& Owner, int32 RequestId) override;
	virtual FString ToString(FName PropName) const override;

	UPROPERTY(EditAnywhere, Category = "Provider")
	FName ParamName;

	UPROPERTY()
	float FloatValue = 0.f;

	UPROPERTY()
	int32 IntValue = 0;

	UPROPERTY()
	bool BoolValue = false;
};
