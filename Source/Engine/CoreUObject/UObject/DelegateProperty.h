#pragma once

#include "CoreMinimal.h"
#include "UObject/DelegatePropertyBase.h"

// Dynamic delegate members (FScriptDelegate and the typed delegates derived from it).
class COREUOBJECT_API FDelegateProperty : public TDelegatePropertyBase<FScriptDelegate>
{
public:
	using Super = FProperty;
	static FFieldClass* StaticClass();
	virtual FFieldClass* GetClass() const override { return StaticClass(); }
	using TDelegatePropertyBase<FScriptDelegate>::TDelegatePropertyBase;
};
