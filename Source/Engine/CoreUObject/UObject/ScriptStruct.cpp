/*
 * Handles values of a reflected struct through untyped memory: construction, copying, comparing,
 * hashing, serializing and text conversion. Most operations first try the native functions in
 * CppStructOps and otherwise work through the reflected properties or the UStruct base. The native
 * functions may be absent as a whole or one by one, so the optional ones are tested before use.
 * ExportText writes a parenthesized list of named members, and ImportText reads that form back.
 */
#include "UObject/ScriptStruct.h"

#include "Serialization/Archive.h"
#include "UObject/Property.h"
#include "UObject/PropertyText.h"
#include "UObject/UObjectGlobals.h"

#include <cstring>

using namespace UE::CoreUObject::PropertyText;

UScriptStruct::UScriptStruct(EInternalConstruct)
	: UStruct(InternalConstruct)
{
}

// Constructs ArrayDim values in a row. With native operations they lie CppStructOps->Size bytes
// apart: for a Size of 12, the third value starts at byte 24.
void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	if (!CppStructOps)
	{
		UStruct::InitializeStruct(Dest, ArrayDim);
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CppStructOps->Construct((uint8*)Dest + Index * CppStructOps->Size);
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	if (!CppStructOps)
	{
		UStruct::DestroyStruct(Dest, ArrayDim);
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CppStructOps->Destruct((uint8*)Dest + Index * CppStructOps->Size);
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	const int32 Stride = GetStructureSize();
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* D = (uint8*)Dest + Index * Stride;
		const uint8* S = (const uint8*)Src + Index * Stride;
		if (CppStructOps)
		{
			CppStructOps->Copy(D, S);
			continue;
		}
		// Without native operations only reflected properties are copied, so bytes of Dest that no
		// property covers keep their content.
		for (FProperty* Property : GetProperties())
		{
			Property->CopyCompleteValue_InContainer(D, S);
		}
	}
}

void UScriptStruct::ClearScriptStruct(void* Dest, int32 ArrayDim) const
{
	// The values must be constructed on entry: what they own is released before new ones are built
	// in the same memory.
	DestroyStruct(Dest, ArrayDim);
	InitializeStruct(Dest, ArrayDim);
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	// A native comparison decides alone and does not receive PortFlags. Otherwise the first
	// differing element of any property ends the walk, and a struct without properties compares
	// equal.
	if (CppStructOps && CppStructOps->Identical)
	{
		return CppStructOps->Identical(A, B);
	}
	for (FProperty* Property : GetProperties())
	{
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!Property->Identical_InContainer(A, B, Index, PortFlags))
			{
				return false;
			}
		}
	}
	return true;
}

uint32 UScriptStruct::GetStructTypeHash(const void* Src) const
{
	// Every value of a type without a native hash gives 0, so the hash does not tell such values
	// apart.
	return CppStructOps && CppStructOps->Hash ? CppStructOps->Hash(Src) : 0;
}

void UScriptStruct::SerializeItem(FArchive& Ar, void* Value, const void* Defaults) const
{
	// The native serializer comes first, for network archives too. Without one, network archives
	// take the binary form and the others properties tagged by name, where this struct is passed
	// as the defaults' type only if Defaults is given.
	if (CppStructOps && CppStructOps->Serialize)
	{
		CppStructOps->Serialize(Ar, Value);
		return;
	}
	if (Ar.IsNetArchive())
	{
		SerializeBin(Ar, Value);
		return;
	}
	SerializeTaggedProperties(Ar, (uint8*)Value, Defaults ? this : nullptr, (const uint8*)Defaults);
}

