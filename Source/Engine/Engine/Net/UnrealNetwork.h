#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class FProperty;
class UClass;

// One replicated property (one element of a fixed-size array) as a class registers it in
// GetLifetimeReplicatedProps. RepIndex counts the class's replicated properties, inherited ones
// first, one slot per array element.
struct ENGINE_API FLifetimeProperty
{
	uint16 RepIndex = 0;
	ELifetimeCondition Condition = COND_None;
	ELifetimeRepNotifyCondition RepNotifyCondition = REPNOTIFY_OnChanged;

	FLifetimeProperty() = default;
	explicit FLifetimeProperty(int32 InRepIndex, ELifetimeCondition InCondition = COND_None, ELifetimeRepNotifyCondition InRepNotifyCondition = REPNOTIFY_OnChanged)
		: RepIndex(static_cast<uint16>(InRepIndex)), Condition(InCondition), RepNotifyCondition(InRepNotifyCondition)
	{
	}

	bool operator==(const FLifetimeProperty& Other) const { return RepIndex == Other.RepIndex; }
};

struct FDoRepLifetimeParams
{
	ELifetimeCondition Condition = COND_None;
	ELifetimeRepNotifyCondition RepNotifyCondition = REPNOTIFY_OnChanged;
	bool bIsPushBased = false;
};

namespace UE::Net
{
	// The replicated property PropName declared by PropClass; a fatal error when CallingClass
	// does not derive from PropClass or the property is missing or not marked Replicated.
	ENGINE_API FProperty* GetReplicatedProperty(const UClass* CallingClass, const UClass* PropClass, FName PropName);

	// Adds (or updates) one entry per array element of Property.
	ENGINE_API void RegisterReplicatedLifetimeProperty(const UClass* OwnerClass, const FProperty* Property, TArray<FLifetimeProperty>& OutLifetimeProps, const FDoRepLifetimeParams& Params);

	// The first rep index of Property in Class (its own class or any subclass), or INDEX_NONE.
	ENGINE_API int32 GetRepIndex(const UClass* Class, const FProperty* Property);
}

#define UE_NET_CHECKED_MEMBER_NAME(c, v) ((void)sizeof(decltype(((c*)nullptr)->v)), FName(TEXT(#v)))

#define DOREPLIFETIME_WITH_PARAMS(c, v, params) \
	{ \
		FProperty* ReplicatedProperty = UE::Net::GetReplicatedProperty(StaticClass(), c::StaticClass(), UE_NET_CHECKED_MEMBER_NAME(c, v)); \
		UE::Net::RegisterReplicatedLifetimeProperty(c::StaticClass(), ReplicatedProperty, OutLifetimeProps, params); \
	}

#define DOREPLIFETIME_WITH_PARAMS_FAST(c, v, params) DOREPLIFETIME_WITH_PARAMS(c, v, params)

#define DOREPLIFETIME(c, v) DOREPLIFETIME_WITH_PARAMS(c, v, FDoRepLifetimeParams())

#define DOREPLIFETIME_CONDITION(c, v, cond) \
	{ \
		FDoRepLifetimeParams UE_NetParams; \
		UE_NetParams.Condition = cond; \
		DOREPLIFETIME_WITH_PARAMS(c, v, UE_NetParams); \
	}

#define DOREPLIFETIME_CONDITION_NOTIFY(c, v, cond, rncond) \
	{ \
		FDoRepLifetimeParams UE_NetParams; \
		UE_NetParams.Condition = cond; \
		UE_NetParams.RepNotifyCondition = rncond; \
		DOREPLIFETIME_WITH_PARAMS(c, v, UE_NetParams); \
	}
