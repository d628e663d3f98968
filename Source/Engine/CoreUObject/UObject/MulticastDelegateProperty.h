#pragma once

#include "CoreMinimal.h"
#include "UObject/DelegatePropertyBase.h"

// Dynamic multicast delegate members (FMulticastScriptDelegate and the typed delegates derived from it).
class COREUOBJECT_API FMulticastDelegateProperty : public TDelegatePropertyBase<FMulticastScriptDelegate>
{
public:
	using Super = FProperty;
	static FFieldClass* StaticClass();
	virtual FFieldClass* GetClass() const override { return StaticClass(); }
	using TDelegatePropertyBase<FMulticastScriptDelegate>::TDelegatePropertyBase;
};
