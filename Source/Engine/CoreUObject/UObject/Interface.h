#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

// The class side of every reflected interface (UINTERFACE classes derive from it).
class COREUOBJECT_API UInterface : public UObject
{
public:
	using Super = UObject;
	using ThisClass = UInterface;
	static UClass* StaticClass();

	UInterface() = default;
	explicit UInterface(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}
};

// The native side of UInterface.
class COREUOBJECT_API IInterface
{
public:
	using UClassType = UInterface;
	virtual ~IInterface() = default;
};
