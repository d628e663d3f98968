/*
 * Copies a named parameter from the running query with the request's id into properties that bound
 * settings read.
 */
#include "DataProviders/AIDataProvider_QueryParams.h"

#include "EnvironmentQuery/EnvQueryManager.h"

void UAIDataProvider_QueryParams::BindData(const UObject& Owner, int32 RequestId)
{
	const UEnvQueryManager* Manager = UEnvQueryManager::GetCurrent(&Owner);
	const FEnvQueryInstance* Instance = Manager != nullptr ? Manager->FindQueryInstance(RequestId) : nullptr;
	const float* Value = Instance != nullptr ? Instance->NamedParams.Find(ParamName) : nullptr;
	FloatValue = Value != nullptr ? *Value : 0.f;
	// Truncates, so 0.5 gives the integer 0 while the bool below is still true.
	IntValue = int32(FloatValue);
	BoolValue = FloatValue != 0.f;
}

FString UAIDataProvider_QueryParams::ToString(FName PropName) const
{
	return FString::Printf(TEXT("QueryParam.%s"), *ParamName.ToString());
}
