#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Serialization/Archive.h"
#include "Templates/TypeHash.h"

// Predefined names. Only None is hard-wired: it is index 0 of the name table.
enum EName : uint32
{
	NAME_None = 0,
};

enum EFindName
{
	// Look the name up; yield None when it was never made.
	FNAME_Find,
	// Look the name up and add it when missing.
	FNAME_Add,
};

#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x) - 1)
#define NAME_NO_NUMBER NAME_INTERNAL_TO_EXTERNAL(NAME_NO_NUMBER_INTERNAL)

constexpr int32 NAME_SIZE = 1024;

// An interned, case-insensitive name. The text keeps the casing it was first made with; a
// trailing "_<digits>" (without a leading zero) is split off into the number, so "Door_3" is
// base "Door" with internal number 4 and "Door_03" is a base of its own.
class CORE_API FName
{
public:
	constexpr FName() = default;
	constexpr FName(EName InName)
		: ComparisonIndex(uint32(InName))
	{
	}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(int32 Len, const TCHAR* Name, EFindName FindType = FNAME_Add);
	explicit FName(const FString& Name, EFindName FindType = FNAME_Add);
	// Takes the text as the base as is; InNumber is the internal number (0 = none).
	FName(const TCHAR* Name, int32 InNumber, EFindName FindType = FNAME_Add);
	FName(EName BaseName, int32 InNumber)
		: ComparisonIndex(uint32(BaseName))
		, Number(InNumber)
	{
	}
	FName(FName Other, int32 InNumber)
		: ComparisonIndex(Other.ComparisonIndex)
		, Number(InNumber)
	{
	}

	FString ToString() const;
	void ToString(FString& Out) const;
	void AppendString(FString& Out) const;
	// Writes the name into Out (at most OutSize - 1 characters and a terminator) without
	// allocating, and returns the whole name's length.
	uint32 ToString(TCHAR* Out, uint32 OutSize) const;
	FString GetPlainNameString() const;
	uint32 GetStringLength() const;

	FORCEINLINE int32 GetNumber() const { return Number; }
	FORCEINLINE void SetNumber(int32 NewNumber) { Number = NewNumber; }
	FORCEINLINE uint32 GetComparisonIndex() const { return ComparisonIndex; }
	FORCEINLINE uint32 GetDisplayIndex() const { return ComparisonIndex; }

	FORCEINLINE bool IsNone() const { return ComparisonIndex == 0 && Number == NAME_NO_NUMBER_INTERNAL; }
	bool IsValid() const;

	FORCEINLINE bool operator==(FName Other) const { return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number; }
	FORCEINLINE bool operator==(EName Other) const { return *this == FName(Other); }
	// Compares with text by the same rules as making a name of it, without adding it.
	bool operator==(const TCHAR* Other) const;

	// Alphabetical, ignoring case, then by number.
	int32 Compare(const FName& Other) const;
	FORCEINLINE bool LexicalLess(const FName& Other) const { return Compare(Other) < 0; }
	FORCEINLINE bool FastLess(const FName& Other) const
	{
		return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex : Number < Other.Number;
	}
	FORCEINLINE int32 CompareIndexes(const FName& Other) const
	{
		return ComparisonIndex != Other.ComparisonIndex ? (ComparisonIndex < Other.ComparisonIndex ? -1 : 1) : Number - Other.Number;
	}
	bool operator<(const FName& Other) const { return LexicalLess(Other); }

	friend FORCEINLINE uint32 GetTypeHash(FName Name) { return Name.ComparisonIndex + uint32(Name.Number); }

private:
	void Init(const TCHAR* Name, int32 Len, EFindName FindType);

	uint32 ComparisonIndex = 0;
	int32 Number = NAME_NO_NUMBER_INTERNAL;
};

template <>
struct TArchiveMinSize<FName>
{
	static constexpr int64 Value = 4;
};

struct FNameLexicalLess
{
	bool operator()(const FName& A, const FName& B) const { return A.LexicalLess(B); }
};

struct FNameFastLess
{
	bool operator()(const FName& A, const FName& B) const { return A.FastLess(B); }
};

inline FString LexToString(const FName& Name)
{
	return Name.ToString();
}

inline void LexFromString(FName& Name, const TCHAR* Str)
{
	Name = FName(Str);
}
