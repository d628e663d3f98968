#pragma once

#include "CoreMinimal.h"
#include "UObject/Struct.h"

#include <typeinfo>

class FProperty;

// A reflected function: flags, parameters (as properties laid out in a parameter block) and the
// native thunk that unpacks the block and calls the C++ function.
class COREUOBJECT_API UFunction : public UStruct
{
public:
	using Super = UStruct;
	using ThisClass = UFunction;
	static UClass* StaticClass();

	explicit UFunction(EInternalConstruct);

	// Calls the C++ function with its arguments where they lie (one pointer each, in order) and
	// writes its result to Result: what a delegate uses instead of a parameter block.
	using FDirectFuncPtr = void (*)(UObject* Context, void* const* Args, void* Result);

	EFunctionFlags FunctionFlags = FUNC_None;
	FNativeFuncPtr Func = nullptr;
	// Set for the functions ProcessEvent would only unpack and call (not remote, not validated).
	FDirectFuncPtr DirectFunc = nullptr;
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;
	uint16 ReturnValueOffset = MAX_uint16;

	bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != 0; }
	bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }
	FProperty* GetReturnProperty() const;
	FNativeFuncPtr GetNativeFunc() const { return Func; }
	void SetNativeFunc(FNativeFuncPtr InFunc) { Func = InFunc; }
	UFunction* GetSuperFunction() const { return static_cast<UFunction*>(GetSuperStruct()); }

	// Runs the native thunk (no call-space or override handling; see UObject::ProcessEvent).
	void Invoke(UObject* Obj, void* Parms) const;

	// A parameter block: zeroed memory with every parameter constructed; destroy with DestroyParms.
	void InitializeParms(void* Parms) const;
	void DestroyParms(void* Parms) const;
	// Same parameter kinds in the same order (names may differ).
	bool IsSignatureCompatibleWith(const UFunction* OtherFunction) const;

	// What a caller passes, in order, and the return value apart: worked out once, not on every
	// delegate call (hits and movement events reach their listeners through them every frame).
	struct FCallLayout
	{
		TArray<FProperty*, TInlineAllocator<8>> Params;
		FProperty* ReturnProperty = nullptr;
		// The C++ argument types of the last call that fitted, and whether it asked for the return
		// value: the calls of one signature pass the very same type objects, so they fit again
		// without each parameter being looked at.
		mutable TArray<const std::type_info*, TInlineAllocator<8>> FittedArgTypes;
		mutable bool bHasFitted = false;
		mutable bool bFittedWithReturn = false;
		mutable const std::type_info* FittedReturnType = nullptr;
	};
	const FCallLayout& GetCallLayout() const;

	void (*FunctionLinkFunction)(UFunction*) = nullptr;

protected:
	virtual void CallLinkFunction() override
	{
		if (FunctionLinkFunction)
		{
			FunctionLinkFunction(this);
		}
	}
	virtual void LinkInternal() override;

private:
	mutable FCallLayout CallLayout;
	// The class dispatch version the layout was worked out at (0: not yet).
	mutable uint32 CallLayoutVersion = 0;
};
