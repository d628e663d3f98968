#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AIDataProvider.generated.h"

class FProperty;

// Supplies a setting's value at run time (for a query, its named parameters); bound per request.
UCLASS(Abstract, EditInlineNew)
class AIMODULE_API UAIDataProvider : public UObject
{
	GENERATED_BODY()

public:
	virtual void BindData(const UObject& Owner, int32 RequestId) {}
	// How a setting bound to this provider's property reads in texts.
	virtual FString ToString(FName PropName) const;
};

/**
 * A setting that is a fixed value unless it is bound to a provider: BindData then asks the
 * provider for the request's value, and GetValue reads the provider's property DataField (the
 * default when that property does not exist).
 */
USTRUCT()
struct AIMODULE_API FAIDataProviderValue
{
	GENERATED_BODY()

	virtual ~FAIDataProviderValue() = default;

	void BindData(const UObject* Owner, int32 RequestId) const;
	bool IsDynamic() const { return DataBinding != nullptr; }
	FString ToString() const;

	UPROPERTY(EditAnywhere, Instanced, Category = "Provider")
	UAIDataProvider* DataBinding = nullptr;

	UPROPERTY(EditAnywhere, Category = "Provider")
	FName DataField;

protected:
	virtual FString ValueToString() const { return FString(); }
	// The bound provider's property DataField, or null.
	const void* GetRawValuePtr() const;
	const FProperty* GetBoundProperty() const;
};

USTRUCT()
struct AIMODULE_API FAIDataProviderFloatValue : public FAIDataProviderValue
{
	GENERATED_BODY()

	FAIDataProviderFloatValue() = default;
	FAIDataProviderFloatValue(float InDefault)
		: DefaultValue(InDefault)
	{
	}

	float GetValue() const;

	UPROPERTY(EditAnywhere, Category = "Value")
	float DefaultValue = 0.f;

protected:
	virtual FString ValueToString() const override;
};

USTRUCT()
struct AIMODULE_API FAIDataProviderIntValue : public FAIDataProviderValue
{
	GENERATED_BODY()

	FAIDataProviderIntValue() = default;
	FAIDataProviderIntValue(int32 InDefault)
		: DefaultValue(InDefault)
	{
	}

	int32 GetValue() const;

	UPROPERTY(EditAnywhere, Category = "Value")
	int32 DefaultValue = 0;

protected:
	virtual FString ValueToString() const override;
};

USTRUCT()
struct AIMODULE_API FAIDataProviderBoolValue : public FAIDataProviderValue
{
	GENERATED_BODY()

	FAIDataProviderBoolValue() = default;
	FAIDataProviderBoolValue(bool bInDefault)
		: DefaultValue(bInDefault)
	{
	}

	bool GetValue() const;

	UPROPERTY(EditAnywhere, Category = "Value")
	bool DefaultValue = false;

protected:
	virtual FString ValueToString() const override;
};
