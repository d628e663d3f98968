/*
 * Works out a function's parameter block from its own properties, and builds, destroys and
 * compares such blocks' signatures. LinkInternal must run first, as InitializeParms clears as many
 * bytes as the ParmsSize it sets.
 */
#include "UObject/Function.h"

#include "UObject/Class.h"
#include "UObject/Property.h"

#include <cstring>

UFunction::UFunction(EInternalConstruct)
	: UStruct(InternalConstruct)
{
}

FProperty* UFunction::GetReturnProperty() const
{
	for (FProperty* Property : GetOwnProperties())
	{
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return Property;
		}
	}
	return nullptr;
}

const UFunction::FCallLayout& UFunction::GetCallLayout() const
{
	// Parameters are added while classes link, which moves the dispatch version on.
	const TArray<FProperty*>& Properties = GetOwnProperties();
	const uint32 Version = UClass::GetDispatchVersion();
	if (CallLayoutVersion != Version)
	{
		CallLayout.Params.Reset();
		CallLayout.ReturnProperty = nullptr;
		// The remembered fit describes the old parameter list. If it stayed, a call could be taken
		// as fitting without a look at the new parameters.
		CallLayout.FittedArgTypes.Reset();
		CallLayout.bHasFitted = false;
		for (FProperty* Property : Properties)
		{
			if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				CallLayout.ReturnProperty = Property;
			}
			else
			{
				CallLayout.Params.Add(Property);
			}
		}
		CallLayoutVersion = Version;
	}
	return CallLayout;
}

void UFunction::Invoke(UObject* Obj, void* Parms) const
{
	// Without a native thunk the call does nothing and leaves Parms as it was.
	if (Func)
	{
		Func(Obj, Parms);
	}
}

void UFunction::InitializeParms(void* Parms) const
{
	// Parms must have room for ParmsSize bytes. Zeroing comes first, since it would wipe out
	// values already constructed.
	std::memset(Parms, 0, (size_t)(ParmsSize > 0 ? ParmsSize : 0));
	for (FProperty* Property : GetOwnProperties())
	{
		Property->InitializeValue_InContainer(Parms);
	}
}

void UFunction::DestroyParms(void* Parms) const
{
	for (FProperty* Property : GetOwnProperties())
	{
		Property->DestroyValue_InContainer(Parms);
	}
}

bool UFunction::IsSignatureCompatibleWith(const UFunction* OtherFunction) const
{
	if (!OtherFunction)
	{
		return false;
	}
	const TArray<FProperty*>& Mine = GetOwnProperties();
	const TArray<FProperty*>& Theirs = OtherFunction->GetOwnProperties();
	if (Mine.Num() != Theirs.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < Mine.Num(); ++Index)
	{
		// Comparing the return flag tells int F() from void F(int): both have one int property.
		if (!Mine[Index]->SameType(Theirs[Index]) || Mine[Index]->HasAnyPropertyFlags(CPF_ReturnParm) != Theirs[Index]->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return false;
		}
	}
	return true;
}

// The return value counts in NumParms, so two arguments and a result make 3. ReturnValueOffset
// stays at MAX_uint16 when there is no result.
void UFunction::LinkInternal()
{
	NumParms = 0;
	ReturnValueOffset = MAX_uint16;
	for (FProperty* Property : GetOwnProperties())
	{
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			ReturnValueOffset = (uint16)Property->GetOffset_ForUFunction();
		}
		++NumParms;
	}
	ParmsSize = (uint16)GetPropertiesSize();
}