void UScriptStruct::ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope) const
{
	// A native exporter may decline by returning false, and the member list is then appended.
	// Anything it had already added to ValueStr would stay in front of that list.
	if (CppStructOps && CppStructOps->ExportTextItem && CppStructOps->ExportTextItem(ValueStr, Value, Defaults, OwnerObject, PortFlags))
	{
		return;
	}
	ValueStr += TEXT("(");
	bool bFirst = true;
	for (FProperty* Property : GetProperties())
	{
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!bFirst)
			{
				ValueStr += TEXT(",");
			}
			bFirst = false;
			ValueStr += Property->GetName();
			if (Property->ArrayDim > 1)
			{
				ValueStr += FString::Printf(TEXT("[%d]"), Index);
			}
			ValueStr += TEXT("=");
			// Null is passed as the member's default, so defaults of the whole struct have no
			// influence on the member form.
			Property->ExportTextItem(ValueStr, Property->ContainerPtrToValuePtr<void>(Value, Index), nullptr, OwnerObject, PortFlags | PPF_Delimited, ExportRootScope);
		}
	}
	ValueStr += TEXT(")");
}

const TCHAR* UScriptStruct::ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText, const FString& StructName, bool bAllowNativeOverride) const
{
	if (bAllowNativeOverride && CppStructOps && CppStructOps->ImportTextItem)
	{
		const TCHAR* Start = Buffer;
		if (CppStructOps->ImportTextItem(Buffer, Value, PortFlags, OwnerObject, ErrorText))
		{
			return Buffer;
		}
		// A struct that read its members and refused them (Buffer null) is not read again.
		if (Buffer == nullptr)
		{
			return nullptr;
		}
		// A struct read only through its own text form has no members to try instead.
		if (GetProperties().Num() == 0)
		{
			return nullptr;
		}
		// The native reader may have moved Buffer before it declined, so the member form is read
		// from the beginning again.
		Buffer = Start;
	}
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer != TEXT('('))
	{
		return nullptr;
	}
	++Buffer;
	while (true)
	{
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer == TEXT(')'))
		{
			return Buffer + 1;
		}
		// The member's name is read in place: a struct's text names many members.
		const TCHAR* Name = Buffer;
		Buffer = FindTokenEnd(Buffer, true);
		int32 NameLen = int32(Buffer - Name);
		int32 Index = 0;
		// An element of a fixed array is named with its index: for "Items[2]=5" the token has 8
		// characters, the bracket is at offset 5, Index becomes 2 and NameLen shrinks to 5. A
		// plain name keeps Index 0.
		if (NameLen > 0 && Name[NameLen - 1] == TEXT(']'))
		{
			const TCHAR* Bracket = Name;
			while (Bracket < Name + NameLen && *Bracket != TEXT('['))
			{
				++Bracket;
			}
			if (Bracket < Name + NameLen)
			{
				// The digits after the bracket, up to the closing one at the latest.
				Index = FCString::Atoi(Bracket + 1);
				NameLen = int32(Bracket - Name);
			}
		}
		Buffer = SkipWhitespace(Buffer);
		if (NameLen == 0 || *Buffer != TEXT('='))
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer + 1);
		FProperty* Property = FindPropertyByName(FName(NameLen, Name));
		// An index outside the array is handled like an unknown name: the value is skipped and
		// reading goes on, so one stale member does not lose the rest.
		if (Property && Index >= 0 && Index < Property->ArrayDim)
		{
			Buffer = Property->ImportText(Buffer, Property->ContainerPtrToValuePtr<void>(Value, Index), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		}
		else
		{
			const FString MemberName(NameLen, Name);
			UE_LOG(LogObj, Warning, TEXT("%s has no member %s; its value is ignored"), *GetName(), *MemberName);
			// A reader that wants to refuse such text learns of it.
			if (ErrorText != nullptr)
			{
				ErrorText->Logf(ELogVerbosity::Warning, TEXT("%s has no member %s"), *GetName(), *MemberName);
			}
			Buffer = SkipValue(Buffer);
		}
		if (!Buffer)
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer);
		// After a comma the loop looks for the closing parenthesis again, so "(X=1,)" is read like
		// "(X=1)".
		if (*Buffer == TEXT(','))
		{
			++Buffer;
		}
		else if (*Buffer != TEXT(')'))
		{
			return nullptr;
		}
	}
}

FString UScriptStruct::GetStructCPPName() const
{
	return FString(TEXT("F")) + GetName();
}
