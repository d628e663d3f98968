#pragma once

#include "CoreMinimal.h"
#include "UObject/FieldMetaData.h"
#include "UObject/ObjectMacros.h"

class UStruct;
class UClass;
class UObject;
class FField;

// Run-time type of a property kind, for CastField and IsA.
class COREUOBJECT_API FFieldClass
{
public:
	FFieldClass(const TCHAR* InName, FFieldClass* InSuper);

	FString GetName() const { return Name; }
	FName GetFName() const { return FName(Name); }
	FFieldClass* GetSuperClass() const { return Super; }
	// Inline and without a walk up the chain where both kinds have their bit: every property cast
	// (serialisation, replication, reflection) asks this.
	bool IsChildOf(const FFieldClass* Other) const
	{
		if (Other != nullptr && (Other->OwnBit & ChainBits) != 0)
		{
			return true;
		}
		return Other != nullptr && (Other->OwnBit == 0 || OwnBit == 0) && IsChildOfByChain(Other);
	}
	// The kind's name without its leading "F" ("FIntProperty" -> "IntProperty"), as property
	// tags name it; made once, as every tag of every save reads it.
	FName GetPropertyID() const { return PropertyID; }

private:
	bool IsChildOfByChain(const FFieldClass* Other) const;

	const TCHAR* Name;
	FFieldClass* Super;
	FName PropertyID;
	// A bit of its own for each of the first 64 kinds made (0 past them), and the bits of the kind
	// and all its supers.
	uint64 OwnBit = 0;
	uint64 ChainBits = 0;
};

// Owner of a field: a struct (class, struct, function) or another field (a container's inner).
class COREUOBJECT_API FFieldVariant
{
public:
	FFieldVariant() = default;
	FFieldVariant(UStruct* InStruct) : Struct(InStruct) {}
	FFieldVariant(FField* InField) : Field(InField) {}

	bool IsUObject() const { return Struct != nullptr; }
	UStruct* ToUObject() const { return Struct; }
	FField* ToField() const { return Field; }
	bool IsValid() const { return Struct || Field; }

private:
	UStruct* Struct = nullptr;
	FField* Field = nullptr;
};

#define DECLARE_FIELD(TClass, TSuperClass) \
public: \
	using Super = TSuperClass; \
	static FFieldClass* StaticClass(); \
	virtual FFieldClass* GetClass() const override { return StaticClass(); }

#define IMPLEMENT_FIELD(TClass) \
	FFieldClass* TClass::StaticClass() \
	{ \
		static FFieldClass Class(TEXT(#TClass), TClass::Super::StaticClass()); \
		return &Class; \
	}

// A reflected member that is not an object: the base of every property.
class COREUOBJECT_API FField
{
public:
	FField(FFieldVariant InOwner, FName InName);
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;
	virtual ~FField();

	static FFieldClass* StaticClass();
	virtual FFieldClass* GetClass() const { return StaticClass(); }
	bool IsA(const FFieldClass* FieldClass) const { return GetClass()->IsChildOf(FieldClass); }
	template <typename T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	FString GetAuthoredName() const { return GetName(); }
	FFieldVariant GetOwnerVariant() const { return Owner; }
	UStruct* GetOwnerStruct() const;
	UClass* GetOwnerClass() const;
	FString GetFullName() const;
	FString GetPathName() const;

	// Metadata from specifiers and meta=(...).
	bool HasMetaData(const TCHAR* Key) const;
	bool HasMetaData(const FName& Key) const;
	const FString& GetMetaData(const TCHAR* Key) const;
	const FString& GetMetaData(const FName& Key) const;
	const FString* FindMetaData(const FName& Key) const;
	void SetMetaData(const FName& Key, const FString& Value);
	bool GetBoolMetaData(const FName& Key) const;
	int32 GetIntMetaData(const FName& Key) const;
	float GetFloatMetaData(const FName& Key) const;
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaData.GetMap(); }
	// Registration: the pairs the generated code names, read at the first query.
	void AddNativeMetaData(UE::CoreUObject::Private::FMetaDataParams Pairs) { MetaData.AddNative(Pairs); }

private:
	FFieldVariant Owner;
	FName NamePrivate;
	FFieldMetaData MetaData;
};

template <typename T>
T* CastField(FField* Src)
{
	return Src && Src->IsA(T::StaticClass()) ? static_cast<T*>(Src) : nullptr;
}

template <typename T>
const T* CastField(const FField* Src)
{
	return Src && Src->IsA(T::StaticClass()) ? static_cast<const T*>(Src) : nullptr;
}

template <typename T>
T* CastFieldChecked(FField* Src)
{
	T* Result = CastField<T>(Src);
	check(Result);
	return Result;
}

template <typename T>
const T* CastFieldChecked(const FField* Src)
{
	const T* Result = CastField<T>(Src);
	check(Result);
	return Result;
}

template <typename T>
T* ExactCastField(FField* Src)
{
	return Src && Src->GetClass() == T::StaticClass() ? static_cast<T*>(Src) : nullptr;
}
template <typename T>
const T* ExactCastField(const FField* Src)
{
	return Src && Src->GetClass() == T::StaticClass() ? static_cast<const T*>(Src) : nullptr;
}
