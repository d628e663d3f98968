/*
 * Gives each property kind its bits for fast casts, and answers a field's questions about its
 * owners and metadata. Owner queries follow the FFieldVariant chain outwards until a struct is
 * reached, and the metadata getters all read the one FFieldMetaData of the field.
 */
#include "UObject/Field.h"

#include "UObject/Class.h"

#include <atomic>

FFieldClass::FFieldClass(const TCHAR* InName, FFieldClass* InSuper)
	: Name(InName), Super(InSuper), PropertyID(InName[0] != TEXT('\0') ? InName + 1 : InName)
{
	// Kinds are made once each, from their StaticClass (thread-safe statics), supers first.
	static std::atomic<uint32> NextBit{0};
	const uint32 Bit = NextBit.fetch_add(1);
	// The third kind made gets Bit 2 and OwnBit 4; if its super's ChainBits is 1, its own becomes
	// 5. From the 65th on OwnBit is 0, since shifting a 64-bit value by 64 or more is undefined.
	OwnBit = Bit < 64 ? uint64(1) << Bit : 0;
	ChainBits = OwnBit | (Super != nullptr ? Super->ChainBits : 0);
}

// The walk starts at this kind itself, so a kind counts as its own child.
bool FFieldClass::IsChildOfByChain(const FFieldClass* Other) const
{
	for (const FFieldClass* Class = this; Class; Class = Class->Super)
	{
		if (Class == Other)
		{
			return true;
		}
	}
	return false;
}

FField::FField(FFieldVariant InOwner, FName InName)
	: Owner(InOwner), NamePrivate(InName)
{
}

FField::~FField()
{
}

FFieldClass* FField::StaticClass()
{
	static FFieldClass Class(TEXT("FField"), nullptr);
	return &Class;
}

UStruct* FField::GetOwnerStruct() const
{
	for (FFieldVariant It = Owner; It.IsValid();)
	{
		if (It.IsUObject())
		{
			return It.ToUObject();
		}
		It = It.ToField()->GetOwnerVariant();
	}
	return nullptr;
}

UClass* FField::GetOwnerClass() const
{
	// A parameter's owner struct is a function, not a class, so the search goes on through the
	// outers. It gives null once an outer is no UStruct.
	for (UStruct* Struct = GetOwnerStruct(); Struct;)
	{
		if (UClass* Class = dynamic_cast<UClass*>(Struct))
		{
			return Class;
		}
		UObject* Outer = Struct->GetOuter();
		Struct = dynamic_cast<UStruct*>(Outer);
	}
	return nullptr;
}

FString FField::GetPathName() const
{
	// A field Inner inside a field Items of a struct with path P reads "P:Items.Inner".
	if (Owner.IsUObject())
	{
		return Owner.ToUObject()->GetPathName() + TEXT(":") + GetName();
	}
	if (Owner.ToField())
	{
		return Owner.ToField()->GetPathName() + TEXT(".") + GetName();
	}
	return GetName();
}

FString FField::GetFullName() const
{
	return GetClass()->GetName() + TEXT(" ") + GetPathName();
}

bool FField::HasMetaData(const TCHAR* Key) const
{
	return MetaData.Contains(FName(Key));
}

bool FField::HasMetaData(const FName& Key) const
{
	return MetaData.Contains(Key);
}

const FString& FField::GetMetaData(const TCHAR* Key) const
{
	return GetMetaData(FName(Key));
}

const FString& FField::GetMetaData(const FName& Key) const
{
	static const FString Empty;
	const FString* Found = MetaData.Find(Key);
	return Found ? *Found : Empty;
}

const FString* FField::FindMetaData(const FName& Key) const
{
	return MetaData.Find(Key);
}

void FField::SetMetaData(const FName& Key, const FString& Value)
{
	MetaData.Set(Key, Value);
}

bool FField::GetBoolMetaData(const FName& Key) const
{
	const FString* Found = MetaData.Find(Key);
	// A key present with an empty value counts as true; a value of "1" does not.
	return Found && (Found->IsEmpty() || *Found == TEXT("true"));
}

int32 FField::GetIntMetaData(const FName& Key) const
{
	const FString* Found = MetaData.Find(Key);
	return Found ? FCString::Atoi(**Found) : 0;
}

float FField::GetFloatMetaData(const FName& Key) const
{
	const FString* Found = MetaData.Find(Key);
	return Found ? FCString::Atof(**Found) : 0.f;
}
