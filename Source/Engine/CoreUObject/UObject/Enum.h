#pragma once

#include "CoreMinimal.h"
#include "UObject/UField.h"

#include <atomic>
#include <type_traits>
#include <typeinfo>

class UEnum;

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API UEnum* FindEnumByType(const std::type_info& Type);
}

// A reflected enumeration: entries ("EFoo::Bar" for scoped enums) and their values.
class COREUOBJECT_API UEnum : public UField
{
public:
	using Super = UField;
	using ThisClass = UEnum;
	static UClass* StaticClass();

	enum class ECppForm
	{
		Regular,
		Namespaced,
		EnumClass
	};

	explicit UEnum(EInternalConstruct);

	void SetEnums(const TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing);
	ECppForm GetCppForm() const { return CppForm; }
	FString CppType;

	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	int32 GetIndexByValue(int64 InValue) const;
	int32 GetIndexByName(FName InName) const;
	int32 GetIndexByNameString(const FString& SearchString) const;
	// Full name ("EFoo::Bar"); None when no entry has the value.
	FName GetNameByValue(int64 InValue) const;
	// Entry name without the enum prefix ("Bar").
	FString GetNameStringByValue(int64 InValue) const;
	FString GetNameStringByIndex(int32 Index) const;
	FString GetAuthoredNameStringByValue(int64 InValue) const { return GetNameStringByValue(InValue); }
	// Accepts the full or the short name; INDEX_NONE when unknown.
	int64 GetValueByName(FName InName) const;
	int64 GetValueByNameString(const FString& SearchString) const;
	FText GetDisplayNameTextByValue(int64 InValue) const;
	FText GetDisplayNameTextByIndex(int32 Index) const;
	FString GetMetaDataByIndex(int32 Index, const TCHAR* Key) const;
	bool HasMetaDataByIndex(int32 Index, const TCHAR* Key) const;
	void SetMetaDataByIndex(int32 Index, const TCHAR* Key, const FString& Value);
	int64 GetMaxEnumValue() const;
	bool IsValidEnumValue(int64 InValue) const;
	bool IsValidEnumName(FName InName) const;
	bool ContainsExistingMax() const;
	FString GenerateEnumPrefix() const;

	template <typename T>
	static FString GetValueAsString(const T EnumValue)
	{
		UEnum* Enum = UE::CoreUObject::Private::FindEnumByType(typeid(T));
		return Enum ? Enum->GetNameByValue((int64)EnumValue).ToString() : FString();
	}
	template <typename T>
	static FName GetValueAsName(const T EnumValue)
	{
		UEnum* Enum = UE::CoreUObject::Private::FindEnumByType(typeid(T));
		return Enum ? Enum->GetNameByValue((int64)EnumValue) : FName();
	}
	template <typename T>
	static FText GetDisplayValueAsText(const T EnumValue)
	{
		UEnum* Enum = UE::CoreUObject::Private::FindEnumByType(typeid(T));
		return Enum ? Enum->GetDisplayNameTextByValue((int64)EnumValue) : FText();
	}

private:
	TArray<TPair<FName, int64>> Names;
	// The names that begin with the enum's own "EFoo::", without it, with their index in Names:
	// a look-up by the short form compares names rather than building the full one for every
	// call ("None" is a short form like any other). Made at the first look-up a full name does
	// not answer, on any thread, as start-up registers hundreds of enums and asks few that way.
	void BuildShortNames() const;
	mutable TArray<TPair<FName, int32>> ShortNames;
	mutable std::atomic<bool> bShortNamesBuilt = false;
	TArray<TMap<FName, FString>> EntryMetaData;
	ECppForm CppForm = ECppForm::Regular;
};

// The UEnum of a reflected enum type (null when the type is not reflected).
template <typename T>
UEnum* StaticEnum()
{
	return UE::CoreUObject::Private::FindEnumByType(typeid(T));
}
